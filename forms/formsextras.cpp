/*
 * Gathers the forms of a volume's entries and writes them as one file when the volume ends;
 * without a generator it does nothing. The calls go beginVolume, addEntry per entry, endVolume.
 */
#include "formsextras.h"

#include "dictionarylayout.h"
#include "outputfolder.h"

namespace slovar::forms {

FormsExtras::FormsExtras() : FormsExtras(FormGenerator::installed()) {}

FormsExtras::FormsExtras(std::optional<FormGenerator> generator) : generator_(std::move(generator)) {}

void FormsExtras::beginVolume(const std::string&) { volume_ = FormsWriter(); }

// The index's crossword form is the key the word list is looked up by.
void FormsExtras::addEntry(const import::WrittenEntry& entry) {
    if (!generator_)
        return;
    const auto forms = generator_->formsOf(entry.cross);
    if (forms.empty())
        return;
    // Entries without forms never get here, but endVolume writes the file even if none was added.
    volume_.add(entry.entry, forms);
    ++entriesWithForms_;
    forms_ += forms.size();
}

void FormsExtras::endVolume(import::OutputFolder& folder, const std::string& prefix) {
    if (!generator_)
        return;
    folder.writeFile(prefix + layout::kWordFormsFile, volume_.bytes());
    volume_ = FormsWriter();
    ++files_;
}

}  // namespace slovar::forms
