#include "indexformat.h"

#include "cp1251.h"
#include "utf.h"

namespace slovar::fulltext {
namespace {

constexpr char kWindows1251Tag = 'W';
constexpr char kUtf8Tag = 'U';

}  // namespace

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
    std::u16string text(body.size(), u'\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        text[i] = static_cast<char16_t>(cp1251::toUnicode(static_cast<unsigned char>(body[i])));
    return text;
}

}  // namespace slovar::fulltext
