#pragma once
// The articles' texts beside the Xapian database, in one file of the index
// folder (kArticleFile), for the snippets and for deciding phrases: stored
// whole and uncompressed, so a hit's text is one read at a known place.
// (Kept in Xapian's document data, each text was compressed on its own,
// which cost a fifth of the indexing time and saved little on texts this
// short.)
//
// The file: the 8 bytes kMagic; the entry count n (32 bits, little-endian);
// n + 1 offsets (32 bits each), entry k's text running from offset k to
// offset k + 1 of the texts that follow; then the texts (indexformat.h's
// encodeText; empty for an entry without an article).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

inline constexpr const char* kArticleFile = "articles.dat";

class ArticleStoreWriter {
public:
    // Keeps an entry's stored text (a later one for the same entry is ignored).
    void add(std::uint32_t entry, std::string stored);
    // Writes the file; false when it cannot.
    bool write(const std::string& path) const;

private:
    std::vector<std::string> texts_;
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
