#pragma once
// The word forms of one volume, as a search over them asks: its forms file
// (text/forms.dat) where it has a sound one made for its word index; else,
// for the lemmas of a typed word, libhunspell over the volume's word index
// (hunspelllemmas.h), where the Russian word list is installed. Nothing is
// read before the first query. A forms file that is there but cannot be
// used is set aside, and that is told once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    // Told once, with one sentence naming the file, when the volume's forms
    // file is set aside.
    using Notice = std::function<void(const std::string&)>;

    // folder ends with '/'; index is the volume's word index and fallback the
    // look-up through libhunspell (nullptr: none); both outlive this object.
    VolumeForms(const std::string& folder, const WordIndex& index, const HunspellLemmas* fallback,
                IndexStorage storage = IndexStorage::Copy, Notice notice = {});

    // The entries of which a typed word (Windows-1251) is a form, ascending.
    std::vector<std::uint32_t> lemmasOf(std::string_view typedCp1251) const;
    // The forms that fit a crossword pattern (FormsFile::matchingForms); only
    // from a forms file.
    void matchingForms(std::string_view patternCp1251, const FormHit& hit) const;

    // Where the answers come from, after opening the forms file if no query has yet.
    Source source() const;
    // Why the volume's forms file is not used, naming it, when it is there but
    // damaged, unreadable or made for another index; empty otherwise.
    const std::string& problem() const { return file_.problem(); }

private:
    // Tells the notice when the file has just been found unusable.
    void tellIfSetAside() const;

    FormsFile file_;
    const WordIndex& index_;
    const HunspellLemmas* fallback_;
    Notice notice_;
    mutable bool told_ = false;
};

}  // namespace slovar::forms
