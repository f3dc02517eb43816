/*
 * Loads the affix lists and the paradigm numbers, then uses them to cut a stem from a word and to
 * spell a lexeme from a stem. The paradigms lie in one flat array, numbers_, and starts_ marks
 * their bounds with one extra entry for the end. The numbers are checked against the affix and tag
 * counts at load, so stemOf and spell can index the lists directly.
 */
#include "import/lexicon/paradigms.h"

#include "base/cp1251.h"
#include "import/lexicon/jsonvalue.h"
#include "import/lexicon/lexiconerror.h"
#include "import/lexicon/lexiconfiles.h"

namespace slovar::lexicon {

namespace {

constexpr std::size_t kBlocks = 3;  // suffixes, tags, prefixes

// The low byte comes first: bytes 0x34 0x12 give 0x34 | 0x12 << 8 = 0x1234. Going through unsigned
// char keeps a byte above 0x7F from being sign-extended. The caller makes sure that at + 1 is
// within bytes.
std::uint16_t readU16(std::string_view bytes, std::size_t at) {
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::uint16_t>(low | high << 8);
}

}  // namespace

Paradigms::Paradigms(const std::filesystem::path& folder, const std::vector<std::string>& prefixes,
                     std::size_t tagCount) {
    for (const std::string& prefix : prefixes) {
        const auto cp1251 = cp1251::fromUtf8(prefix);
        if (!cp1251)
            throw LexiconError(folder / kMetaFile, "a paradigm prefix is not Russian text");
        prefixes_.push_back({*cp1251, prefix});
    }
    // Prefixes and suffixes must be in place before the paradigms are read, because checkParadigm
    // takes its limits from their sizes.
    readSuffixes(folder / kSuffixesFile);
    readParadigms(folder / kParadigmsFile, tagCount);
}

void Paradigms::readSuffixes(const std::filesystem::path& file) {
    const JsonValue list = JsonValue::parse(readLexiconFile(file), file);
    if (!list.asArray())
        throw LexiconError(file, "not a list of suffixes");
    for (const JsonValue& item : *list.asArray()) {
        const std::string* suffix = item.asString();
        const auto cp1251 = suffix ? cp1251::fromUtf8(*suffix) : std::nullopt;
        if (!cp1251)
            throw LexiconError(file, "suffix " + std::to_string(suffixes_.size()) + " is not Russian text");
        suffixes_.push_back({*cp1251, *suffix});
    }
}

void Paradigms::readParadigms(const std::filesystem::path& file, std::size_t tagCount) {
    const std::string bytes = readLexiconFile(file);
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        throw LexiconError(file, "not a list of 16-bit numbers");
    const std::size_t count = readU16(bytes, 0);
    std::size_t at = 2;
    starts_.push_back(0);
    for (std::size_t p = 0; p < count; ++p) {
        if (at + 2 > bytes.size())
            throw LexiconError(file, "the file ends before paradigm " + std::to_string(p));
        const std::size_t length = readU16(bytes, at);
        at += 2;
        // A length of 6 is two forms: two suffix numbers, two tag numbers, two prefix numbers.
        // Zero is refused too, so each paradigm has a form 0, its lemma.
        if (length == 0 || length % kBlocks != 0 || at + 2 * length > bytes.size())
            throw LexiconError(file, "paradigm " + std::to_string(p) + " has a bad length");
        for (std::size_t i = 0; i < length; ++i, at += 2)
            numbers_.push_back(readU16(bytes, at));
        // Runs before the new end is added to starts_, so that starts_.size() - 1 is still this
        // paradigm's number in the error message.
        checkParadigm(starts_.back(), length / kBlocks, tagCount, file);
        starts_.push_back(numbers_.size());
    }
    if (at != bytes.size())
        throw LexiconError(file, "bytes follow the last paradigm");
}

void Paradigms::checkParadigm(std::size_t start, std::size_t forms, std::size_t tagCount,
                              const std::filesystem::path& file) const {
    const std::size_t limits[kBlocks] = {suffixes_.size(), tagCount, prefixes_.size()};
    const char* names[kBlocks] = {"suffix", "tag", "prefix"};
    for (std::size_t block = 0; block < kBlocks; ++block) {
        for (std::size_t form = 0; form < forms; ++form) {
            const std::uint16_t n = numbers_[start + block * forms + form];
            if (n >= limits[block])
                throw LexiconError(file, "paradigm " + std::to_string(starts_.size() - 1) + " names " + names[block] +
                                             " " + std::to_string(n) + ", which there is not");
        }
    }
}

std::uint16_t Paradigms::number(std::uint16_t paradigm, Block block, std::size_t form) const {
    // For a paradigm that starts at 10 and has 4 forms, the tag of form 2 is at 10 + 1 * 4 + 2 =
    // 16.
    return numbers_[starts_[paradigm] + block * formCount(paradigm) + form];
}

std::uint16_t Paradigms::tag(std::uint16_t paradigm, std::size_t form) const { return number(paradigm, kTags, form); }

std::optional<std::string_view> Paradigms::stemOf(std::string_view word, WordEntry entry) const {
    // formCount reads starts_ at the paradigm number, so that number has to be tested first.
    if (entry.paradigm >= size() || entry.form >= formCount(entry.paradigm))
        return std::nullopt;
    const std::string& prefix = prefixes_[number(entry.paradigm, kPrefixes, entry.form)].cp1251;
    const std::string& suffix = suffixes_[number(entry.paradigm, kSuffixes, entry.form)].cp1251;
    // The length test keeps prefix and suffix from overlapping: "пом" begins with "по" and ends
    // with "ом", yet 3 < 2 + 2, and the subtraction below would wrap around.
    if (word.size() < prefix.size() + suffix.size() || !word.starts_with(prefix) || !word.ends_with(suffix))
        return std::nullopt;
    return word.substr(prefix.size(), word.size() - prefix.size() - suffix.size());
}

void Paradigms::spell(std::uint16_t paradigm, std::string_view stem, Lexeme& lexeme) const {
    lexeme.clear(paradigm);
    for (std::size_t form = 0; form < formCount(paradigm); ++form) {
        lexeme.add(prefixes_[number(paradigm, kPrefixes, form)].utf8, stem,
                   suffixes_[number(paradigm, kSuffixes, form)].utf8, tag(paradigm, form));
    }
}

}  // namespace slovar::lexicon
