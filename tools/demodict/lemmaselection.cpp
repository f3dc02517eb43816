#include "tools/demodict/lemmaselection.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/cp1251.h"
#include "forms/hunspelldata.h"
#include "import/importer.h"
#include "tools/demodict/evensample.h"
#include "tools/demodict/partofspeech.h"
#include "tools/demodict/russianalphabet.h"

namespace slovar::demodict {

namespace {

constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = 20;
constexpr unsigned char kCapitalA = 0xC0;
constexpr unsigned char kCapitalYa = 0xDF;
constexpr unsigned char kSmallShortI = 0xE9;  // й
constexpr char kPluralClass = 'O';

// The list's words as read: flagged words with their flags, and bare words.
struct WordList {
    std::map<std::string, std::string> flagsByWord;  // ordered, so the run is reproducible
    std::set<std::string> bare;                      // every bare word that is no name or abbreviation
    std::set<std::string> bareLemmaShaped;           // those a lemma could be
};

bool looksLikeNameOrAbbreviation(std::string_view word) {
    for (char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '.' || (byte >= '0' && byte <= '9'))
            return true;
        if (byte >= 'A' && byte <= 'Z')
            return true;
        if ((byte >= kCapitalA && byte <= kCapitalYa) || byte == kCapitalYo)
            return true;
    }
    return false;
}

bool hasLemmaShape(std::string_view word) {
    if (word.size() < kMinLetters || word.size() > kMaxLetters)
        return false;
    if (word.front() == '-' || word.back() == '-')
        return false;
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return c == '-' || isSmallLetter(static_cast<unsigned char>(c)); });
}

std::string mergeFlags(const std::string& a, const std::string& b) {
    std::string flags = a + b;
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return flags;
}

std::string cp(std::string_view utf8) { return cp1251::fromUtf8(utf8).value(); }

bool isVowel(unsigned char byte) {
    static const std::string vowels = cp("аеёиоуыэюя");
    return vowels.find(static_cast<char>(byte)) != std::string::npos;
}

// One line of the list, sorted into the word list or counted as left out.
void readLine(std::string_view line, WordList& list, LemmaSelection& result) {
    // Morphological fields after a blank or tab are not used.
    line = line.substr(0, line.find_first_of(" \t"));
    if (line.empty())
        return;
    ++result.linesRead;

    const std::size_t slash = line.find('/');
    const std::string_view wordUtf8 = line.substr(0, slash);
    const std::string flags(slash == std::string_view::npos ? std::string_view() : line.substr(slash + 1));

    const auto word = cp1251::fromUtf8(wordUtf8);
    if (!word) {
        ++result.notInCodePage;
        return;
    }
    if (looksLikeNameOrAbbreviation(*word)) {
        ++result.namesAndAbbreviations;
        return;
    }
    if (flags.empty()) {
        list.bare.insert(*word);
        if (hasLemmaShape(*word) && !beginsWithoutButton(*word))
            list.bareLemmaShaped.insert(*word);
        ++result.withoutFlags;  // until it turns out to be a noun whose stem changes
        return;
    }
    if (!hasLemmaShape(*word)) {
        ++result.otherShapes;
        return;
    }
    if (beginsWithoutButton(*word)) {
        ++result.withoutAlphabetButton;
        return;
    }
    auto [it, inserted] = list.flagsByWord.try_emplace(*word);
    if (!inserted)
        ++result.duplicatesMerged;
    it->second = mergeFlags(it->second, flags);
}

WordList readWordList(std::string_view dicUtf8, LemmaSelection& result) {
    WordList list;
    forms::forEachWordListLine(dicUtf8, [&](std::string_view line) { readLine(line, list, result); });
    return list;
}

// Е spellings of words that the list also holds with Ё get their flags merged
// into the Ё spelling and are left empty.
void mergeYoSpellings(std::map<std::string, std::string>& flagsByWord) {
    for (auto& [word, flags] : flagsByWord) {
        if (word.find(static_cast<char>(kSmallYo)) == std::string::npos)
            continue;
        const auto plain = flagsByWord.find(yoAsE(word));
        if (plain == flagsByWord.end() || plain->second.empty())
            continue;
        flags = mergeFlags(flags, plain->second);
        plain->second.clear();  // marks it merged
    }
}

// The stems a bare noun may decline from: Ё as Е (ёж - ежа), without a final
// Ь or Й (огонь - огня), without the vowel before its last consonants (рот -
// рта, ветер - ветра).
std::vector<std::string> changedStems(const std::string& word) {
    std::vector<std::string> stems;
    if (word.find(static_cast<char>(kSmallYo)) != std::string::npos)
        stems.push_back(yoAsE(word));
    std::string base = word;
    const auto last = static_cast<unsigned char>(word.back());
    if (last == kSmallSoftSign || last == kSmallShortI) {
        base.pop_back();
        stems.push_back(base);
    }
    std::size_t vowel = base.size();
    while (vowel > 0 && !isVowel(static_cast<unsigned char>(base[vowel - 1])))
        --vowel;
    if (vowel > 1 && vowel < base.size()) {
        static const std::string fleeting = cp("оеё");
        if (fleeting.find(base[vowel - 1]) != std::string::npos)
            stems.push_back(yoAsE(base.substr(0, vowel - 1) + base.substr(vowel)));
    }
    return stems;
}

