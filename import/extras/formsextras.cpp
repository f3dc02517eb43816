#include "import/extras/formsextras.h"

#include <algorithm>

#include "forms/crosswordform.h"
#include "index/layout/dictionarylayout.h"
#include "import/writer/outputfolder.h"

namespace slovar::forms {

FormsExtras::FormsExtras() : FormsExtras(FormGenerator::installed()) {}

// The index's crossword form is the key the word list is looked up by.
FormsExtras::FormsExtras(std::optional<FormGenerator> generator) : generator_(std::move(generator)) {
    if (generator_)
        formsOf_ = [this](const import::WrittenEntry& entry) { return generator_->formsOf(entry.cross); };
}

FormsExtras::FormsExtras(FormsOfEntry formsOf) : formsOf_(std::move(formsOf)) {}

void FormsExtras::beginVolume(const std::string&) {
    volume_ = FormsWriter();
    key_ = format::IndexKey();
}

void FormsExtras::addEntry(const import::WrittenEntry& entry) {
    if (!formsOf_)
        return;
    // Every entry counts in the key, those without forms too.
    key_.add(entry.display, entry.cross, entry.pageName);
    std::vector<std::string> forms;
    for (const std::string& form : formsOf_(entry))
        forms.push_back(crosswordForm(form));
    if (forms.empty())
        return;
    forms.emplace_back(entry.cross);
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    volume_.add(entry.entry, forms);
    ++entriesWithForms_;
    forms_ += forms.size();
}

void FormsExtras::endVolume(import::OutputFolder& folder, const std::string& prefix) {
    if (!formsOf_)
        return;
    folder.writeFile(prefix + layout::kWordFormsFile, volume_.bytes(key_));
    volume_ = FormsWriter();
    ++files_;
}

}  // namespace slovar::forms
