/*
 * Sorts a lemma into verb, participle, adjective or noun by its last bytes and its affix flags,
 * and gives the Russian name of the result. The tests run in a fixed order and the first that fits
 * decides; a noun is what remains. Endings are compared byte by byte with small Windows-1251
 * letters, so a word in UTF-8 or in capitals matches none of them and comes out a noun.
 */
#include "tools/demodict/partofspeech.h"

#include <algorithm>
#include <span>

namespace slovar::demodict {

namespace {

// Endings in Windows-1251.
constexpr std::string_view kVerbEndings[] = {
    "\xf2\xfc",          // ть
    "\xf2\xe8",          // ти
    "\xf7\xfc",          // чь
    "\xf2\xfc\xf1\xff",  // ться
    "\xf2\xe8\xf1\xfc",  // тись
    "\xf7\xfc\xf1\xff",  // чься
};
// These must be tried before the adjective endings, which would match them too: "ущий" also ends
// in "ий".
constexpr std::string_view kParticipleEndings[] = {
    "\xf3\xf9\xe8\xe9",  // ущий
    "\xfe\xf9\xe8\xe9",  // ющий
    "\xe0\xf9\xe8\xe9",  // ащий
    "\xff\xf9\xe8\xe9",  // ящий
    "\xe2\xf8\xe8\xe9",  // вший
    "\xe5\xec\xfb\xe9",  // емый
    "\xee\xec\xfb\xe9",  // омый
};
constexpr std::string_view kAdjectiveEndings[] = {
    "\xfb\xe9",  // ый
    "\xe8\xe9",  // ий
    "\xee\xe9",  // ой
};
constexpr std::string_view kReflexive = "\xf1\xff";  // ся

constexpr std::string_view kConjugationClasses = "BDLMPQRTUVWY";
constexpr char kAdjectiveDeclension = 'A';

bool endsWithAny(std::string_view word, std::span<const std::string_view> endings) {
    return std::any_of(endings.begin(), endings.end(), [word](std::string_view e) { return word.ends_with(e); });
}

}  // namespace

PartOfSpeech partOfSpeech(std::string_view word, std::string_view flags) {
    const bool conjugates = flags.find_first_of(kConjugationClasses) != std::string_view::npos;
    // The ending alone is not enough: "гость" ends in -ть, but without a conjugation class it goes
    // on to the tests below.
    if (conjugates && endsWithAny(word, kVerbEndings))
        return PartOfSpeech::Verb;
    if (flags.find(kAdjectiveDeclension) != std::string_view::npos) {
        // With -ся cut off, "делающийся" is tested as "делающий" and matches -ющий.
        std::string_view stem = word;
        if (stem.ends_with(kReflexive))
            stem.remove_suffix(kReflexive.size());
        if (endsWithAny(stem, kParticipleEndings))
            return PartOfSpeech::Participle;
        // This tests the whole word, not the stem, so a word in -ся that is no participle falls to
        // noun.
        if (endsWithAny(word, kAdjectiveEndings))
            return PartOfSpeech::Adjective;
    }
    return PartOfSpeech::Noun;
}

std::string_view partOfSpeechName(PartOfSpeech part) {
    switch (part) {
    case PartOfSpeech::Noun:
        return "\xf1\xf3\xf9\xe5\xf1\xf2\xe2\xe8\xf2\xe5\xeb\xfc\xed\xee\xe5";  // существительное
    case PartOfSpeech::Adjective:
        return "\xef\xf0\xe8\xeb\xe0\xe3\xe0\xf2\xe5\xeb\xfc\xed\xee\xe5";  // прилагательное
    case PartOfSpeech::Participle:
        return "\xef\xf0\xe8\xf7\xe0\xf1\xf2\xe8\xe5";  // причастие
    case PartOfSpeech::Verb:
        return "\xe3\xeb\xe0\xe3\xee\xeb";  // глагол
    }
    return {};
}

}  // namespace slovar::demodict
