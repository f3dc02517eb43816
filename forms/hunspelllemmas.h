#pragma once
// The lemmas of a typed word by libhunspell, for a dictionary folder without a
// forms file: hunspell finds the word's stems in its word list, and the
// entries of the word index whose crossword form is a stem's are the hits.
// Only where the Russian word list is installed; elsewhere every answer is
// empty, and nothing is an error. The word list is loaded on first use (about
// a tenth of a second) and kept.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/hunspelldata.h"
#include "index/wordindex.h"

namespace slovar::forms {

class HunspellLemmas {
public:
    // The installed Russian word list (HunspellFiles::installedRussian()), or
    // the given one; nullopt: none.
    HunspellLemmas();
    explicit HunspellLemmas(std::optional<HunspellFiles> files);
    ~HunspellLemmas();
    HunspellLemmas(HunspellLemmas&&) noexcept;
    HunspellLemmas& operator=(HunspellLemmas&&) noexcept;

    // The word list's files are there (nothing is loaded to tell).
    bool available() const;

    // The crossword forms of the lemmas of a typed word (Windows-1251), sorted,
    // without duplicates. A word written with Е where the word list has Ё is
    // found too.
    std::vector<std::string> lemmasOf(std::string_view typedCp1251) const;

    // The entries of the index whose crossword form is the crossword form of
    // one of the typed word's lemmas, ascending.
    std::vector<std::uint32_t> entriesOf(const WordIndex& index, std::string_view typedCp1251) const;

private:
    struct Loaded;
    std::optional<HunspellFiles> files_;
    mutable std::unique_ptr<Loaded> loaded_;
};

// The entries whose crossword form is one of the given ones, ascending.
std::vector<std::uint32_t> entriesWithCrossForm(const WordIndex& index, const std::vector<std::string>& crossForms);

}  // namespace slovar::forms
