#pragma once
// UTF-8 for the edges that speak it (the command line, file names, the
// sources slovar-import reads) and UTF-8 <-> UTF-16 (a page's text is UTF-16,
// as the viewer counts it). One decoder serves them all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytewords.h"

namespace slovar::utf {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// A byte that goes on a character begun before it (10xxxxxx).
constexpr bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The lead bytes of the two-byte characters, U+0080 to U+07FF (Cyrillic,
// Latin with accents); C0 and C1 would start overlong forms.
constexpr bool isTwoByteLead(unsigned char byte) { return byte >= 0xC2 && byte <= 0xDF; }

// Whether a valid two-byte character starts utf8 at pos: the quick path of a
// scanner whose text is mostly Cyrillic, before nextCodePoint.
inline bool twoByteCharacterAt(std::string_view utf8, std::size_t pos) {
    return isTwoByteLead(static_cast<unsigned char>(utf8[pos])) && pos + 1 < utf8.size() &&
           isContinuationByte(static_cast<unsigned char>(utf8[pos + 1]));
}

// The code point at utf8[pos]; pos is advanced past it. A byte that starts no
// valid character (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF) reads as U+FFFD and is passed over
// alone, so outside input never stops a walk. pos must be below size().
inline char32_t nextCodePoint(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0x80)
        return lead;
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (isTwoByteLead(lead)) {
        length = 1, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return kReplacementCharacter;
    }
    if (utf8.size() - pos < length)
        return kReplacementCharacter;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(utf8[pos + i]);
        if (!isContinuationByte(c))
            return kReplacementCharacter;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacementCharacter;
    pos += length;
    return cp;
}

// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value
// past U+10FFFF, which are not characters).
void appendUtf8(std::string& out, char32_t codePoint);

bool isValidUtf8(std::string_view bytes);

// A control character: C0 (tab, line feed and carriage return among them),
// DEL or C1. None of them is text a page or a terminal should be given as it is.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// In UTF-8, C0 and DEL are bytes of their own and C1 is written C2 80 ... C2 9F.
constexpr unsigned char kC1Lead = 0xC2;

// Whether a byte of UTF-8 may start a control character: a scanner's quick
// test before it asks controlCharacterAt.
constexpr bool mayStartControlCharacter(unsigned char byte) {
    return (byte < 0x80 && isControlCharacter(byte)) || byte == kC1Lead;
}

// The same of eight bytes at once (bytewords.h).
constexpr bool anyMayStartControlCharacter(std::uint64_t word) {
    return bytewords::anyBelow(word, 0x20) || bytewords::anyIs(word, 0x7F) || bytewords::anyIs(word, kC1Lead);
}

// The length of the control character that starts utf8 at pos (1 for C0 and
// DEL, 2 for C1), or 0 when none does. Inline: the importer's readers ask it
// of every byte of an article.
inline std::size_t controlCharacterAt(std::string_view utf8, std::size_t pos) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80)
        return isControlCharacter(byte) ? 1 : 0;
    if (byte != kC1Lead || pos + 1 == utf8.size())
        return 0;
    const auto next = static_cast<unsigned char>(utf8[pos + 1]);
    return next >= 0x80 && isControlCharacter(next) ? 2 : 0;
}

// Each byte that starts no valid character becomes U+FFFD; characters beyond
// the BMP become surrogate pairs.
std::u16string toUtf16(std::string_view utf8);

// A surrogate without its partner becomes "?".
std::string toUtf8(std::u16string_view utf16);

}  // namespace slovar::utf
