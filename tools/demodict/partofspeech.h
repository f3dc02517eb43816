#pragma once
// The part of speech of a lemma, told from its ending and the affix classes
// the word list gives it. The hunspell list carries no grammar tags, so this
// is a heuristic:
//  - verb: ends in -ть, -ти, -чь (or -ться, -тись, -чься) and carries a
//    conjugation class (B D L M P Q R T U V W Y);
//  - participle: ends in -ущий, -ющий, -ащий, -ящий, -вший, -емый, -омый
//    (also with -ся) and carries the adjective declension class A;
//  - adjective: ends in -ый, -ий, -ой and carries the class A;
//  - noun: every other lemma.

#include <string_view>

namespace slovar::demodict {

enum class PartOfSpeech { Noun, Adjective, Participle, Verb };

PartOfSpeech partOfSpeech(std::string_view word, std::string_view flags);

// Its Russian name, Windows-1251 ("существительное", ...).
std::string_view partOfSpeechName(PartOfSpeech part);

}  // namespace slovar::demodict
