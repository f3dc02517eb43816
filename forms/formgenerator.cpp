/*
 * Joins a word list with its affix rules and answers which crossword forms a headword has.
 * fromText parses the rules, then stores each usable line's key, word and flags in one shared
 * string and sorts the lines by key. A query brings the headword to the same kind of key, finds
 * its lines by binary search and runs each through the affix rules, so the sort must be done
 * before any lookup.
 */
#include "forms/formgenerator.h"

#include <algorithm>
#include <cerrno>

#include "base/cp1251.h"
#include "base/russianletters.h"
#include "base/errors.h"
#include "forms/hunspelldata.h"
#include "base/readonlyfile.h"

namespace slovar::forms {

namespace {

std::string readWholeFile(const std::string& path) {
    ReadOnlyFile file(path);
    if (!file.isOpen())
        throw IoError::forOpen(file.openError(), path);
    std::string bytes;
    bytes.reserve(file.size());
    char buffer[1 << 16];
    // A read may return less than the buffer holds, so only a result of 0 ends the loop; the file
    // size above merely sets the reserve.
    for (;;) {
        const long n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw IoError::fromErrno(errno);
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace

FormGenerator FormGenerator::fromText(std::string_view affUtf8, std::string_view dicUtf8) {
    FormGenerator generator;
    generator.rules_ = AffixRules::parse(affUtf8);

    forEachWordListLine(dicUtf8, [&generator](std::string_view line) {
        // Morphological fields after a blank or tab are not used.
        line = line.substr(0, line.find_first_of(" \t"));
        const std::size_t slash = line.find('/');
        const auto word = cp1251::fromUtf8(line.substr(0, slash));
        if (!word || word->empty())
            return;
        std::string key = russian::crosswordForm(*word);
        // A word that leaves nothing in crossword form could not be looked up, so its line is
        // dropped.
        if (key.empty())
            return;
        // Without the npos test, slash + 1 would wrap to 0 and the word itself would be taken for
        // flags.
        const std::string_view flags = slash == std::string_view::npos ? std::string_view() : line.substr(slash + 1);
        generator.lines_.push_back(Line{generator.keep(key), generator.keep(*word), generator.keep(flags)});
    });
    // Lines with equal keys must be neighbours for equal_range and lemmaCount; the stable sort
    // also keeps them in word-list order.
    std::stable_sort(generator.lines_.begin(), generator.lines_.end(), [&generator](const Line& a, const Line& b) {
        return generator.text(a.key) < generator.text(b.key);
    });
    return generator;
}

FormGenerator FormGenerator::load(const HunspellFiles& files) {
    // Both texts are temporaries, which works because fromText copies what it keeps.
    return fromText(readWholeFile(files.aff), readWholeFile(files.dic));
}

std::optional<FormGenerator> FormGenerator::installed() {
    const auto files = HunspellFiles::installedRussian();
    if (!files)
        return std::nullopt;
    try {
        return load(*files);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

std::vector<std::string> FormGenerator::formsOfKey(const std::string& key) const {
    std::vector<std::string> forms;
    if (key.empty())
        return forms;
    // equal_range compares line with key and key with line, hence the two overloads.
    struct KeyLess {
        const FormGenerator& generator;
        bool operator()(const Line& line, const std::string& k) const { return generator.text(line.key) < k; }
        bool operator()(const std::string& k, const Line& line) const { return k < generator.text(line.key); }
    };
    const auto [begin, end] = std::equal_range(lines_.begin(), lines_.end(), key, KeyLess{*this});
    for (auto line = begin; line != end; ++line) {
        // The lemma is added here because the rules need not give it.
        forms.push_back(key);
        rules_.forEachForm(text(line->word), text(line->flags), [&](const std::string& form) {
            std::string cross = russian::crosswordForm(form);
            if (!cross.empty())
                forms.push_back(std::move(cross));
        });
    }
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

std::vector<std::string> FormGenerator::formsOf(std::string_view headwordCp1251) const {
    return formsOfKey(russian::crosswordForm(headwordCp1251));
}

std::vector<std::string> FormGenerator::formsOfUtf8(std::string_view headwordUtf8) const {
    const auto headword = cp1251::fromUtf8(headwordUtf8);
    return headword ? formsOf(*headword) : std::vector<std::string>();
}

std::size_t FormGenerator::lemmaCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The lines are sorted, so a new lemma starts wherever the key differs from the line
        // before.
        if (i == 0 || text(lines_[i].key) != text(lines_[i - 1].key))
            ++count;
    }
    return count;
}

void FormGenerator::forEachLine(const std::function<void(std::string_view word, std::string_view flags)>& f) const {
    for (const Line& line : lines_)
        f(text(line.word), text(line.flags));
}

// Offsets are kept rather than views, since text_ may move its bytes as it grows or when the
// generator is moved.
FormGenerator::Text FormGenerator::keep(std::string_view bytes) {
    const Text kept{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(bytes.size())};
    text_ += bytes;
    return kept;
}

}  // namespace slovar::forms