// The singular forms and plural of a noun declined from stem, when the list
// holds them.
std::optional<Lemma> declinedFrom(const std::string& word, const std::string& stem, const WordList& list) {
    static const std::vector<std::vector<std::string>> kCases = {
        {cp("а"), cp("я")}, {cp("у"), cp("ю")}, {cp("ом"), cp("ем"), cp("ём")}};
    // The locative singular and genitive plural, where the list gives them.
    static const std::vector<std::vector<std::string>> kFurtherCases = {{cp("е")}, {cp("ов"), cp("ев"), cp("ей")}};
    Lemma lemma{word, {}, {}, {}, {}};
    for (const std::vector<std::string>& endings : kCases) {
        const auto found = std::find_if(endings.begin(), endings.end(),
                                        [&](const std::string& e) { return list.bare.count(stem + e) != 0; });
        if (found == endings.end())
            return std::nullopt;
        lemma.listedForms.push_back(stem + *found);
    }
    for (const std::vector<std::string>& endings : kFurtherCases) {
        for (const std::string& e : endings) {
            if (list.bare.count(stem + e) != 0) {
                lemma.listedForms.push_back(stem + e);
                break;
            }
        }
    }
    // A soft stem takes -и first, a hard one -ы.
    const auto last = static_cast<unsigned char>(word.back());
    const bool soft = last == kSmallSoftSign || last == kSmallShortI;
    for (const std::string& ending : soft ? std::vector{cp("и"), cp("ы")} : std::vector{cp("ы"), cp("и")}) {
        const auto plural = list.flagsByWord.find(stem + ending);
        if (plural != list.flagsByWord.end() && plural->second.find(kPluralClass) != std::string::npos) {
            lemma.plural = plural->first;
            lemma.pluralFlags = plural->second;
            return lemma;
        }
    }
    return std::nullopt;
}

// The bare nouns whose stem changes, one for each plural, with Ё spellings first.
std::map<std::string, Lemma> stemChangingNouns(const WordList& list) {
    std::map<std::string, Lemma> byPlural;
    for (const std::string& word : list.bareLemmaShaped) {
        if (isVowel(static_cast<unsigned char>(word.back())) || list.flagsByWord.count(word) != 0)
            continue;
        for (const std::string& stem : changedStems(word)) {
            std::optional<Lemma> noun = declinedFrom(word, stem, list);
            if (!noun)
                continue;
            const auto [it, added] = byPlural.try_emplace(noun->plural, *noun);
            const bool hasYo = word.find(static_cast<char>(kSmallYo)) != std::string::npos;
            if (!added && hasYo && it->second.word.find(static_cast<char>(kSmallYo)) == std::string::npos)
                it->second = std::move(*noun);
            break;
        }
    }
    return byPlural;
}

void sortAlphabetically(std::vector<Lemma>& lemmas) {
    std::vector<std::pair<std::string, Lemma>> keyed;
    keyed.reserve(lemmas.size());
    for (Lemma& lemma : lemmas)
        keyed.emplace_back(import::dictionaryOrderKey(lemma.word), std::move(lemma));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        lemmas[i] = std::move(keyed[i].second);
}

}  // namespace

LemmaSelection selectLemmas(std::string_view dicUtf8, std::size_t maxLemmas,
                            const std::function<bool(std::string_view word)>& preferred) {
    LemmaSelection result;
    WordList list = readWordList(dicUtf8, result);
    mergeYoSpellings(list.flagsByWord);

    std::vector<Lemma> candidates;
    for (auto& [plural, noun] : stemChangingNouns(list)) {
        list.flagsByWord.erase(plural);  // no lemma of its own
        candidates.push_back(std::move(noun));
        ++result.stemChangingNouns;
        --result.withoutFlags;
    }
    for (auto& [word, flags] : list.flagsByWord) {
        if (flags.empty()) {
            ++result.yoVariantsMerged;
            continue;
        }
        if (partOfSpeech(word, flags) == PartOfSpeech::Participle) {
            ++result.participles;
            continue;
        }
        candidates.push_back(Lemma{word, flags, {}, {}, {}});
    }
    sortAlphabetically(candidates);
    result.candidates = candidates.size();

    if (maxLemmas == kAllLemmas || candidates.size() <= maxLemmas) {
        result.lemmas = std::move(candidates);
        return result;
    }
    const auto kept = evenSample(candidates.size(), maxLemmas,
                                 [&](std::size_t i) { return preferred && preferred(candidates[i].word); });
    for (std::size_t i : kept)
        result.lemmas.push_back(std::move(candidates[i]));
    result.sampledOut = candidates.size() - kept.size();
    return result;
}

}  // namespace slovar::demodict
