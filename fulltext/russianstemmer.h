#pragma once
// The Russian Snowball stemmer (Xapian's), with the stems of the words met
// kept: a dictionary repeats its words ("Формы:", the part of speech, the
// common words of its definitions), and a lookup costs far less than a
// stemming. The words are kept in a hash table of fixed size, each word and
// its term in one slot of a cache line, so a lookup costs one trip to
// memory; a word whose few slots are taken takes over the first of them,
// so the table never grows. One per writer or searcher; not shared between
// threads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Xapian {
class Stem;
}

namespace slovar::fulltext {

class RussianStemmer {
public:
    // slots: how many words are kept, a power of two. A writer keeps
    // kSlots (4 MB); a searcher, which stems a query's few words, needs few,
    // and a table it does not fill only costs it time to make.
    explicit RussianStemmer(std::size_t slots = kSlots);
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer&) = delete;
    RussianStemmer& operator=(const RussianStemmer&) = delete;

    // The index term of a folded word (wordsplitter.h): its stem, one byte
    // a letter (Windows-1251) when the code page holds every letter of it,
    // else kUtf8Term and the stem in UTF-8. Nearly every Russian stem then
    // fits a string's own room of 15 bytes, so Xapian's many copies of a
    // term cost no allocation. Valid until the next call.
    const std::string& term(std::string_view folded);

    // Marks a term in UTF-8; a folded word holds only letters and digits,
    // so no Windows-1251 term starts with it.
    static constexpr char kUtf8Term = '\x01';

private:
    static constexpr std::size_t kSlots = 1 << 16;
    static constexpr std::size_t kWordBytes = 44;  // a word of 22 Cyrillic letters
    static constexpr std::size_t kTermBytes = 16;
    static constexpr std::size_t kProbes = 4;  // slots a word may take, from its own

    struct alignas(64) Slot {
        std::uint16_t tag = 0;  // from the word's hash; 0: empty
        std::uint8_t wordLength = 0;
        std::uint8_t termLength = 0;
        char word[kWordBytes];
        char term[kTermBytes];
    };
    void stem(std::string_view folded);

    std::unique_ptr<Xapian::Stem> stemmer_;
    std::vector<Slot> slots_;
    std::string word_;  // the word being stemmed, in a string of its own
    std::string stem_;
    std::string term_;  // the term returned
};

}  // namespace slovar::fulltext
