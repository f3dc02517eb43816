#pragma once
// The lemma terms of the full-text index: a word of an article, or of a
// query, stands for every headword of which it is a form, as the
// dictionary's word forms tell (each volume's forms file, or libhunspell
// where a volume has none: forms/volumeforms.h, as the lemma search asks
// them). So "зенитами" finds the articles that hold "зенит" or "зените",
// and "шёл" those that hold "идти", where the stems alone would not.
//
// The writer and the searcher ask the same forms: those of every volume of
// the dictionary, so a word's terms do not depend on the volume whose
// article holds it. For use on one thread.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace slovar::forms {
class VolumeForms;
}

namespace slovar::fulltext {

class LemmaTerms {
public:
    // The forms of every volume of the dictionary; they outlive this object.
    explicit LemmaTerms(std::vector<const forms::VolumeForms*> volumes);

    // The terms of a folded word (wordsplitter.h): kLemmaPrefix and the
    // crossword form of each of its lemmas, sorted, each once; none for a
    // word that the forms do not know, that holds a digit or that
    // Windows-1251 cannot spell. Valid until the next call.
    const std::vector<std::string>& of(std::string_view folded);

    // Whether the index may do without a lemma term (one of of()'s) for an
    // article's word: every form of the lemma that the forms files list has
    // one stem, so the word's stem term finds whichever of them a query
    // holds. Where a volume's lemmas come from libhunspell, which does not
    // list a lemma's forms, every lemma keeps its terms. The forms are
    // read and stemmed on the first call (0.7 s of processor time for the
    // demo's million forms).
    bool stemFindsEveryForm(std::string_view term);
    // Reads and stems those forms now, as the first stemFindsEveryForm
    // would; false when cancel is set meanwhile (nothing is kept then).
    bool readForms(const std::atomic<bool>& cancel);

private:
    // Words asked for again and again (the common words of the articles)
    // are answered from here; the table is emptied when it is full.
    static constexpr std::size_t kCachedWords = std::size_t{1} << 16;

    void lookUp(std::string_view folded);
    bool findRegularLemmas(const std::atomic<bool>* cancel);

    std::vector<const forms::VolumeForms*> volumes_;
    std::unordered_map<std::string, std::string> cache_;  // word -> its terms, each ended by '\0'
    std::vector<std::string> terms_;                      // the terms returned
    std::string joined_;
    std::optional<std::unordered_set<std::string>> regular_;  // lemmas whose forms have one stem
};

}  // namespace slovar::fulltext
