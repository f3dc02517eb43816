#include "indexformat.h"

#include <algorithm>
#include <optional>

#include "cp1251.h"
#include "utf.h"
#include "wordsplitter.h"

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

}  // namespace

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

std::string encodeText(std::u16string_view text) {
    std::string stored;
    stored.reserve(text.size() + 1);
    stored.push_back(kWindows1251Tag);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;  // the LF that follows stands for the pair
            c = u'\n';
        }
        const auto byte = cp1251::fromUnicode(c);
        if (!byte) {
            std::u16string lines;
            lines.reserve(text.size());
            for (std::size_t k = 0; k < text.size(); ++k) {
                if (text[k] == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n')
                    continue;
                lines.push_back(text[k] == u'\r' ? u'\n' : text[k]);
            }
            return kUtf8Tag + utf::toUtf8(lines);
        }
        stored.push_back(static_cast<char>(*byte));
    }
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
