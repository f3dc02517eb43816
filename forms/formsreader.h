#pragma once
// Reads a forms file (formsformat.h) in place. Every read is checked against
// the bytes' bounds and the format's rules, so damaged bytes give
// DamagedFormsFile and never a read outside them or a loop without end.
// Opening checks the header, the size, the index's key and the section
// table; a section's records are fetched and checked against their checksum
// when first read, so the file is never read whole at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "forms/formsformat.h"

namespace slovar::forms {

class DamagedFormsFile : public Error {
public:
    using Error::Error;
};

// A hit of the crossword search over forms: the entry and the form (Windows-1251).
using FormHit = std::function<void(std::uint32_t entry, std::string_view form)>;

class FormsReader {
public:
    // The file's bytes [at, at + size), which lie within it: valid while the
    // reader lives. Throws DamagedFormsFile when they cannot be read.
    using Fetch = std::function<std::string_view(std::uint64_t at, std::size_t size)>;

    // A file of fileSize bytes, its bytes fetched as they are needed. Checks
    // what opening checks, and that the file was made for the word index of
    // key madeFor (nullopt: for any index, for a tool that reads a file on
    // its own); throws DamagedFormsFile saying what is wrong.
    FormsReader(std::uint64_t fileSize, Fetch fetch, const std::optional<format::IndexKey>& madeFor);
    // The same over a file's bytes in memory, which must outlive the reader.
    explicit FormsReader(std::string_view bytes, const std::optional<format::IndexKey>& madeFor = std::nullopt);

    std::uint32_t entryCount() const { return entryCount_; }
    std::uint32_t pairCount() const { return pairCount_; }
    std::size_t formCount() const;

    // The queries throw DamagedFormsFile for a section found damaged. For
    // use on one thread: a section is fetched and checked on first use.

    // The entries of which a crossword form is a form, ascending.
    std::vector<std::uint32_t> lemmasOf(std::string_view crossForm) const;

    // Every (entry, form) whose form has the pattern's length and agrees with
    // it wherever the pattern holds no '+' (pattern as crosswordPattern gives
    // it): in entry order, an entry's forms in byte order, each pair once.
    void matchingForms(std::string_view pattern, const FormHit& hit) const;

private:
    struct Section {
        std::size_t length = 0;
        std::size_t forms = 0;
        std::uint64_t at = 0;  // where its records start in the file
        std::size_t recordBytes = 0;
        std::uint32_t checksum = 0;
        std::size_t restartCount = 0;
        // Fetched and checked on first use.
        const unsigned char* records = nullptr;
        const unsigned char* recordsEnd = nullptr;
        const unsigned char* restarts = nullptr;  // ceil(forms / 16) offsets
    };
    class Cursor;

    void readTable(std::string_view headAndTable, std::uint64_t fileSize);
    // The section of forms of that length, fetched and checked; null when
    // the file has none.
    const Section* section(std::size_t length) const;
    void load(Section& section) const;
    // The form at a restart point, its length bytes.
    std::string_view restartForm(const Section& section, std::size_t restart) const;
    // The last restart whose form's first prefix.size() bytes are below prefix
    // (or at most prefix, when orEqual), 0 when none is.
    std::size_t restartBefore(const Section& section, std::string_view prefix, bool orEqual) const;

    Fetch fetch_;
    mutable std::vector<Section> sections_;
    std::uint32_t entryCount_ = 0;
    std::uint32_t pairCount_ = 0;
};

}  // namespace slovar::forms
