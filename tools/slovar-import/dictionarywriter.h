#pragma once
// Writes a source's cards as a dictionary the viewer reads: text/text.cd,
// text/cross.cd, text/page.cd (Windows-1251, CR LF) and data/NNNN.rtf.
//
// One entry per distinct display text, in alphabetical order (the order of
// the index files and of the pages). Each entry has its own article: its
// display text as the heading, its headword's extra parts, then the bodies of
// all its cards in source order. A letter's articles fill pages of about
// 256 KB in its letter room (letterrooms.h, pagenames.h); every alphabet
// button's page exists, for a letter without entries as a short page saying
// so. Over 50,000 entries, the most one index holds, the dictionary is
// written as volumes 1, 2, ... each a complete dictionary, cut between
// letters where a letter fits a volume of its own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "card.h"

namespace slovar::import {

class OutputFolder;
class RtfArticleWriter;

// More entries than one dictionary holds, and no volumes asked for.
class TooManyEntries : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WriteOptions {
    bool split = false;                                                 // volumes when over kMaxEntries
    std::size_t pageBytes = 256 * 1024;                                 // aim for a page, never splitting an article
    std::function<void(std::size_t done, std::size_t total)> progress;  // entries written
};

struct WriteReport {
    std::size_t entries = 0;
    std::size_t pages = 0;
    std::size_t volumes = 0;           // 0 when written as one dictionary
    std::vector<std::string> written;  // top-level names in the output folder
};

class DictionaryWriter {
public:
    static constexpr std::size_t kMaxEntries = 50000;

    // Builds the entries and their order.
    explicit DictionaryWriter(const Source& source);

    std::size_t entryCount() const { return entries_.size(); }
    // Characters outside Windows-1251 written as '?' in the index.
    std::size_t replaced() const { return replaced_; }
    // Headwords left out because nothing of them remains to index.
    std::size_t skipped() const { return skipped_; }

    // Throws WriteError when a file cannot be written, TooManyEntries when
    // there are more than kMaxEntries entries and options.split is not set.
    WriteReport write(OutputFolder& folder, const WriteOptions& options) const;

private:
    struct Occurrence {
        std::uint32_t card;
        std::uint32_t headword;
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

    std::vector<Range> volumes(bool split) const;
    std::size_t writeVolume(OutputFolder& folder, const std::string& prefix, Range range, const WriteOptions& options,
                            std::size_t& done) const;
    std::string article(std::size_t entry, RtfArticleWriter& writer) const;

    const Source& source_;
    std::vector<Entry> entries_;  // in dictionary order
    std::size_t replaced_ = 0;
    std::size_t skipped_ = 0;
};

}  // namespace slovar::import
