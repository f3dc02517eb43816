#pragma once
// A whole import: the source read, the dictionary written beside the output
// folder and moved into place. What the command does, minus its arguments.

#include <cstddef>
#include <functional>
#include <string>

#include "import/formats/sourceformats.h"

namespace slovar::import {

struct ImportOptions {
    bool split = false;
    bool force = false;
    std::size_t pageBytes = 256 * 1024;
    // Each volume's word forms (text/forms.dat, from the installed Russian
    // hunspell word list) and full-text index (text/fulltext/).
    bool wordForms = true;
    bool fullText = true;
    // Progress for a person watching: a short text, called now and then.
    std::function<void(const std::string&)> progress;
};

struct ImportReport {
    std::size_t entries = 0;
    std::size_t pages = 0;
    std::size_t volumes = 0;   // 0 when not split
    std::size_t replaced = 0;  // characters written as '?' in the index
    std::size_t skipped = 0;   // headwords with nothing to index
    std::size_t merged = 0;    // headwords that share an entry with another
    std::size_t cut = 0;       // articles too large for a page, cut across pages
    // Word forms: whether they were written (not without the word list, or
    // when not asked for), and how many entries have any.
    bool formsWritten = false;
    std::size_t entriesWithForms = 0;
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

}  // namespace slovar::import
