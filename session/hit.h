#pragma once
// What a search finds: an entry of one volume, and how it was found. A
// result list holds these and reads every text from the session on demand.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace slovar {

struct Hit {
    enum class Kind : std::uint8_t {
        Headword,  // the entry itself agrees with what was typed
        Lemma,     // the typed word is a form of this entry's headword
        Form,      // a form of this entry's headword fits the pattern
        Article,   // the entry's article holds the words searched for
    };
    std::uint32_t volume = 0;  // its place in the library, from 0
    std::uint32_t entry = 0;   // its entry number in that volume's index
    Kind kind = Kind::Headword;
    // Form and Lemma hits: the form, in SearchResult::texts; Article hits:
    // the snippet there. Unused for headword hits.
    std::uint32_t text = 0;
    bool operator==(const Hit&) const = default;
};

struct SearchResult {
    std::vector<Hit> hits;
    // Texts the hits name by number: forms (Windows-1251, as the crossword
    // index spells words) and snippets (UTF-8).
    std::vector<std::string> texts;
    // The full-text search: how many articles match in all, of which hits
    // lists the best.
    std::size_t matches = 0;

    std::uint32_t addText(std::string text) {
        texts.push_back(std::move(text));
        return static_cast<std::uint32_t>(texts.size() - 1);
    }
};

}  // namespace slovar
