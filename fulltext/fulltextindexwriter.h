#pragma once
// Writes a volume's full-text index: one article per entry, its words
// stemmed as Russian (so "реки" finds "река" and "рекой") and, where the
// dictionary's word forms know them, indexed under their lemmas too
// (lemmaterms.h), case and Е/Ё folded, its text kept for snippets.
//
// The index is built in a work folder beside path and is compacted into
// path by commit(); until then path is not touched, and a writer that is
// dropped without commit() leaves nothing behind. path must not exist yet
// (or be an empty folder). Not for use from several threads at once.
//
// Memory: the articles' texts are spilled to the work folder as they come,
// and Xapian's postings are written out by the amount of text taken
// (WriterLimits), so the writer holds a few tens of MB whatever the
// dictionary's size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace slovar::fulltext {

class LemmaTerms;

struct WriterLimits {
    // Article text (UTF-16, two bytes a character) taken between two
    // commits of the postings, which meanwhile take several times as much
    // memory. Fewer commits are quicker: each one rewrites the postings of
    // the common words.
    std::size_t textBytesPerCommit = 2'000'000;
};

class FullTextIndexWriter {
public:
    // Throws FullTextError when the work folder cannot be made.
    explicit FullTextIndexWriter(const std::string& path, const WriterLimits& limits = {});
    ~FullTextIndexWriter();
    FullTextIndexWriter(const FullTextIndexWriter&) = delete;
    FullTextIndexWriter& operator=(const FullTextIndexWriter&) = delete;

    // Entry k's article (k below 50,000, each entry at most once; a second
    // article of an entry is ignored): its heading and its whole text, the
    // heading included. Text that is not valid UTF-8 is read with U+FFFD in
    // place of each bad byte. Throws FullTextError when the index cannot be
    // written.
    void addArticle(std::uint32_t entry, std::string_view headingUtf8, std::string_view articleTextUtf8);
    // The same from UTF-16 text, as a page's plain text is.
    void addArticle(std::uint32_t entry, std::u16string_view heading, std::u16string_view articleText);

    // The lemmas of the articles' words, asked of the forms of every volume
    // of the dictionary (nullptr: none, only stems): set before the first
    // article. It must outlive the writer.
    void setLemmaTerms(LemmaTerms* lemmas);

    // What the index is built from (indexlocation.h's sourceKey), kept in
    // the index so that a reader can tell it still matches the folder.
    void setSourceKey(const std::string& key);

    // Articles added so far.
    std::uint32_t articleCount() const;

    // Writes the index to path, compacted. Throws FullTextError when it
    // cannot; the writer is done either way.
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace slovar::fulltext
