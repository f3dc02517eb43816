#pragma once
// A whole import: the source read, the dictionary written beside the output
// folder and moved into place. What the command does, minus its arguments;
// and the same writing for cards a program makes itself (the demo builder).
// The one header of the import library that its commands use.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/cards/card.h"
#include "import/formats/sourceformats.h"

namespace slovar::import {

// An entry as it was written: its volume ("" for a single dictionary, "1/",
// "2/", ... in a volume set) and its index line (Windows-1251).
struct WrittenIndexLine {
    std::string_view volume;
    std::string_view display;
    std::string_view cross;
    std::string_view page;
};

struct ImportOptions {
    bool split = false;
    bool force = false;
    std::size_t pageBytes = 256 * 1024;
    // Each volume's word forms (text/forms.dat) and full-text index
    // (text/fulltext/). The forms of an entry come from formsOf where it is
    // given, else from the installed Russian lexicon where it has the
    // headword as a lemma, else from the installed hunspell word list.
    bool wordForms = true;
    // An entry's forms by its display text, both in Windows-1251.
    std::function<std::vector<std::string>(std::string_view display)> formsOf;
    bool fullText = true;
    // Progress for a person watching: a short text, called now and then.
    std::function<void(const std::string&)> progress;
    // Told every entry once the pages are written, volume by volume in entry order.
    std::function<void(const WrittenIndexLine&)> entryWritten;
};

struct ImportReport {
    std::size_t entries = 0;
    std::size_t pages = 0;
    std::size_t volumes = 0;   // 0 when not split
    std::size_t replaced = 0;  // characters written as '?' in the index
    std::size_t skipped = 0;   // headwords with nothing to index
    std::size_t merged = 0;    // headwords that share an entry with another
    std::size_t cut = 0;       // articles too large for a page, cut across pages
    // Word forms: whether they were written (not without the lexicon and
    // the word list, or when not asked for), how many entries have any, and
    // of those how many from the lexicon and from the word list (none of
    // either when the caller gave them); (entry, form) pairs and the forms
    // files' bytes.
    bool formsWritten = false;
    std::size_t entriesWithForms = 0;
    std::size_t entriesFormsFromLexicon = 0;
    std::size_t entriesFormsFromWordList = 0;
    std::size_t formPairs = 0;
    std::size_t formsBytes = 0;
    bool fullTextWritten = false;
};

// Reads the source at sourcePath as format and writes it into outDir. The
// source is opened (and so checked) before anything else, the output folder
// next, so that neither is read nor written while the other is at fault.
// Throws ImportError for a source that cannot be read, is malformed, holds
// no entries or too many without split; WriteError when the output cannot be
// written. Either way the output folder is left as it was.
ImportReport importDictionary(const SourceFormat& format, const std::string& sourcePath, const std::string& outDir,
                              const ImportOptions& options);

// Writes cards a program has made into outDir as importDictionary writes a
// source's; the messages name outDir where they would name the source.
ImportReport writeDictionary(Source&& source, const std::string& outDir, const ImportOptions& options);

// A key whose byte order is the writer's order of texts (Windows-1251), for
// callers that list words as the dictionary does.
std::string dictionaryOrderKey(std::string_view text);

}  // namespace slovar::import
