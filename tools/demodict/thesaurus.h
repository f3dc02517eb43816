#pragma once
// The related words a thesaurus gives for a word (synonyms, antonyms, similar
// and related terms), grouped by relation, in Windows-1251. Built from the
// cards the MyThes reader of slovar-import makes: a card per word, a body line
// per meaning that starts with its relation in parentheses or in italics.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/importer.h"

namespace slovar::demodict {

struct Relation {
    std::string label;               // plural, as an article prints it: "синонимы"
    std::vector<std::string> words;  // in the thesaurus's order, each once
};

class Thesaurus {
public:
    static Thesaurus fromSource(const import::Source& source);

    // The relations of a word in small letters; Е and Ё find each other.
    // nullptr when the thesaurus does not have the word.
    const std::vector<Relation>* find(std::string_view word) const;
    // Whether the word is one the thesaurus has or one of the related words
    // it gives for another (small letters; Е and Ё alike).
    bool mentions(std::string_view word) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::vector<Relation>> entries_;
    std::unordered_set<std::string> mentioned_;
};

// The lines an article closes with: a line for each relation, its label in
// italics, then its words ("синонимы: парта, верстак.").
std::vector<import::BodyLine> relationLines(const std::vector<Relation>& relations);

}  // namespace slovar::demodict
