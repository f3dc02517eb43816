#pragma once
// Writes a volume's full-text index: one article per entry, its words
// stemmed as Russian (so "реки" finds "река" and "рекой"), case and Е/Ё
// folded, its text kept for snippets.
//
// The index is built in a work folder and is compacted into path by
// commit(), which writes its manifest (indexmanifest.h) last; until then
// path is not touched. path must not exist yet (or be an empty folder). Not
// for use from several threads at once.
//
// The work folder is either a fresh one beside path, written in place and
// removed with the writer (the importer's, which starts over when it is
// run again), or one the caller names, which outlives a writer dropped
// without commit() or a process that ended: each batch of postings is
// committed there safely with the caller's mark (setMark), and the next
// writer given that folder takes up where the last batch ended.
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

struct WriterLimits {
    // Article text (UTF-16, two bytes a character) taken between two
    // commits of the postings, which meanwhile take several times as much
    // memory. Fewer commits are quicker: each one rewrites the postings of
    // the common words.
    std::size_t textBytesPerCommit = 2'000'000;
};

class FullTextIndexWriter {
public:
    // Builds in a fresh work folder beside path. Throws FullTextError when
    // it cannot be made.
    explicit FullTextIndexWriter(const std::string& path, const WriterLimits& limits = {});
    // Builds in workFolder (made when missing): takes up the batches an
    // earlier writer committed there, or starts afresh when it holds none
    // that can be taken up. Throws FullTextError when it cannot be written.
    FullTextIndexWriter(const std::string& path, const std::string& workFolder, const WriterLimits& limits = {});
    ~FullTextIndexWriter();
    FullTextIndexWriter(const FullTextIndexWriter&) = delete;
    FullTextIndexWriter& operator=(const FullTextIndexWriter&) = delete;

    // Entry k's article (k below 50,000, each entry at most once; a second
    // article of an entry is ignored, as is one a resumed writer took up):
    // its heading and its whole text, the heading included. Text that is
    // not valid UTF-8 is read with U+FFFD in place of each bad byte. Throws
    // FullTextError when the index cannot be written.
    void addArticle(std::uint32_t entry, std::string_view headingUtf8, std::string_view articleTextUtf8);
    // The same from UTF-16 text, as a page's plain text is.
    void addArticle(std::uint32_t entry, std::u16string_view heading, std::u16string_view articleText);

    // How far the caller has got, kept with each batch committed from now
    // on in a work folder of its naming; resumedMark() of the writer that
    // takes it up. Every article added before it is in that batch.
    void setMark(const std::string& mark);
    // The mark of the last batch an earlier writer committed in the work
    // folder, when this one took it up; empty otherwise.
    const std::string& resumedMark() const;

    // What the index is built from (indexlocation.h's sourceKey), kept in
    // the index so that a reader can tell it still matches the folder.
    void setSourceKey(const std::string& key);

    // Articles added so far (those taken up included).
    std::uint32_t articleCount() const;

    // Writes the index to path, compacted, and its manifest last; the work
    // folder goes. Throws FullTextError when it cannot; the writer is done
    // either way.
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace slovar::fulltext
