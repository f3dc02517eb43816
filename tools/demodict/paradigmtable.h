#pragma once
// A word's forms as the demo's articles give them, laid out as grammars lay
// out a paradigm, each line an italic label and its forms:
//   a noun (and a pronoun or numeral that declines): a line for each number
//     with the cases: "ед. ч.: им. стол; род. стола; ... предл. столе",
//     the second genitive, accusative and locative and the vocative where
//     they differ from the first ("местн. лесу");
//   an adjective: a line for each gender in the singular and one for the
//     plural, then its short forms, comparative and superlative;
//   a verb: the infinitive, the present or future by person for each number,
//     the past by gender and number, the imperative, the participles (each
//     by its nominative, the short passive ones by gender and number) and
//     the gerunds.
// A form's variants stand together ("твор. бабой, бабою"); erroneous,
// distorted and abbreviated forms (Erro, Dist, Abbr: е for есть) are not
// shown. A word whose forms are all one
// (an adverb, a preposition, an indeclinable noun) gets no lines.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/importer.h"
#include "import/lexicon/opencorporalexicon.h"

namespace slovar::demodict {

class ParadigmTable {
public:
    struct Form {
        std::string_view word;  // UTF-8
        const lexicon::Tag* tag;
    };

    explicit ParadigmTable(const lexicon::OpenCorporaLexicon& lexicon);
    ~ParadigmTable();

    // What the lemma's tag says of the word, UTF-8: "существительное,
    // женский род, неодушевлённое", "глагол, несовершенный вид, переходный".
    std::string headingOf(const lexicon::Tag& lemmaTag) const;
    // The lines that give the forms of one word (of one part of speech).
    std::vector<import::BodyLine> linesOf(const std::vector<Form>& forms) const;

    // The grammemes the layout asks about, found in the lexicon once.
    struct Grammemes;

private:
    std::unique_ptr<const Grammemes> grammemes_;
};

}  // namespace slovar::demodict
