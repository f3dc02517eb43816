/*
 * Gathers the forms of the words that have a headword as their lemma. formsOf() converts the
 * headword to UTF-8, walks the lexeme behind each parse, keeps the forms that belong to the same
 * word and returns them in Windows-1251. installed() turns an absent or unreadable lexicon into
 * nullopt.
 */
#include "import/lexicon/lemmaforms.h"

#include <algorithm>

#include "base/cp1251.h"
#include "import/lexicon/lexemewords.h"
#include "import/lexicon/lexiconerror.h"
#include "import/lexicon/lexiconlocation.h"

namespace slovar::lexicon {

bool isSpelledOut(std::string_view word) {
    return std::none_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<LemmaForms> LemmaForms::installed() {
    const auto folder = findLexiconFolder();
    if (!folder)
        return std::nullopt;
    try {
        return LemmaForms(OpenCorporaLexicon::open(*folder));
    } catch (const LexiconError&) {
        return std::nullopt;
    }
}

std::vector<std::string> LemmaForms::formsOf(std::string_view headwordCp1251) const {
    const LexemeWords words(lexicon_);
    std::vector<std::string> forms;
    for (const WordParse& parse : lexicon_.parse(cp1251::toUtf8(headwordCp1251))) {
        const Lexeme lexeme = lexicon_.lexemeOf(parse);
        const LexemeWords::Word word = words.wordOf(lexeme, parse.form);
        // This parse reads the headword as a form of another lemma, so it adds nothing.
        if (word.lemma != parse.form)
            continue;
        for (std::size_t i = 0; i < lexeme.size(); ++i) {
            if (!words.takes(word.part, lexeme[i].tag) || !isSpelledOut(lexeme[i].word))
                continue;
            // A form that does not convert to Windows-1251 is left out.
            if (auto form = cp1251::fromUtf8(lexeme[i].word))
                forms.push_back(std::move(*form));
        }
    }
    std::sort(forms.begin(), forms.end());
    // unique() drops only adjacent equals, hence the sort.
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

}  // namespace slovar::lexicon
