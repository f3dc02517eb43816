#pragma once
// OpenCorpora's parts of speech, named as its tags name them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace slovar::lexicon {

enum class PartOfSpeech : std::uint8_t {
    None,  // a tag without one
    Noun,  // NOUN
    Adjf,  // ADJF, full adjective
    Adjs,  // ADJS, short adjective
    Comp,  // COMP, comparative
    Verb,  // VERB, personal form
    Infn,  // INFN, infinitive
    Prtf,  // PRTF, full participle
    Prts,  // PRTS, short participle
    Grnd,  // GRND, gerund
    Numr,  // NUMR, numeral
    Advb,  // ADVB, adverb
    Npro,  // NPRO, pronoun
    Pred,  // PRED, predicative
    Prep,  // PREP, preposition
    Conj,  // CONJ, conjunction
    Prcl,  // PRCL, particle
    Intj,  // INTJ, interjection
};

// "NOUN", "ADJF", ...; "" for None.
std::string_view partOfSpeechName(PartOfSpeech part);
// The part of speech a grammeme names, or nullopt for any other grammeme.
std::optional<PartOfSpeech> partOfSpeechNamed(std::string_view name);

}  // namespace slovar::lexicon
