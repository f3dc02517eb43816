#pragma once
// The word forms of one volume, as a search over them asks: its forms file
// (text/forms.dat) where it has a sound one; else, for the lemmas of a typed
// word, libhunspell over the volume's word index (hunspelllemmas.h), where the
// Russian word list is installed. Nothing is read before the first query.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "forms/formsfile.h"
#include "forms/hunspelllemmas.h"
#include "index/wordindex.h"

namespace slovar::forms {

class VolumeForms {
public:
    enum class Source {
        FormsFile,  // the volume's forms file
        Hunspell,   // no sound forms file: libhunspell finds lemmas, no crossword over forms
        None,       // neither
    };

    // folder ends with '/'; index is the volume's word index and fallback the
    // look-up through libhunspell (nullptr: none); both outlive this object.
    VolumeForms(const std::string& folder, const WordIndex& index, const HunspellLemmas* fallback,
                IndexStorage storage = IndexStorage::Copy);

    // The entries of which a typed word (Windows-1251) is a form, ascending.
    std::vector<std::uint32_t> lemmasOf(std::string_view typedCp1251) const;
    // The crossword forms of those entries (crosswordForm of their index
    // lines), sorted, each once. Through libhunspell the word list's lemmas
    // are looked up among the volume's crossword forms, not found by a walk
    // over the index: the full-text indexer asks this of every word.
    std::vector<std::string> lemmaForms(std::string_view typedCp1251) const;
    // The forms that fit a crossword pattern (FormsFile::matchingForms); only
    // from a forms file.
    void matchingForms(std::string_view patternCp1251, const FormHit& hit) const;

    const WordIndex& index() const { return index_; }

    // Where the answers come from, after opening the forms file if no query has yet.
    Source source() const;
    // Why the volume's forms file is not used, naming it, when it is there but
    // damaged or unreadable; empty otherwise.
    const std::string& problem() const { return file_.problem(); }

private:
    // The forms file's answer; nullopt when it has no sound one.
    std::optional<std::vector<std::uint32_t>> fileLemmas(std::string_view typedCp1251) const;

    FormsFile file_;
    const WordIndex& index_;
    const HunspellLemmas* fallback_;
    mutable std::unordered_set<std::string_view> crossForms_;  // the index's lines, once lemmaForms needs them
};

}  // namespace slovar::forms
