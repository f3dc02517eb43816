#pragma once
// The forms file of every volume that slovar-import or the demo builder
// writes (text/forms.dat beside the volume's index): the dictionary writer
// tells it each entry, and it writes each volume's file when the volume is
// done. An entry's forms come from the Russian lexicon where it has the
// headword as a lemma (lemmaforms.h: irregular and suppletive forms too),
// else from the Russian hunspell word list; where neither is installed it
// writes nothing, and writes() tells the caller so. A writer that knows its
// entries' forms better (the demo builder, which has chosen each entry's
// lexemes) may hand them in instead.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/formgenerator.h"
#include "forms/formswriter.h"
#include "import/lexicon/lemmaforms.h"
#include "import/writer/dictionarywriter.h"

namespace slovar::forms {

class FormsExtras : public import::VolumeExtras {
public:
    // The installed lexicon and word list, read here (about half a second),
    // each nullopt when it is not there or cannot be read.
    FormsExtras();
    FormsExtras(std::optional<lexicon::LemmaForms> lexicon, std::optional<FormGenerator> generator);
    // The given word list alone; nullopt: none, so nothing is written.
    explicit FormsExtras(std::optional<FormGenerator> generator);
    // The forms of each entry from the caller, in Windows-1251 and any
    // spelling: each is kept in its crossword form, with the entry's own
    // crossword form beside them when there are any.
    using FormsOfEntry = std::function<std::vector<std::string>(const import::WrittenEntry& entry)>;
    explicit FormsExtras(FormsOfEntry formsOf);
    FormsExtras(const FormsExtras&) = delete;
    FormsExtras& operator=(const FormsExtras&) = delete;

    // Whether volumes get a forms file.
    bool writes() const { return lexicon_ || generator_ || formsOf_; }

    // What was written, for the summary: forms files, entries that have
    // forms (and of them those whose forms came from the lexicon and from
    // the word list), (entry, form) pairs and the files' bytes.
    std::size_t filesWritten() const { return files_; }
    std::size_t entriesWithForms() const { return entriesWithForms_; }
    std::size_t entriesFromLexicon() const { return entriesFromLexicon_; }
    std::size_t entriesFromWordList() const { return entriesFromWordList_; }
    std::size_t formsWritten() const { return forms_; }
    std::size_t bytesWritten() const { return bytes_; }

    void beginVolume(const std::string& prefix) override;
    void addEntry(const import::WrittenEntry& entry) override;
    // Throws import::WriteError when the file cannot be written.
    void endVolume(import::OutputFolder& folder, const std::string& prefix) override;

private:
    // The entry's forms from the lexicon, else the word list; counted by source.
    std::vector<std::string> installedFormsOf(const import::WrittenEntry& entry);

    std::optional<lexicon::LemmaForms> lexicon_;
    std::optional<FormGenerator> generator_;
    FormsOfEntry formsOf_;
    FormsWriter volume_;
    std::size_t files_ = 0;
    std::size_t entriesWithForms_ = 0;
    std::size_t entriesFromLexicon_ = 0;
    std::size_t entriesFromWordList_ = 0;
    std::size_t forms_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace slovar::forms
