#pragma once
// The forms file of every volume that slovar-import or the demo builder
// writes (text/forms.dat beside the volume's index), made from the Russian
// hunspell word list: the dictionary writer tells it each entry, and it
// writes each volume's file when the volume is done. Where the word list is
// not installed it writes nothing, and writes() tells the caller so. A writer
// that knows its entries' forms better (the demo builder, which declines the
// nouns the word list gives bare) may hand them in instead.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/writer/dictionarywriter.h"
#include "forms/formgenerator.h"
#include "forms/formswriter.h"

namespace slovar::forms {

class FormsExtras : public import::VolumeExtras {
public:
    // The installed Russian word list, read here (about a quarter of a
    // second), or none when it is not there or cannot be read.
    FormsExtras();
    // The given word list; nullopt: none, so nothing is written.
    explicit FormsExtras(std::optional<FormGenerator> generator);
    // The forms of each entry from the caller, in Windows-1251 and any
    // spelling: each is kept in its crossword form, with the entry's own
    // crossword form beside them when there are any.
    using FormsOfEntry = std::function<std::vector<std::string>(const import::WrittenEntry& entry)>;
    explicit FormsExtras(FormsOfEntry formsOf);
    FormsExtras(const FormsExtras&) = delete;
    FormsExtras& operator=(const FormsExtras&) = delete;

    // Whether volumes get a forms file.
    bool writes() const { return static_cast<bool>(formsOf_); }

    // What was written, for the summary: forms files, entries that have
    // forms, and (entry, form) pairs.
    std::size_t filesWritten() const { return files_; }
    std::size_t entriesWithForms() const { return entriesWithForms_; }
    std::size_t formsWritten() const { return forms_; }

    void beginVolume(const std::string& prefix) override;
    void addEntry(const import::WrittenEntry& entry) override;
    // Throws import::WriteError when the file cannot be written.
    void endVolume(import::OutputFolder& folder, const std::string& prefix) override;

private:
    std::optional<FormGenerator> generator_;
    FormsOfEntry formsOf_;
    FormsWriter volume_;
    format::IndexKey key_;  // of the volume's index, as its entries are told
    std::size_t files_ = 0;
    std::size_t entriesWithForms_ = 0;
    std::size_t forms_ = 0;
};

}  // namespace slovar::forms
