#pragma once
// How the full-text index lays out its Xapian database; shared by the writer
// and the searcher, private to this library.
//
// - Document k + 1 is entry k's article, so a hit names its entry without
//   reading anything, and the clue filter decides on the document number.
// - Its terms are the stems of its words (wordsplitter.h, russianstemmer.h's
//   term()),
//   each as often as it occurs, with no positions and no term lists: that
//   keeps the index small and quick to write. The heading's stems count
//   kHeadingWeight times more, so a word's own article ranks high; and
//   the heading's folded words, exactly, make one more term (headingTerm),
//   so the article whose heading is the very word asked for ranks first.
// - The documents hold no data: the articles' texts (encodeText) are kept
//   beside the database (articlestore.h); they make the snippets and decide
//   phrases and exact forms, which the terms cannot.
// - The metadata kFormatKey holds kFormatVersion; kSourceKey what the index
//   was built from (see indexlocation.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

inline constexpr unsigned kHeadingWeight = 5;

inline constexpr const char* kFormatKey = "slovar.fulltext.format";
inline constexpr const char* kFormatVersion = "3";
inline constexpr const char* kSourceKey = "slovar.fulltext.source";

// The term of a heading made of these folded words (wordsplitter.h): a tag
// no stem starts with (russianstemmer.h), then the words with a space
// between them. Empty for no words, or when it is longer than Xapian's
// terms can be.
std::string headingTerm(const std::vector<std::string>& foldedWords);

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
