/*
 * Answers word-form queries from the volume's forms file while that is Ready, and hands lemma
 * queries to the fallback otherwise. The file's state can change during a query, so it is asked
 * for again afterwards and the notice is given from whichever call first sees it Unusable.
 */
#include "forms/volumeforms.h"

namespace slovar::forms {

VolumeForms::VolumeForms(const std::string& folder, const WordIndex& index, const HunspellLemmas* fallback,
                         IndexStorage storage, Notice notice)
    : file_(FormsFile::pathIn(folder), index, storage),
      index_(index),
      fallback_(fallback),
      notice_(std::move(notice)) {}

void VolumeForms::tellIfSetAside() const {
    if (told_ || file_.state() != FormsFile::State::Unusable)
        return;
    // Set before the notice runs, so a notice that calls back into this object is not told again.
    told_ = true;
    if (notice_)
        notice_(file_.problem() + "; it is set aside");
}

VolumeForms::Source VolumeForms::source() const {
    tellIfSetAside();
    if (file_.state() == FormsFile::State::Ready)
        return Source::FormsFile;
    return fallback_ != nullptr && fallback_->available() ? Source::Hunspell : Source::None;
}

std::vector<std::uint32_t> VolumeForms::lemmasOf(std::string_view typedCp1251) const {
    if (file_.state() == FormsFile::State::Ready) {
        std::vector<std::uint32_t> entries = file_.lemmasOf(typedCp1251);
        // A file found damaged only now answers nothing; the fallback answers instead.
        if (file_.state() == FormsFile::State::Ready)
            return entries;
    }
    tellIfSetAside();
    return fallback_ != nullptr ? fallback_->entriesOf(index_, typedCp1251) : std::vector<std::uint32_t>();
}

void VolumeForms::matchingForms(std::string_view patternCp1251, const FormHit& hit) const {
    // The check follows the query because the query itself may find the damage; no fallback is
    // asked for patterns.
    file_.matchingForms(patternCp1251, hit);
    tellIfSetAside();
}

}  // namespace slovar::forms
