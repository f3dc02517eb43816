/*
 * Turns thesaurus cards into a table from a word to its relations, and prints those relations as
 * article lines. Each body line of a card is split into a label and a word list while still in
 * UTF-8; both are then converted to Windows-1251 and merged into the entry of the card's headword.
 * Entries, lookups and the set of mentioned words all go through the same folded key, so case and
 * the choice of Е or Ё make no difference to a search.
 */
#include "tools/demodict/thesaurus.h"

#include <algorithm>
#include <optional>

#include "base/cp1251.h"
#include "tools/demodict/russianalphabet.h"

namespace slovar::demodict {

namespace {

// Small letters with Ё folded into Е: the key both spellings share.
std::string lookupKey(std::string_view word) {
    std::string key(word);
    for (char& c : key)
        c = static_cast<char>(cp1251::lower(static_cast<unsigned char>(c)));
    // Lowering has to come first, because yoAsE replaces only the small ё.
    return yoAsE(key);
}

std::string_view trimmed(std::string_view text, std::string_view junk = " \t.;:") {
    const auto first = text.find_first_not_of(junk);
    if (first == std::string_view::npos)
        return {};
    // The last search cannot fail, since a character outside the junk has already been found.
    return text.substr(first, text.find_last_not_of(junk) - first + 1);
}

// The thesaurus names its relations in the singular; an article lists them.
std::string pluralLabel(std::string_view utf8) {
    static const std::pair<std::string_view, std::string_view> kPlurals[] = {
        {"синоним", "синонимы"},
        {"антоним", "антонимы"},
        {"сходный термин", "сходные слова"},
        {"связанный термин", "связанные слова"},
    };
    for (const auto& [singular, plural] : kPlurals)
        if (utf8 == singular)
            return std::string(plural);
    // A label missing from the table is kept as it stands.
    return std::string(utf8);
}

struct Meaning {
    std::string label;  // UTF-8
    std::string words;  // UTF-8, separated by commas or bars
};

// "(синоним)|США|Штаты" may reach us with its label in parentheses or as an
// italic first run; either way the rest is the list of words.
Meaning meaningOf(const import::BodyLine& line) {
    std::string text;
    for (const import::Run& run : line.runs)
        text += run.text;
    const std::string_view view = trimmed(text, " \t");
    if (!view.empty() && view.front() == '(') {
        const auto close = view.find(')');
        // For "(синоним)|США|Штаты" the label is "синоним" and the words are "|США|Штаты";
        // addWords drops the empty piece before the first bar. An unclosed parenthesis falls
        // through to the italic test.
        if (close != std::string_view::npos)
            return {std::string(trimmed(view.substr(1, close - 1))), std::string(view.substr(close + 1))};
    }
    if (!line.runs.empty() && line.runs.front().style.italic) {
        const std::string_view label = trimmed(line.runs.front().text, " \t.;:()");
        // The cut uses the run's full length, not the trimmed label's, because text holds the run
        // untrimmed.
        return {std::string(label), text.substr(line.runs.front().text.size())};
    }
    return {std::string(), text};
}

// Adds the list's words to the relation in order. self must already be a lookup key, as it is
// compared with the key of each word.
void addWords(Relation& relation, std::string_view list, std::string_view self) {
    std::size_t pos = 0;
    while (pos <= list.size()) {
        // Without a further separator the end is the list's length, so pos then becomes length + 1
        // and the loop stops after the last word.
        const std::size_t end = std::min(list.find_first_of(",|", pos), list.size());
        const std::optional<std::string> word = cp1251::fromUtf8(trimmed(list.substr(pos, end - pos), " \t.;:|"));
        pos = end + 1;
        if (!word || word->empty() || lookupKey(*word) == self)
            continue;
        // Repeats are matched by exact spelling, so forms that differ only in Е and Ё both stay.
        if (std::find(relation.words.begin(), relation.words.end(), *word) == relation.words.end())
            relation.words.push_back(*word);
    }
}

}  // namespace

Thesaurus Thesaurus::fromSource(const import::Source& source) {
    Thesaurus thesaurus;
    for (const import::Card& card : source.cards) {
        for (const import::Headword& headword : card.headwords) {
            const std::optional<std::string> word = cp1251::fromUtf8(headword.text);
            if (!word || word->empty())
                continue;
            const std::string key = lookupKey(*word);
            // Headwords with the same key share this entry, so a later card adds to the relations
            // of an earlier one.
            std::vector<Relation>& relations = thesaurus.entries_[key];
            for (const import::BodyLine& line : card.body) {
                const Meaning meaning = meaningOf(line);
                const std::optional<std::string> label = cp1251::fromUtf8(pluralLabel(meaning.label));
                if (!label)
                    continue;
                auto relation = std::find_if(relations.begin(), relations.end(),
                                             [&](const Relation& r) { return r.label == *label; });
                // The relation is made before its words are known; if all of them are skipped it
                // stays empty and is erased below.
                if (relation == relations.end())
                    relation = relations.insert(relations.end(), Relation{*label, {}});
                addWords(*relation, meaning.words, key);
            }
            std::erase_if(relations, [](const Relation& r) { return r.words.empty(); });
            if (relations.empty()) {
                // An entry left without relations is removed so that find returns nullptr for it.
                // The relations reference dangles from here on, hence the continue.
                thesaurus.entries_.erase(key);
                continue;
            }
            // Both the headword and its related words are recorded, so mentions can be true for a
            // word that find does not have.
            thesaurus.mentioned_.insert(key);
            for (const Relation& relation : relations)
                for (const std::string& related : relation.words)
                    thesaurus.mentioned_.insert(lookupKey(related));
        }
    }
    return thesaurus;
}

bool Thesaurus::mentions(std::string_view word) const { return mentioned_.count(lookupKey(word)) != 0; }

// The pointer leads into the table itself, so it must not outlive the Thesaurus.
const std::vector<Relation>* Thesaurus::find(std::string_view word) const {
    const auto found = entries_.find(lookupKey(word));
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<import::BodyLine> relationLines(const std::vector<Relation>& relations) {
    std::vector<import::BodyLine> lines;
    for (const Relation& relation : relations) {
        import::BodyLine line;
        line.indent = 1;
        import::Run label{cp1251::toUtf8(relation.label) + ":", {}};
        label.style.italic = true;
        line.runs.push_back(std::move(label));
        std::string words;
        // The first word brings the space that follows the label's colon, which keeps that space
        // out of the italic run.
        for (const std::string& word : relation.words)
            words += (words.empty() ? " " : ", ") + cp1251::toUtf8(word);
        line.runs.push_back({words + ".", {}});
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace slovar::demodict
