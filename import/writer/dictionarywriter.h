#pragma once
// Writes a source's cards as a dictionary the viewer reads: the index files
// text/text.cd, text/cross.cd, text/page.cd and the pages data/NNNN.rtf
// (dictionarylayout.h).
//
// One entry per distinct display text, in alphabetical order (the order of
// the index files and of the pages). Each entry has its own article: its
// display text as the heading, its headword's extra parts, then the bodies of
// all its cards in source order. A letter's articles fill pages of about
// 256 KB in its letter room (letterrooms.h, letterpages.h); every alphabet
// button's page exists, for a letter without entries as a short page saying
// so. Over 50,000 entries, the most one index holds, the dictionary is
// written as a volume set 1, 2, ... each a complete dictionary, cut between
// letters where a letter fits a volume of its own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "import/cards/card.h"
#include "index/layout/dictionarylayout.h"

namespace slovar::import {

class OutputFolder;
class RtfArticleWriter;
class ScratchFile;
struct LetterRoom;
struct ArticlePart;

// More entries than one dictionary holds, and no volumes asked for.
class TooManyEntries : public Error {
public:
    using Error::Error;
};

// A letter's articles need more pages than its page names reach, even with
// pages as large as the viewer shows.
class TooManyPages : public Error {
public:
    using Error::Error;
};

// One entry as it is written, for the outputs a volume holds beside its index
// and pages (VolumeExtras).
struct WrittenEntry {
    std::uint32_t entry;        // its line in the volume's index files, from 0
    std::string_view display;   // Windows-1251, as text.cd holds it
    std::string_view cross;     // Windows-1251, as cross.cd holds it
    std::string_view pageName;  // as page.cd holds it
    // The article as plain UTF-8 text: its heading (the display text and the
    // headword's extra parts), then each body line's runs joined, a '\n'
    // between lines. Empty when the extras are told after the writing
    // (DictionaryWriter::tellIndexExtras).
    std::string_view plainText;
};

// Further files of each volume, such as the word forms and a full-text
// index: told about every entry of every volume as it is written, in entry
// order, and then writes its files into the folder being written.
class VolumeExtras {
public:
    virtual ~VolumeExtras() = default;
    // prefix: "" for a single dictionary, "1/", "2/", ... for the volumes.
    virtual void beginVolume(const std::string& prefix) = 0;
    virtual void addEntry(const WrittenEntry& entry) = 0;
    // Writes its files under prefix (layout::kWordFormsFile, ...).
    virtual void endVolume(OutputFolder& folder, const std::string& prefix) = 0;
};

// Several extras, each told everything in the order given.
class VolumeExtrasGroup : public VolumeExtras {
public:
    explicit VolumeExtrasGroup(std::vector<VolumeExtras*> members) : members_(std::move(members)) {}
    void beginVolume(const std::string& prefix) override {
        for (VolumeExtras* m : members_)
            m->beginVolume(prefix);
    }
    void addEntry(const WrittenEntry& entry) override {
        for (VolumeExtras* m : members_)
            m->addEntry(entry);
    }
    void endVolume(OutputFolder& folder, const std::string& prefix) override {
        for (VolumeExtras* m : members_)
            m->endVolume(folder, prefix);
    }

private:
    std::vector<VolumeExtras*> members_;
};

struct WriteOptions {
    bool split = false;                  // volumes when over kMaxEntries
    std::size_t pageBytes = 256 * 1024;  // the most a page holds; larger articles are cut
    // The most a letter's articles take in memory between their measuring and
    // their pages; the ones after are put aside on disk meanwhile.
    std::size_t keptRoomBytes = std::size_t{16} << 20;
    std::function<void(std::size_t done, std::size_t total)> progress;  // entries written
    VolumeExtras* extras = nullptr;                                     // nothing besides index and pages when null
};

struct WriteReport {
    std::size_t entries = 0;
    std::size_t pages = 0;
    std::size_t volumes = 0;           // 0 when written as one dictionary
    std::size_t cut = 0;               // articles too large for one page, cut across pages
    std::vector<std::string> written;  // top-level names in the output folder
    std::vector<std::string> pageOf;   // the page each entry's article begins on, in entry order
};

class DictionaryWriter {
public:
    static constexpr std::size_t kMaxEntries = layout::kMaxEntries;

    // Builds the entries and their order.
    explicit DictionaryWriter(const Source& source);

    std::size_t entryCount() const { return entries_.size(); }
    // Characters outside Windows-1251 written as '?' in the index.
    std::size_t replaced() const { return replaced_; }
    // Headwords left out because nothing of them remains to index.
    std::size_t skipped() const { return skipped_; }
    // Headwords that share their index form with an earlier one, and so
    // became part of its entry (BÂCHE, BÊCHE and BÛCHE are one entry BACHE).
    std::size_t merged() const { return merged_; }

