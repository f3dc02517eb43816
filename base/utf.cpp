/*
 * Writes and checks UTF-8 and converts between it and UTF-16. UTF-8 is decoded by nextCodePoint
 * and code points are encoded by appendUtf8; the conversions replace what is no character and go
 * on, while isValidUtf8 stops at the first bad byte. Nothing is kept between calls.
 */
#include "base/utf.h"

#include "base/bytewords.h"

namespace slovar::utf {
namespace {

// What a surrogate without its partner is written as, as Qt writes it.
constexpr char kLoneSurrogate = '?';

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so that U+FFFD gets its own three bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacementCharacter;  // not a character
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+0416 gives D0 96: its upper bits are 0x10, its low six 0x16.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        // ASCII eight bytes at a time.
        if (bytes.size() - pos >= 8 && !bytewords::anyAbove(bytewords::load(bytes.data() + pos), 0x7F)) {
            pos += 8;
            continue;
        }
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // A U+FFFD read from one byte is a byte that starts no character; the
        // character itself takes three.
        if (nextCodePoint(bytes, pos) == kReplacementCharacter && pos - start == 1)
            return false;
    }
    return true;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no character takes more UTF-16 units than it has UTF-8 bytes.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and low ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    const std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = utf16[i];
        // The test of i + 1 keeps a high surrogate at the very end from reading past the text; it
        // then counts as one without a partner.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out.push_back(kLoneSurrogate);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace slovar::utf
