#pragma once
// The articles' texts beside the Xapian database, in one file of the index
// folder (kArticleFile), for the snippets and for deciding phrases: stored
// whole and uncompressed, so a hit's text is one read at a known place.
// The writer spills them to a file as they come and copies them into place
// at the end, so a dictionary of any size costs it no more memory; a
// writer that resumes an earlier one's work takes up its spilled texts.
// (Kept in Xapian's document data, each text was compressed on its own,
// which cost a fifth of the indexing time and saved little on texts this
// short.)
//
// The file: the 8 bytes kMagic; the entry count n (32 bits, little-endian);
// n + 1 offsets (32 bits each), entry k's text running from offset k to
// offset k + 1 of the texts that follow; then the texts (indexformat.h's
// encodeText; empty for an entry without an article).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

inline constexpr const char* kArticleFile = "articles.dat";

class ArticleStoreWriter {
public:
    // spillPath: a file the texts go to as they come, so the writer holds
    // only where each one is (a few bytes an entry), whatever their size;
    // beside it, spillPath + ".places", the entry and size of each in turn,
    // so that a later writer can take them up (resume()). Both are made
    // here, and removed with the writer unless kept.
    enum class Spill { Removed, Kept };
    explicit ArticleStoreWriter(std::string spillPath, Spill spill = Spill::Removed);
    ~ArticleStoreWriter();
    ArticleStoreWriter(const ArticleStoreWriter&) = delete;
    ArticleStoreWriter& operator=(const ArticleStoreWriter&) = delete;

    // Takes up the first count texts an earlier writer spilled to the same
    // files, before anything is added, and drops what follows them; false
    // when they are not there whole.
    bool resume(std::uint32_t count);
    // Keeps an entry's stored text (a later one for the same entry is
    // ignored); false when the spill file cannot be written.
    bool add(std::uint32_t entry, std::string_view stored);
    // Whether an entry's text is kept, and how many are.
    bool has(std::uint32_t entry) const { return entry < places_.size() && places_[entry].kept; }
    std::uint32_t count() const { return count_; }
    // Writes what is spilled through to the disk, so that resume() finds
    // it after the process ends however it ends; false when it cannot.
    bool sync();
    // Writes the file, the texts in entry order; false when it cannot.
    bool write(const std::string& path);

private:
    struct Place {
        std::uint64_t offset = 0;  // in the spill file
        std::uint32_t size = 0;
        bool kept = false;
    };
    void keep(std::uint32_t entry, std::uint32_t size);

    std::string spillPath_;
    Spill keepFiles_;
    std::FILE* spill_ = nullptr;
    std::FILE* placeLog_ = nullptr;
    std::uint64_t spilled_ = 0;
    std::uint32_t count_ = 0;
    std::vector<Place> places_;
    bool failed_ = false;
};

class ArticleStore {
public:
    // Opens the file and checks its table against its size; throws
    // FullTextError naming the index folder when it is missing, truncated or
    // not of this format.
    explicit ArticleStore(const std::string& indexFolder);
    ~ArticleStore();
    ArticleStore(ArticleStore&&) noexcept;
    ArticleStore& operator=(ArticleStore&&) noexcept;

    // Entry k's stored text (empty when it has none): in memory once
    // loadAll() has read the file, else read into buffer. Throws
    // FullTextError when the file can no longer be read.
    std::string_view stored(std::uint32_t entry, std::string& buffer) const;
    // Entry k's text, decoded.
    std::u16string text(std::uint32_t entry) const;

    // Reads every text into memory (about a quarter of the pages' size), for
    // searches that look into many of them; the file stays open all the
    // same. Throws FullTextError when it cannot.
    void loadAll();
    bool loaded() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace slovar::fulltext
