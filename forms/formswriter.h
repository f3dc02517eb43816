#pragma once
// Collects the word forms of one volume's entries and writes its forms file
// (formsformat.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace slovar::forms {

// A forms file that could not be written; the message names the file.
class FormsWriteError : public Error {
public:
    using Error::Error;
};

class FormsWriter {
public:
    // A form of an entry, in the crossword form (base/russianletters.h). An empty
    // form, one longer than 255 bytes and the entry number 2^32 - 1 are left
    // out; a form given twice for the same entry is kept once.
    void add(std::uint32_t entry, std::string_view form);
    void add(std::uint32_t entry, const std::vector<std::string>& forms);

    // Forms added (with the ones given twice).
    std::size_t added() const { return pairs_.size(); }

    // The file's bytes.
    std::string bytes() const;
    // Writes the file at path: into a file beside it first, then moved into
    // place, so a reader never sees half a file. Throws FormsWriteError.
    void write(const std::string& path) const;

private:
    struct Pair {
        std::uint32_t textAt;  // where the form starts in text_
        std::uint32_t entry;
        std::uint8_t length;
    };
    // The forms of one length: their records and restart offsets.
    struct Section;

    std::string_view formOf(const Pair& pair) const;
    // The pairs in the file's order (length, form, entry), each once.
    std::vector<Pair> sortedPairs() const;
    // The sections of the sorted pairs; entryCount: one past the highest entry.
    std::vector<Section> sectionsOf(const std::vector<Pair>& pairs, std::uint32_t& entryCount) const;
    // The whole file: its header, section table, records and restarts.
    static std::string fileOf(const std::vector<Section>& sections, std::uint32_t entryCount, std::size_t pairs);

    std::string text_;
    std::vector<Pair> pairs_;
};

}  // namespace slovar::forms
