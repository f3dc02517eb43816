#include "tools/demodict/lexiconselection.h"

#include <array>
#include <optional>

#include "base/cp1251.h"
#include "forms/hunspelldata.h"
#include "import/lexicon/lemmaforms.h"
#include "tools/demodict/evensample.h"
#include "tools/demodict/russianalphabet.h"

namespace slovar::demodict {

using lexicon::PartOfSpeech;

namespace {

std::string cp(std::string_view utf8) { return cp1251::fromUtf8(utf8).value(); }

// The grammemes that mark a lemma as no common word.
lexicon::GrammemeSet marksOf(const lexicon::Grammemes& grammemes) {
    static constexpr std::string_view kMarks[] = {"Name", "Surn", "Patr", "Geox", "Orgn", "Trad",
                                                  "Abbr", "Init", "Erro", "Dist", "Slng", "Arch"};
    lexicon::GrammemeSet marks;
    for (std::string_view name : kMarks)
        if (const auto id = grammemes.find(name))
            marks.set(*id);
    return marks;
}

bool isFunctionWord(PartOfSpeech part) {
    return part == PartOfSpeech::Prep || part == PartOfSpeech::Conj || part == PartOfSpeech::Prcl ||
           part == PartOfSpeech::Npro || part == PartOfSpeech::Numr || part == PartOfSpeech::Pred;
}

// A word made from another by a regular rule: a lemma of part that ends in
// ending comes from a lemma of basePart that ends in one of baseEndings in
// its place.
struct Derivation {
    PartOfSpeech part;
    std::string ending;  // Windows-1251
    PartOfSpeech basePart;
    std::vector<std::string> baseEndings;
};

const std::vector<Derivation>& derivations() {
    static const std::vector<Derivation> kDerivations = [] {
        const std::vector<std::string> adjectiveEndings{cp("ый"), cp("ий"), cp("ой")};
        return std::vector<Derivation>{
            {PartOfSpeech::Infn, cp("ся"), PartOfSpeech::Infn, {""}},
            {PartOfSpeech::Infn, cp("сь"), PartOfSpeech::Infn, {""}},
            {PartOfSpeech::Advb, cp("о"), PartOfSpeech::Adjf, adjectiveEndings},
            {PartOfSpeech::Advb, cp("е"), PartOfSpeech::Adjf, adjectiveEndings},
            {PartOfSpeech::Noun, cp("ость"), PartOfSpeech::Adjf, adjectiveEndings},
            {PartOfSpeech::Noun, cp("ание"), PartOfSpeech::Infn, {cp("ать")}},
            {PartOfSpeech::Noun, cp("яние"), PartOfSpeech::Infn, {cp("ять")}},
            {PartOfSpeech::Noun, cp("ение"), PartOfSpeech::Infn, {cp("еть"), cp("ить")}},
        };
    }();
    return kDerivations;
}

// A common word's lexeme, with what rule 3 needs to know of it.
struct Candidate {
    std::string key;  // the lemma in Windows-1251, ё as е
    PartOfSpeech part = PartOfSpeech::None;
    bool listed = false;  // by rule 3 a, b or c
    SelectedLexeme lexeme;
};

std::string partKey(PartOfSpeech part, std::string_view key) { return static_cast<char>(part) + std::string(key); }

// Rule 3 a, b and c.
bool isListed(const lexicon::Lexeme& lexeme, const Candidate& c, const WordListWords& wordList,
              const Thesaurus& thesaurus) {
    if (isFunctionWord(c.part) || thesaurus.mentions(c.key) || wordList.has(c.key))
        return true;
    for (std::size_t i = 1; i < lexeme.size(); ++i) {
        const auto form = cp1251::fromUtf8(lexeme[i].word);
        if (form && wordList.has(*form))
            return true;
    }
    return false;
}

// Rule 3 d: made from a word listed by a, b or c.
bool isDerived(const Candidate& c, const std::unordered_set<std::string>& listed) {
    for (const Derivation& d : derivations()) {
        if (c.part != d.part || c.key.size() <= d.ending.size() || !c.key.ends_with(d.ending))
            continue;
        const std::string_view stem = std::string_view(c.key).substr(0, c.key.size() - d.ending.size());
        for (const std::string& ending : d.baseEndings)
            if (listed.count(partKey(d.basePart, std::string(stem) + ending)) != 0)
                return true;
    }
    return false;
}

// Whether a word (UTF-8) reads as a form of part whose lexeme's lemma is
// listed (as the part of speech of its lemma).
bool readsAsFormOfListed(const lexicon::OpenCorporaLexicon& lexicon, std::string_view word,
                         std::initializer_list<PartOfSpeech> parts, const std::unordered_set<std::string>& listed) {
    for (const lexicon::WordParse& reading : lexicon.parse(word)) {
        const auto part = lexicon.tag(reading.tag).partOfSpeech();
        const auto lemma = cp1251::fromUtf8(reading.lemma);
        if (lemma && std::find(parts.begin(), parts.end(), part) != parts.end() &&
            listed.count(partKey(lexicon.tag(reading.lemmaTag).partOfSpeech(), yoAsE(*lemma))) != 0)
            return true;
    }
    return false;
}

// Rule 3 d for a word that reads as a form of a listed word: an adverb that
// is a noun's instrumental (ночью, весной), an adverb по- of an adjective's
// form (по-своему, по-новому) or stem (по-русски), a noun declined as an
// adjective or participle (столовая, данные, заведующий).
bool isFormOfListed(const Candidate& c, const lexicon::OpenCorporaLexicon& lexicon,
                    const std::unordered_set<std::string>& listed) {
    static const std::string kPo = "по-";
    const std::string& lemma = c.lexeme.lemma;
    if (c.part == PartOfSpeech::Advb && lemma.starts_with(kPo))
        return readsAsFormOfListed(lexicon, lemma.substr(kPo.size()), {PartOfSpeech::Adjf}, listed) ||
               readsAsFormOfListed(lexicon, lemma.substr(kPo.size()) + "й", {PartOfSpeech::Adjf}, listed);
    if (c.part == PartOfSpeech::Advb)
        return readsAsFormOfListed(lexicon, lemma, {PartOfSpeech::Noun}, listed);
    if (c.part == PartOfSpeech::Noun)
        return readsAsFormOfListed(lexicon, lemma, {PartOfSpeech::Adjf, PartOfSpeech::Prtf}, listed);
    return false;
}

// The common words' lexemes (a lexeme's words, lexemewords.h), each with
// rule 3 a-c told; the rest counted.
std::vector<Candidate> candidatesOf(const lexicon::OpenCorporaLexicon& lexicon, const WordListWords& wordList,
                                    const Thesaurus& thesaurus, LexemeSelection& selection) {
    const lexicon::GrammemeSet marks = marksOf(lexicon.grammemes());
    const lexicon::LexemeWords words(lexicon);
    std::vector<Candidate> candidates;
    lexicon.forEachLexeme([&](const lexicon::Lexeme& lexeme) {
        ++selection.lexemesRead;
        for (const lexicon::LexemeWords::Word& word : words.wordsOf(lexeme)) {
            const lexicon::Lexeme::Form lemmaForm = lexeme[word.lemma];
            const lexicon::Tag& tag = lexicon.tag(lemmaForm.tag);
            const auto lemma = cp1251::fromUtf8(lemmaForm.word);
            if (!lemma || (tag.grammemes() & marks).any()) {
                selection.marked += word.lemma == 0;
                continue;
            }
            if (beginsWithoutButton(*lemma)) {
                ++selection.withoutAlphabetButton;
                continue;
            }
            const bool ordinal = word.part == lexicon::LexemePart::Ordinal;
            Candidate c{yoAsE(*lemma),
                        ordinal ? PartOfSpeech::Numr : tag.partOfSpeech(),
                        false,
                        {std::string(lemmaForm.word), std::string(lexeme.lemma().word), lexeme.paradigm(),
                         lemmaForm.tag, word.part}};
            c.listed = isListed(lexeme, c, wordList, thesaurus);
            candidates.push_back(std::move(c));
        }
    });
    return candidates;
}

// The lemmas the limits keep, as the range [begin, end) of each in lexemes.
struct LemmaRange {
    std::size_t begin;
    std::size_t end;
};

std::vector<LemmaRange> lemmaRanges(const std::vector<SelectedLexeme>& lexemes) {
    std::vector<LemmaRange> ranges;
    for (std::size_t i = 0; i < lexemes.size(); ++i) {
        if (ranges.empty() || lexemes[i].lemma != lexemes[ranges.back().begin].lemma)
            ranges.push_back({i, i});
        ranges.back().end = i + 1;
    }
    return ranges;
}

void applyLimits(const SelectionLimits& limits, const Thesaurus& thesaurus, LexemeSelection& selection) {
    std::vector<LemmaRange> ranges = lemmaRanges(selection.lexemes);
    const std::size_t all = ranges.size();
    const auto keyOf = [&](const LemmaRange& r) { return cp1251::fromUtf8(selection.lexemes[r.begin].lemma).value(); };
    if (!limits.onlyWords.empty()) {
        std::unordered_set<std::string> wanted;
        for (const std::string& word : limits.onlyWords) {
            std::string w = cp1251::fromUtf8(word).value_or(std::string());
            for (char& c : w)
                c = static_cast<char>(cp1251::lower(static_cast<unsigned char>(c)));
            wanted.insert(yoAsE(w));
        }
        std::erase_if(ranges, [&](const LemmaRange& r) { return wanted.count(yoAsE(keyOf(r))) == 0; });
    }
    if (limits.maxLemmas != 0) {
        std::vector<LemmaRange> sampled;
        for (std::size_t i : evenSample(ranges.size(), limits.maxLemmas,
                                        [&](std::size_t i) { return thesaurus.find(keyOf(ranges[i])) != nullptr; }))
            sampled.push_back(ranges[i]);
        ranges = std::move(sampled);
    }
    std::vector<SelectedLexeme> kept;
    for (const LemmaRange& r : ranges)
        for (std::size_t i = r.begin; i < r.end; ++i)
            kept.push_back(std::move(selection.lexemes[i]));
    selection.lexemes = std::move(kept);
    selection.lemmas = ranges.size();
    selection.sampledOut = all - ranges.size();
}

}  // namespace

void SelectedForms::forEach(const SelectedLexeme& selected,
                            const std::function<void(std::string_view word, std::uint16_t tag)>& fn) const {
    for (const lexicon::WordParse& parse : lexicon_.parse(selected.lexiconLemma)) {
        // The lemma read with ё for е (нёбо for небо) is another word.
        if (parse.form != 0 || parse.paradigm != selected.paradigm || parse.word != selected.lexiconLemma)
            continue;
        const lexicon::Lexeme lexeme = lexicon_.lexemeOf(parse);
        for (std::size_t i = 0; i < lexeme.size(); ++i)
            if (words_.takes(selected.part, lexeme[i].tag) && lexicon::isSpelledOut(lexeme[i].word))
                fn(lexeme[i].word, lexeme[i].tag);
        return;  // homonyms of one paradigm have the same forms
    }
}

WordListWords WordListWords::fromDic(std::string_view dicUtf8) {
    WordListWords list;
    forms::forEachWordListLine(dicUtf8, [&](std::string_view line) {
        const std::string_view word = line.substr(0, line.find_first_of("/ \t"));
        if (const auto cp1251Word = cp1251::fromUtf8(word); cp1251Word && !cp1251Word->empty())
            list.words_.insert(yoAsE(*cp1251Word));
    });
    return list;
}

bool WordListWords::has(std::string_view word) const { return words_.count(yoAsE(word)) != 0; }

LexemeSelection selectLexemes(const lexicon::OpenCorporaLexicon& lexicon, const WordListWords& wordList,
                              const Thesaurus& thesaurus, const SelectionLimits& limits) {
    LexemeSelection selection;
    std::vector<Candidate> candidates = candidatesOf(lexicon, wordList, thesaurus, selection);
    std::unordered_set<std::string> listed;
    for (const Candidate& c : candidates)
        if (c.listed)
            listed.insert(partKey(c.part, c.key));
    for (Candidate& c : candidates) {
        const bool derived = !c.listed && (isDerived(c, listed) || isFormOfListed(c, lexicon, listed));
        if (!c.listed && !derived) {
            ++selection.rare;
            continue;
        }
        selection.derived += derived;
        selection.lexemes.push_back(std::move(c.lexeme));
    }
    applyLimits(limits, thesaurus, selection);
    return selection;
}

}  // namespace slovar::demodict
