#include "session/formsearch.h"

#include <algorithm>

#include "base/russianletters.h"
#include "forms/volumeforms.h"

namespace slovar {

void LemmaSearch::search(const Library& library, std::string_view typed, SearchResult& result) const {
    find(library, typed, true, result);
}

void LemmaSearch::searchOthers(const Library& library, std::string_view typed, SearchResult& result) const {
    find(library, typed, false, result);
}

void LemmaSearch::find(const Library& library, std::string_view typed, bool withItself, SearchResult& result) const {
    const std::string word = russian::crosswordForm(typed);
    if (word.empty())
        return;
    std::uint32_t typedText = 0;
    bool named = false;
    for (std::size_t v = 0; v < library.size(); ++v) {
        const Volume& volume = library[v];
        std::vector<std::uint32_t> entries = volume.forms().lemmasOf(typed);
        if (withItself) {
            // A headword the forms do not know is still a lemma of itself.
            const std::vector<std::uint32_t> itself = forms::entriesWithCrossForm(volume.index, {word});
            std::vector<std::uint32_t> merged;
            std::set_union(entries.begin(), entries.end(), itself.begin(), itself.end(), std::back_inserter(merged));
            entries = std::move(merged);
        }
        for (const std::uint32_t entry : entries) {
            const bool isItself = russian::crosswordForm(volume.index.text(entry, Column::CrossForm)) == word;
            if (isItself && !withItself)
                continue;
            if (!isItself && !named) {
                typedText = result.addText(std::string(typed));
                named = true;
            }
            result.hits.push_back(Hit{static_cast<std::uint32_t>(v), entry,
                                      isItself ? Hit::Kind::Headword : Hit::Kind::Lemma, isItself ? 0 : typedText});
        }
    }
}

void CrosswordFormsSearch::search(const Library& library, std::string_view pattern, SearchResult& result) const {
    if (pattern.empty())
        return;
    for (std::size_t v = 0; v < library.size(); ++v) {
        const Volume& volume = library[v];
        volume.forms().matchingForms(pattern, [&](std::uint32_t entry, std::string_view form) {
            if (entry >= volume.index.entryCount())
                return;
            if (russian::crosswordForm(volume.index.text(entry, Column::CrossForm)) == form)
                return;
            result.hits.push_back(
                Hit{static_cast<std::uint32_t>(v), entry, Hit::Kind::Form, result.addText(std::string(form))});
        });
    }
}

}  // namespace slovar
