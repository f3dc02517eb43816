#pragma once
// The Russian Snowball stemmer (Xapian's), with the stems of recent words
// kept: a dictionary repeats its words ("Формы:", the part of speech, the
// common words of its definitions), and a lookup costs far less than a
// stemming. The keeping is a fixed table of slots, a word's slot chosen by
// its hash and taken over by the next word of that hash, so it never grows
// and costs no allocation once its strings have their room. One per writer
// or searcher; not shared between threads.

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
    // slots: how many recent words are kept, a power of two. A writer keeps
    // kSlots; a searcher, which stems a query's few words, needs few, and a
    // table it does not fill only costs it time to make.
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

    struct Slot {
        std::string word;
        std::string term;
        bool used = false;
    };
    std::unique_ptr<Xapian::Stem> stemmer_;
    std::vector<Slot> slots_;
    std::string word_;  // the word being stemmed, in a string of its own
    std::string stem_;
};

}  // namespace slovar::fulltext
