#pragma once
// A volume's forms file (text/forms.dat), opened on first use: making the
// object reads nothing, so a dictionary opens as fast without it. The first
// query opens the file and checks its header, its size and that it was made
// for the volume's word index (formsreader.h); each section of the file is
// read and checked when a query first needs it. A file that is not there
// answers nothing; a damaged or unreadable one, or one made for another
// index, answers nothing either from then on, and says what is wrong in
// problem(). For use on one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/formsreader.h"
#include "index/loadwordindex.h"
#include "index/wordindex.h"

namespace slovar::forms {

class FormsFile {
public:
    enum class State {
        NotOpened,  // no query yet
        Absent,     // no such file
        Ready,
        Unusable,  // damaged, unreadable or another index's: problem() says why
    };

    // index: the word index of the file's volume, which outlives this
    // object. With IndexStorage::Map the file is mapped; with Copy (for a
    // program that runs for hours while the file may be rewritten in place,
    // which a mapping would not survive) each section is read into memory
    // when it is first used.
    FormsFile(std::string path, const WordIndex& index, IndexStorage storage = IndexStorage::Copy);
    ~FormsFile();
    FormsFile(FormsFile&&) noexcept;
    FormsFile& operator=(FormsFile&&) noexcept;

    // The forms file of a dictionary folder that ends with '/'.
    static std::string pathIn(const std::string& folder);

    const std::string& path() const;
    // The state, after opening the file if no query has yet.
    State state() const;
    // Why the file is unusable, naming it; empty otherwise.
    const std::string& problem() const;

    // The entries of which a typed word (Windows-1251) is a form: the word is
    // compared in its crossword form, so case, Е/Ё and hyphens do not count.
    // Ascending.
    std::vector<std::uint32_t> lemmasOf(std::string_view typedCp1251) const;

    // Every form with as many letters as the pattern (Windows-1251, '+' for a
    // letter not known yet; upper-cased, Ё read as Е) that agrees with it
    // wherever it holds no '+': hit(entry, form) in entry order, an entry's
    // forms in alphabetical order, each pair once.
    void matchingForms(std::string_view patternCp1251, const FormHit& hit) const;

    // Size of the file and its (form, entry) pairs; 0 unless Ready.
    std::size_t fileBytes() const;
    std::uint32_t pairCount() const;

private:
    struct Opened;
    const FormsReader* reader() const;
    void open() const;
    void giveUp(const std::string& why) const;

    std::unique_ptr<Opened> opened_;
};

}  // namespace slovar::forms
