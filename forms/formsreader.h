#pragma once
// Reads a forms file's bytes (formsformat.h) in place. Every read is checked
// against the bytes' bounds and the format's rules, so damaged bytes give
// DamagedFormsFile and never a read outside them or a loop without end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace slovar::forms {

class DamagedFormsFile : public Error {
public:
    using Error::Error;
};

// A hit of the crossword search over forms: the entry and the form (Windows-1251).
using FormHit = std::function<void(std::uint32_t entry, std::string_view form)>;

class FormsReader {
public:
    // Checks the header, the section and restart tables and the checksum;
    // throws DamagedFormsFile. The bytes must outlive the reader.
    explicit FormsReader(std::string_view bytes);

    std::uint32_t entryCount() const { return entryCount_; }
    std::uint32_t pairCount() const { return pairCount_; }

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
        const unsigned char* records = nullptr;
        const unsigned char* recordsEnd = nullptr;
        const unsigned char* restarts = nullptr;  // ceil(forms / 16) offsets
        std::size_t restartCount = 0;
    };
    class Cursor;

    const Section* section(std::size_t length) const;
    // The form at a restart point, its length bytes.
    std::string_view restartForm(const Section& section, std::size_t restart) const;
    // The last restart whose form's first prefix.size() bytes are below prefix
    // (or at most prefix, when orEqual), 0 when none is.
    std::size_t restartBefore(const Section& section, std::string_view prefix, bool orEqual) const;

    std::vector<Section> sections_;
    std::uint32_t entryCount_ = 0;
    std::uint32_t pairCount_ = 0;
};

}  // namespace slovar::forms
