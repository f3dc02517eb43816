#pragma once
// How the full-text index lays out its Xapian database; shared by the writer
// and the searcher, private to this library.
//
// - Document k + 1 is entry k's article, so a hit names its entry without
//   reading anything, and the clue filter decides on the document number.
// - Its terms are the stems of its words (wordsplitter.h, russianstemmer.h's
//   term()) and their lemma terms (kLemmaPrefix and the crossword form of
//   each headword of which the word is a form, lemmaterms.h; left out for a
//   lemma whose forms all have one stem, which the stem term finds), each as
//   often as it occurs, with no positions and no term lists: that keeps the
//   index small and quick to write. The heading's terms count
//   kHeadingWeight times more, so a word's own article ranks first.
// - The terms of its lead stand once more behind kLeadPrefix: the first
//   kLeadWords words of its first line that holds words besides the heading
//   and is not a list of the headword's forms (at least one word in
//   kParadigmShare a form of it, as the line of a word's paradigm), with
//   every lemma term: the line that says what the word means, in an
//   explanatory dictionary its first sense, in a thesaurus its synonyms.
//   The clue search ranks the articles that define a word by the clue
//   above those that only mention it.
// - The documents hold no data: the articles' texts (encodeText) are kept
//   beside the database (articlestore.h); they make the snippets and decide
//   phrases and exact forms, which the terms cannot.
// - The metadata kFormatKey holds kFormatVersion; kSourceKey what the index
//   was built from (see indexlocation.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

inline constexpr unsigned kHeadingWeight = 5;
// Starts a lemma term; a stem term starts with a small letter, a digit or
// RussianStemmer::kUtf8Term, never with a capital.
inline constexpr char kLemmaPrefix = 'L';
inline constexpr char kLeadPrefix = 'D';
inline constexpr std::size_t kLeadWords = 32;
inline constexpr std::size_t kParadigmShare = 3;

inline constexpr const char* kFormatKey = "slovar.fulltext.format";
inline constexpr const char* kFormatVersion = "3";
inline constexpr const char* kSourceKey = "slovar.fulltext.source";

inline std::uint32_t documentOf(std::uint32_t entry) { return entry + 1; }
inline std::uint32_t entryOf(std::uint32_t document) { return document - 1; }

// The article's text as stored: line breaks as one LF, and one byte a
// character (Windows-1251, behind a tag byte) when the code page holds every
// character, which it does for nearly every Russian article; UTF-8 otherwise.
std::string encodeText(std::u16string_view text);
std::u16string decodeText(std::string_view stored);

// A phrase (folded words, wordsplitter.h) looked for in stored texts as they
// are: a Windows-1251 text is walked in place, a byte a letter, without
// decoding or allocating, since a phrase of common words is looked for in
// tens of thousands of texts; a UTF-8 text is decoded and split as usual.
class StoredPhrase {
public:
    explicit StoredPhrase(const std::vector<std::string>& words);
    // Whether the words stand one right after another, in order.
    bool isIn(std::string_view stored) const;

private:
    const std::vector<std::string>& words_;
    std::vector<std::string> windows1251_;  // the words as the code page spells them
    bool encodable_ = true;                 // whether it can spell every one
    mutable std::string word_;              // the word being read
};

}  // namespace slovar::fulltext
