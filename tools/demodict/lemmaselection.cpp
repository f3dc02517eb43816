#include "lemmaselection.h"

#include <algorithm>
#include <map>

#include "cp1251.h"
#include "partofspeech.h"
#include "russianalphabet.h"

namespace slovar::demodict {

namespace {

constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = 20;
constexpr unsigned char kCapitalA = 0xC0;
constexpr unsigned char kCapitalYa = 0xDF;
constexpr unsigned char kSmallHardSign = 0xFA;  // ъ
constexpr unsigned char kSmallYeru = 0xFB;      // ы
constexpr unsigned char kSmallSoftSign = 0xFC;  // ь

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

std::string withoutYo(std::string word) {
    std::replace(word.begin(), word.end(), static_cast<char>(kSmallYo), static_cast<char>(kSmallE));
    return word;
}

std::string mergeFlags(const std::string& a, const std::string& b) {
    std::string flags = a + b;
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return flags;
}

}  // namespace

LemmaSelection selectLemmas(std::string_view dicUtf8, std::size_t maxLemmas,
                            const std::function<bool(std::string_view word)>& preferred) {
    LemmaSelection result;
    std::map<std::string, std::string> flagsByWord;  // ordered, so the run is reproducible

    std::size_t pos = 0;
    bool first = true;
    while (pos < dicUtf8.size()) {
        std::size_t end = dicUtf8.find('\n', pos);
        if (end == std::string_view::npos)
            end = dicUtf8.size();
        std::string_view line = dicUtf8.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {  // the word count
            first = false;
            continue;
        }
        // Morphological fields after a blank or tab are not used.
        line = line.substr(0, line.find_first_of(" \t"));
        if (line.empty())
            continue;
        ++result.linesRead;

        const std::size_t slash = line.find('/');
        const std::string_view wordUtf8 = line.substr(0, slash);
        const std::string flags(slash == std::string_view::npos ? std::string_view() : line.substr(slash + 1));

        const auto word = cp1251::fromUtf8(wordUtf8);
        if (!word) {
            ++result.notInCodePage;
            continue;
        }
        if (looksLikeNameOrAbbreviation(*word)) {
            ++result.namesAndAbbreviations;
            continue;
        }
        if (flags.empty()) {
            ++result.withoutFlags;
            continue;
        }
        if (!hasLemmaShape(*word)) {
            ++result.otherShapes;
            continue;
        }
        const auto initial = static_cast<unsigned char>(word->front());
        if (initial == kSmallHardSign || initial == kSmallYeru || initial == kSmallSoftSign) {
            ++result.withoutAlphabetButton;
            continue;
        }
        auto [it, inserted] = flagsByWord.try_emplace(*word);
        if (!inserted)
            ++result.duplicatesMerged;
        it->second = mergeFlags(it->second, flags);
    }

    // Е spellings of words that the list also holds with Ё.
    for (auto& [word, flags] : flagsByWord) {
        if (word.find(static_cast<char>(kSmallYo)) == std::string::npos)
            continue;
        const auto plain = flagsByWord.find(withoutYo(word));
        if (plain == flagsByWord.end() || plain->second.empty())
            continue;
        flags = mergeFlags(flags, plain->second);
        plain->second.clear();  // marks it merged; erased below
    }
    std::vector<Lemma> candidates;
    for (auto& [word, flags] : flagsByWord) {
        if (flags.empty()) {
            ++result.yoVariantsMerged;
            continue;
        }
        if (partOfSpeech(word, flags) == PartOfSpeech::Participle) {
            ++result.participles;
            continue;
        }
        candidates.push_back(Lemma{word, flags});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Lemma& a, const Lemma& b) { return alphabeticalLess(a.word, b.word); });
    result.candidates = candidates.size();

    const std::size_t n = candidates.size();
    if (n <= maxLemmas) {
        result.lemmas = std::move(candidates);
    } else {
        std::vector<Lemma> first;
        std::vector<Lemma> others;
        for (Lemma& lemma : candidates)
            (preferred && preferred(lemma.word) ? first : others).push_back(std::move(lemma));
        // An even sample of count lemmas out of from, in its order.
        const auto sample = [&result](std::vector<Lemma>& from, std::size_t count) {
            for (std::size_t j = 0; j < count; ++j)
                result.lemmas.push_back(std::move(from[j * from.size() / count]));
        };
        result.lemmas.reserve(maxLemmas);
        const std::size_t preferredKept = std::min(first.size(), maxLemmas);
        sample(first, preferredKept);
        sample(others, maxLemmas - preferredKept);
        std::sort(result.lemmas.begin(), result.lemmas.end(),
                  [](const Lemma& a, const Lemma& b) { return alphabeticalLess(a.word, b.word); });
        result.sampledOut = n - maxLemmas;
    }
    return result;
}

}  // namespace slovar::demodict
