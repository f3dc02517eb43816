#include "forms/volumeforms.h"

#include <algorithm>

#include "base/russianletters.h"

namespace slovar::forms {

VolumeForms::VolumeForms(const std::string& folder, const WordIndex& index, const HunspellLemmas* fallback,
                         IndexStorage storage)
    : file_(FormsFile::pathIn(folder), storage), index_(index), fallback_(fallback) {}

VolumeForms::Source VolumeForms::source() const {
    if (file_.state() == FormsFile::State::Ready)
        return Source::FormsFile;
    return fallback_ != nullptr && fallback_->available() ? Source::Hunspell : Source::None;
}

std::optional<std::vector<std::uint32_t>> VolumeForms::fileLemmas(std::string_view typedCp1251) const {
    if (file_.state() != FormsFile::State::Ready)
        return std::nullopt;
    std::vector<std::uint32_t> entries = file_.lemmasOf(typedCp1251);
    // A file found damaged only now answers nothing; the fallback answers instead.
    if (file_.state() != FormsFile::State::Ready)
        return std::nullopt;
    return entries;
}

std::vector<std::uint32_t> VolumeForms::lemmasOf(std::string_view typedCp1251) const {
    if (std::optional<std::vector<std::uint32_t>> entries = fileLemmas(typedCp1251))
        return std::move(*entries);
    return fallback_ != nullptr ? fallback_->entriesOf(index_, typedCp1251) : std::vector<std::uint32_t>();
}

std::vector<std::string> VolumeForms::lemmaForms(std::string_view typedCp1251) const {
    std::vector<std::string> forms;
    if (const std::optional<std::vector<std::uint32_t>> entries = fileLemmas(typedCp1251)) {
        for (const std::uint32_t entry : *entries)
            if (entry < index_.entryCount())
                forms.push_back(russian::crosswordForm(index_.text(entry, Column::CrossForm)));
    } else if (fallback_ != nullptr) {
        std::vector<std::string> lemmas = fallback_->lemmasOf(typedCp1251);
        if (!lemmas.empty() && crossForms_.empty())
            index_.store(Column::CrossForm).forEachLine([&](std::size_t, std::string_view line) {
                crossForms_.insert(line);
            });
        for (std::string& lemma : lemmas)
            if (crossForms_.count(lemma) != 0)
                forms.push_back(std::move(lemma));
    }
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

void VolumeForms::matchingForms(std::string_view patternCp1251, const FormHit& hit) const {
    file_.matchingForms(patternCp1251, hit);
}

}  // namespace slovar::forms
