#include "import/extras/formsextras.h"

#include <algorithm>

#include "forms/crosswordform.h"
#include "import/writer/outputfolder.h"
#include "index/layout/dictionarylayout.h"

namespace slovar::forms {

FormsExtras::FormsExtras() : FormsExtras(lexicon::LemmaForms::installed(), FormGenerator::installed()) {}

FormsExtras::FormsExtras(std::optional<lexicon::LemmaForms> lexicon, std::optional<FormGenerator> generator)
    : lexicon_(std::move(lexicon)), generator_(std::move(generator)) {}

FormsExtras::FormsExtras(std::optional<FormGenerator> generator) : FormsExtras(std::nullopt, std::move(generator)) {}

FormsExtras::FormsExtras(FormsOfEntry formsOf) : formsOf_(std::move(formsOf)) {}

void FormsExtras::beginVolume(const std::string&) { volume_ = FormsWriter(); }

// The lexicon is asked by the headword as the index shows it (its hyphens
// are part of the lemma: кто-то), the word list by its crossword form.
std::vector<std::string> FormsExtras::installedFormsOf(const import::WrittenEntry& entry) {
    if (lexicon_) {
        std::vector<std::string> forms = lexicon_->formsOf(entry.display);
        if (!forms.empty()) {
            ++entriesFromLexicon_;
            return forms;
        }
    }
    if (generator_) {
        std::vector<std::string> forms = generator_->formsOf(entry.cross);
        entriesFromWordList_ += !forms.empty();
        return forms;
    }
    return {};
}

void FormsExtras::addEntry(const import::WrittenEntry& entry) {
    if (!writes())
        return;
    std::vector<std::string> forms;
    for (const std::string& form : formsOf_ ? formsOf_(entry) : installedFormsOf(entry))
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
    if (!writes())
        return;
    const std::string bytes = volume_.bytes();
    folder.writeFile(prefix + layout::kWordFormsFile, bytes);
    bytes_ += bytes.size();
    volume_ = FormsWriter();
    ++files_;
}

}  // namespace slovar::forms
