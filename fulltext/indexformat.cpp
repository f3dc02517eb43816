#include "fulltext/indexformat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/cp1251.h"
#include "base/utf.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {
namespace {

constexpr char kWindows1251Tag = 'W';
constexpr char kUtf8Tag = 'U';

// The folded byte of each Windows-1251 byte, as wordsplitter.h folds its
// character; 0 for a byte that is no part of a word. The code page has no
// combining marks, and folding keeps every letter inside it.
struct Windows1251Fold {
    unsigned char folded[256] = {};
    Windows1251Fold() {
        for (int b = 0; b < 256; ++b) {
            const char16_t f = foldedUnit(static_cast<char16_t>(cp1251::toUnicode(static_cast<unsigned char>(b))));
            if (f > 1)
                folded[b] = cp1251::fromUnicode(f).value_or(0);
        }
    }
};

const Windows1251Fold& windows1251Fold() {
    static const Windows1251Fold table;
    return table;
}

// Reads the next word of a Windows-1251 text from at, folded, into word;
// false at the text's end. Words too long to be indexed are passed over,
// as forEachWord passes them over.
bool nextWord(std::string_view text, std::size_t& at, std::string& word) {
    const unsigned char* fold = windows1251Fold().folded;
    while (true) {
        while (at < text.size() && fold[static_cast<unsigned char>(text[at])] == 0)
            ++at;
        if (at == text.size())
            return false;
        word.clear();
        for (; at < text.size(); ++at) {
            const unsigned char f = fold[static_cast<unsigned char>(text[at])];
            if (f == 0)
                break;
            word.push_back(static_cast<char>(f));
        }
        if (word.size() <= kMaxWordLength)
            return true;
    }
}

// A folded word holds letters and digits only, so no stem starts with it
// (nor with RussianStemmer::kUtf8Term, which is 1).
constexpr char kHeadingTag = '\x02';
// Xapian's glass backend takes terms of at most 245 bytes.
constexpr std::size_t kTermBytesAtMost = 245;

}  // namespace

std::string headingTerm(const std::vector<std::string>& foldedWords) {
    std::string term(1, kHeadingTag);
    for (const std::string& word : foldedWords)
        term.append(term.size() > 1 ? " " : "").append(word);
    return term.size() > 1 && term.size() <= kTermBytesAtMost ? term : std::string();
}

StoredPhrase::StoredPhrase(const std::vector<std::string>& words) : words_(words) {
    for (const std::string& word : words) {
        std::optional<std::string> spelt = cp1251::fromUtf8(word);
        encodable_ = encodable_ && spelt.has_value();
        windows1251_.push_back(spelt.value_or(std::string()));
    }
}

bool StoredPhrase::isIn(std::string_view stored) const {
    if (words_.empty())
        return true;
    if (stored.empty())
        return false;
    if (stored.front() != kWindows1251Tag) {
        std::vector<std::string> forms;
        forEachWord(decodeText(stored), [&](const Word& word) { forms.emplace_back(word.folded); });
        return std::search(forms.begin(), forms.end(), words_.begin(), words_.end()) != forms.end();
    }
    if (!encodable_)
        return false;
    const std::string_view text = stored.substr(1);
    std::string next;
    for (std::size_t at = 0; nextWord(text, at, word_);) {
        if (word_ != windows1251_.front())
            continue;
        std::size_t after = at;
        std::size_t k = 1;
        while (k < windows1251_.size() && nextWord(text, after, next) && next == windows1251_[k])
            ++k;
        if (k == windows1251_.size())
            return true;
    }
    return false;
}

namespace {

// The Windows-1251 byte of every UTF-16 unit, made once: an article is
// encoded a character at a time, and a table lookup beats the code page's
// search of its upper half (dashes, quotes) for each one.
struct Windows1251Encoding {
    static constexpr std::int16_t kNone = -1;
    std::array<std::int16_t, 0x10000> byteOf;
    Windows1251Encoding() {
        for (std::size_t c = 0; c < byteOf.size(); ++c) {
            const auto byte = cp1251::fromUnicode(static_cast<char32_t>(c));
            byteOf[c] = byte ? static_cast<std::int16_t>(*byte) : kNone;
        }
    }
};

const Windows1251Encoding& windows1251Encoding() {
    static const auto table = std::make_unique<Windows1251Encoding>();
    return *table;
}

}  // namespace

std::string encodeText(std::u16string_view text) {
    const Windows1251Encoding& encoding = windows1251Encoding();
    std::string stored(text.size() + 1, '\0');
    stored[0] = kWindows1251Tag;
    std::size_t out = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;  // the LF that follows stands for the pair
            c = u'\n';
        }
        const std::int16_t byte = encoding.byteOf[c];
        if (byte == Windows1251Encoding::kNone) {
            std::u16string lines;
            lines.reserve(text.size());
            for (std::size_t k = 0; k < text.size(); ++k) {
                if (text[k] == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n')
                    continue;
                lines.push_back(text[k] == u'\r' ? u'\n' : text[k]);
            }
            return kUtf8Tag + utf::toUtf8(lines);
        }
        stored[out++] = static_cast<char>(byte);
    }
    stored.resize(out);
    return stored;
}

std::u16string decodeText(std::string_view stored) {
    if (stored.empty())
        return {};
    const std::string_view body = stored.substr(1);
    if (stored.front() == kUtf8Tag)
        return utf::toUtf16(body);
    return cp1251::toUtf16(body);
}

}  // namespace slovar::fulltext