    // Throws WriteError when a file cannot be written, TooManyEntries when
    // there are more than kMaxEntries entries and options.split is not set,
    // TooManyPages when a letter's articles cannot be laid out on pages.
    WriteReport write(OutputFolder& folder, const WriteOptions& options) const;
    // Tells extras about every entry write() wrote (written: its report),
    // volume by volume as write() does, after the writing: so that they may
    // be told once the source's cards are let go. Each entry's plain text is
    // what plainTextOf gives for it, in entry order (asked for no entry when
    // null: none is given); progress is called now and then with the entries
    // told. Throws what the extras and plainTextOf throw.
    using PlainTextOf = std::function<std::string_view(std::size_t entry)>;
    void tellIndexExtras(VolumeExtras& extras, OutputFolder& folder, const WriteReport& written,
                         const PlainTextOf& plainTextOf = nullptr,
                         const std::function<void(std::size_t done, std::size_t total)>& progress = nullptr) const;

private:
    struct Occurrence {
        std::uint32_t card;
        std::uint32_t headword : 31;
        std::uint32_t folded : 1;  // its index form lost diacritics: the heading spells it in full
    };
    struct Entry {
        std::string display;  // Windows-1251
        std::string cross;
        std::vector<Occurrence> occurrences;  // source order
    };
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    struct RoomPages;

    std::vector<Range> volumes(bool split) const;
    std::size_t writeVolume(OutputFolder& folder, const std::string& prefix, Range range, const WriteOptions& options,
                            std::size_t& done, WriteReport& report) const;
    // A room's articles measured (the first ones kept, the rest put aside in
    // spill) and laid out on pages; writeRoomPages writes them.
    RoomPages layOutRoom(const LetterRoom& room, std::size_t roomBegin, const std::vector<std::size_t>& groupEnds,
                         const WriteOptions& options, ScratchFile& spill, RtfArticleWriter& writer) const;
    // Each article's size, and so the room's colours; the first ones kept,
    // up to keptBytes, the rest put aside in spill.
    void measureArticles(RoomPages& laidOut, std::size_t roomEnd, std::size_t keptBytes, ScratchFile& spill,
                         RtfArticleWriter& writer) const;
    // Pages of about pageBytes, counting what a page holds besides its
    // articles; larger ones only when the room's page names would not reach.
    void paginateRoom(RoomPages& laidOut, const LetterRoom& room, const std::vector<std::size_t>& groupEnds,
                      std::size_t pageBytes, RtfArticleWriter& writer) const;
    // The room's articles as items of pages of limit bytes: each whole, or
    // cut into parts when it is larger.
    void itemsAt(RoomPages& laidOut, std::size_t limit, RtfArticleWriter& writer) const;
    void writeRoomPages(OutputFolder& folder, const std::string& prefix, const RoomPages& room,
                        std::vector<std::string>& pageOf, std::size_t volumeBegin, ScratchFile& spill,
                        RtfArticleWriter& writer) const;
    struct RoomWriting;
    // The opening of page p of a room, with its frame (the letter, "страница
    // 2 из 5") unless the frame holds one of the page's headings.
    std::string pageOpening(const RoomPages& room, std::size_t p) const;
    // Appends item i of page p, and the whole articles put aside right after
    // it, which are read back with it; the last item appended.
    std::size_t appendItems(std::string& rtf, RoomWriting& writing, std::size_t p, std::size_t i) const;
    // An article larger than limit in parts of at most limit bytes, cut
    // between lines, a line too long for a page between its words; each part
    // after the first begins with the heading again, saying it goes on.
    std::vector<ArticlePart> cutArticle(std::size_t entry, std::size_t limit, RtfArticleWriter& writer) const;
    struct ArticleParts;
    void writeArticlePart(std::string& out, std::size_t entry, const ArticleParts& parts,
                          const std::vector<ArticlePart>& cut, std::size_t k, std::size_t limit,
                          RtfArticleWriter& writer) const;
    void tellExtras(VolumeExtras& extras, std::size_t begin, std::size_t end, std::size_t volumeBegin,
                    const std::vector<std::string>& pageOf) const;
    void writeIndex(OutputFolder& folder, const std::string& prefix, Range range,
                    const std::vector<std::string>& pageOf) const;

    // The extra parts of an entry's headwords, and the body lines of each of
    // its cards that its article gives (body bytes, card.h).
    struct ArticleParts {
        std::string extras;
        std::vector<std::string_view> bodies;
    };
    ArticleParts parts(std::size_t entry) const;
    void article(std::size_t entry, RtfArticleWriter& writer, std::string& out) const;
    std::string plainText(std::size_t entry) const;

    const Source& source_;
    std::vector<Entry> entries_;  // in dictionary order
    std::size_t replaced_ = 0;
    std::size_t skipped_ = 0;
    std::size_t merged_ = 0;
};

}  // namespace slovar::import
