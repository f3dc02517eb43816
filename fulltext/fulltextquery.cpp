/*
 * Reads the query once from left to right into words and phrases, wanted or excluded. parseQuery
 * finds where each part begins and ends, wordsOf splits and folds it, and Gathered files it while
 * counting its words against one shared limit. Reading stops when that limit is reached, so later
 * text has no effect, not even a word that is too long.
 */
#include "fulltext/fulltextquery.h"

#include <algorithm>
#include <unordered_set>

#include "base/utf.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {
namespace {

// Opening and closing quotes are not told apart: any of these ends a phrase begun by any other.
bool isQuote(char16_t c) {
    return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u201E' || c == u'\u00AB' || c == u'\u00BB';
}

// A letter or a digit: what a word starts with.
bool isLetter(char16_t c) { return foldedUnit(c) > 1; }
// A letter, a digit or a mark: what a word goes on with.
bool isWordUnit(char16_t c) { return foldedUnit(c) != 0; }

// The first few folded words of text, as forEachWord finds them; tooLong is
// set when one of them is too long to be in any article.
std::vector<std::string> wordsOf(std::u16string_view text, bool& tooLong, std::size_t few = kMaxQueryWords) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size() && words.size() < few) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t letters = 0;
        // Marks lengthen the run but not the count, so a word of kMaxWordLength letters plus a
        // stress mark still fits.
        for (; end < text.size() && isWordUnit(text[end]); ++end)
            letters += isLetter(text[end]) ? 1 : 0;
        if (letters > kMaxWordLength)
            tooLong = true;
        else
            words.push_back(foldedWord(text.substr(i, end - i)));
        i = end;
    }
    return words;
}

// The query as its parts are read, up to kMaxQueryWords words.
class Gathered {
public:
    bool full() const { return kept_ == kMaxQueryWords; }
    std::size_t room() const { return kMaxQueryWords - kept_; }

    void addWords(std::vector<std::string>& words, bool excluded) {
        std::vector<std::string>& to = excluded ? query_.excludedWords : query_.words;
        // Fullness is tested first, so a word is recorded as seen only when it is kept. "дом -дом
        // дом" keeps one wanted and one excluded word, and counts two.
        for (std::string& word : words)
            if (!full() && seen_[excluded].insert(word).second) {
                to.push_back(std::move(word));
                ++kept_;
            }
    }
    void addPhrase(std::vector<std::string>& phrase, bool excluded) {
        // The cut keeps kept_ from passing kMaxQueryWords; beyond it full() would turn false again
        // and room() would wrap around. Repeated words stay and each counts.
        phrase.resize(std::min(phrase.size(), room()));
        if (phrase.empty())
            return;
        kept_ += phrase.size();
        (excluded ? query_.excludedPhrases : query_.phrases).push_back(std::move(phrase));
    }
    void unmatchable() { query_.unmatchable = true; }
    FullTextQuery take() { return std::move(query_); }

private:
    FullTextQuery query_;
    std::unordered_set<std::string> seen_[2];  // words asked for; excluded
    std::size_t kept_ = 0;
};

}  // namespace

FullTextQuery parseQuery(std::string_view queryUtf8) {
    Gathered query;
    const std::u16string text = utf::toUtf16(queryUtf8);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && !query.full()) {
        const char16_t c = text[i];
        bool excluded = false;
        std::size_t at = i;
        // In "a -b" the minus excludes b; in "a-b" it follows a word unit and merely separates two
        // wanted words.
        if (c == u'-' && (i == 0 || !isWordUnit(text[i - 1])) && i + 1 < n &&
            (isLetter(text[i + 1]) || isQuote(text[i + 1]))) {
            excluded = true;
            at = i + 1;
        }
        if (isQuote(text[at])) {
            std::size_t end = at + 1;
            while (end < n && !isQuote(text[end]))
                ++end;
            bool tooLong = false;
            std::vector<std::string> phrase =
                wordsOf(std::u16string_view(text).substr(at + 1, end - at - 1), tooLong, query.room());
            if (!excluded && tooLong)
                query.unmatchable();
            // An excluded phrase with a too long word is dropped whole: its remaining words alone
            // would exclude articles that do not hold the phrase.
            if (!(excluded && tooLong))
                query.addPhrase(phrase, excluded);
            // Steps past the closing quote, which would otherwise open another phrase.
            i = end < n ? end + 1 : n;
            continue;
        }
        if (isLetter(text[at])) {
            std::size_t end = at;
            while (end < n && isWordUnit(text[end]))
                ++end;
            bool tooLong = false;
            std::vector<std::string> words = wordsOf(std::u16string_view(text).substr(at, end - at), tooLong);
            if (!tooLong)
                query.addWords(words, excluded);
            else if (!excluded)
                query.unmatchable();
            i = end;
            continue;
        }
        ++i;
    }
    return query.take();
}

}  // namespace slovar::fulltext
