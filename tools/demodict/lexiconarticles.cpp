/*
 * Turns the selected lexemes into dictionary cards and can later list the word forms behind an
 * entry. addCards cuts the selection into runs of equal lemmas; addLemma groups a run into kinds,
 * sorts and numbers them, and cardOf builds the heading and paradigm of one kind. On the way
 * addLemma fills a map from display text to lexemes, which formsOf reads, so formsOf finds nothing
 * until addCards has run. The map holds pointers into the selection's vector, which must not be
 * changed while this object is in use.
 */
#include "tools/demodict/lexiconarticles.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "base/cp1251.h"

namespace slovar::demodict {

namespace {

// The lexeme part of a tag ("NOUN,inan,femn" of "NOUN,inan,femn sing,nomn"):
// what is said of the whole word.
std::string_view lexemeGrammemes(const lexicon::Tag& tag) {
    const std::string_view text = tag.text();
    // A tag without a space makes find return npos, and substr then takes the whole text.
    return text.substr(0, text.find(' '));
}

// The display text the index holds for a lemma.
std::string displayOf(std::string_view lemmaUtf8) { return cp1251::upperCase(cp1251::fromUtf8(lemmaUtf8).value()); }

}  // namespace

LexiconArticles::LexiconArticles(const lexicon::OpenCorporaLexicon& lexicon, const LexemeSelection& selection,
                                 const Thesaurus& thesaurus)
    : lexicon_(lexicon), selection_(selection), thesaurus_(thesaurus), forms_(lexicon), table_(lexicon) {}

void LexiconArticles::addCards(import::Source& source) {
    const std::vector<SelectedLexeme>& lexemes = selection_.lexemes;
    // Each card needs at least one lexeme, so the number of lexemes is an upper bound.
    source.cards.reserve(lexemes.size());
    for (std::size_t begin = 0; begin < lexemes.size();) {
        std::size_t end = begin + 1;
        // Only neighbours are compared, so the lexemes of one lemma must stand together; otherwise
        // the lemma would get separate sets of cards, each numbered from 1.
        while (end < lexemes.size() && lexemes[end].lemma == lexemes[begin].lemma)
            ++end;
        addLemma(begin, end, source);
        begin = end;
    }
}

// A card for each kind of the lemma's lexemes, in the order of their parts
// of speech (noun, adjective, verb, ... particle, interjection).
void LexiconArticles::addLemma(std::size_t begin, std::size_t end, import::Source& source) {
    std::vector<std::vector<const SelectedLexeme*>> kinds;
    for (std::size_t i = begin; i < end; ++i) {
        const SelectedLexeme& lexeme = selection_.lexemes[i];
        const auto sameKind = [&](const std::vector<const SelectedLexeme*>& kind) {
            return kind.front()->part == lexeme.part && lexemeGrammemes(lexicon_.tag(kind.front()->lemmaTag)) ==
                                                            lexemeGrammemes(lexicon_.tag(lexeme.lemmaTag));
        };
        const auto kind = std::find_if(kinds.begin(), kinds.end(), sameKind);
        if (kind == kinds.end())
            kinds.push_back({&lexeme});
        else
            kind->push_back(&lexeme);
        lexemesOf_[displayOf(lexeme.lemma)].push_back(&lexeme);
    }
    // Sorting comes before the numbering and the related words, so that "1. " goes to the first
    // part of speech and the related words to the last card. Kinds of equal part of speech keep
    // the selection's order.
    std::stable_sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) {
        return lexicon_.tag(a.front()->lemmaTag).partOfSpeech() < lexicon_.tag(b.front()->lemmaTag).partOfSpeech();
    });
    std::vector<import::Card> cards;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        cards.push_back(cardOf(kinds[k], kinds.size() > 1 ? std::to_string(k + 1) + ". " : ""));
    if (const std::vector<Relation>* related =
            thesaurus_.find(cp1251::fromUtf8(selection_.lexemes[begin].lemma).value())) {
        for (import::BodyLine& line : relationLines(*related))
            cards.back().body.push_back(std::move(line));
        ++withRelated_;
    }
    for (const import::Card& card : cards)
        source.cards.push_back(card);
    articles_ += cards.size();
}

// The heading, then the paradigm of the kind's forms together.
import::Card LexiconArticles::cardOf(const std::vector<const SelectedLexeme*>& kind, std::string_view number) const {
    // The table takes string views, while forEach lends each word only for the call. A deque does
    // not move its strings as it grows at the end; in a growing vector the views could dangle.
    std::deque<std::string> words;  // the forms' words, kept while the table is made
std::vector<ParadigmTable::Form> forms;
std::unordered_set<std::string> seen;  // a form of several lexemes of the kind is shown once
for (const SelectedLexeme* lexeme : kind) {
    forms_.forEach(*lexeme, [&](std::string_view word, std::uint16_t tag) {
        // The tag is part of the key because one spelling may serve several cases, and each of
        // them needs its own form.
        if (kind.size() == 1 || seen.insert(std::to_string(tag) + ' ' + std::string(word)).second)
            forms.push_back({words.emplace_back(word), &lexicon_.tag(tag)});
    });
}
import::Card card;
card.headwords.push_back({kind.front()->lemma, {}});
import::Run heading{std::string(number) + table_.headingOf(lexicon_.tag(kind.front()->lemmaTag)), {}};
heading.style.italic = true;
card.body.push_back({0, {std::move(heading)}});
for (import::BodyLine& line : table_.linesOf(forms))
    card.body.push_back(std::move(line));
return card;
}  // namespace slovar::demodict

std::vector<std::string> LexiconArticles::formsOf(std::string_view display) const {
    std::vector<std::string> forms;
    const auto found = lexemesOf_.find(std::string(display));
    if (found == lexemesOf_.end())
        return forms;
    for (const SelectedLexeme* lexeme : found->second) {
        forms_.forEach(*lexeme, [&](std::string_view word, std::uint16_t) {
            // A form that Windows-1251 cannot hold is left out; repeated words stay in the list.
            if (auto form = cp1251::fromUtf8(word))
                forms.push_back(std::move(*form));
        });
    }
    return forms;
}

}  // namespace slovar::demodict
