#include "base/cp1251.h"

#include <array>

#include "base/utf.h"

namespace slovar::cp1251 {

namespace {

// Code points of the bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F in order and
// 0x00-0x7F are ASCII.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr unsigned char kFirstCyrillicByte = 0xC0;
constexpr char32_t kFirstCyrillicCapital = 0x0410;  // А
constexpr char32_t kLastCyrillicSmall = 0x044F;     // я

// Capital of a Cyrillic small letter, or 0 when the code point is none.
char32_t cyrillicCapital(char32_t c) {
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;  // а-я
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;  // ѐ-џ (ё ђ ѓ є ѕ і ї ј љ њ ћ ќ ў џ)
    if (c == 0x0491)
        return 0x0490;  // ґ
    return 0;
}

struct Tables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
};

const Tables& tables() {
    static const Tables t = [] {
        Tables built;
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            built.upper[b] = byte;
            built.lower[b] = byte;
            if (byte >= 'a' && byte <= 'z') {
                built.upper[b] = static_cast<unsigned char>(byte - 'a' + 'A');
            } else if (char32_t cap = cyrillicCapital(toUnicode(byte))) {
                if (auto capByte = fromUnicode(cap))
                    built.upper[b] = *capByte;
            }
        }
        for (int b = 0; b < 256; ++b) {
            if (built.upper[b] != b)
                built.lower[built.upper[b]] = static_cast<unsigned char>(b);
        }
        return built;
    }();
    return t;
}

}  // namespace

char32_t toUnicode(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte >= kFirstCyrillicByte)
        return kFirstCyrillicCapital + (byte - kFirstCyrillicByte);
    return kHighHalf[byte - 0x80];
}

std::optional<unsigned char> fromUnicode(char32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<unsigned char>(codePoint);
    if (codePoint >= kFirstCyrillicCapital && codePoint <= kLastCyrillicSmall)
        return static_cast<unsigned char>(kFirstCyrillicByte + (codePoint - kFirstCyrillicCapital));
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes)
        utf::appendUtf8(out, toUnicode(static_cast<unsigned char>(b)));
    return out;
}

void toUtf16(std::string_view bytes, char16_t* out) {
    static const auto table = [] {
        std::array<char16_t, 256> units{};
        for (int b = 0; b < 256; ++b)
            units[b] = static_cast<char16_t>(toUnicode(static_cast<unsigned char>(b)));
        return units;
    }();
    for (char b : bytes)
        *out++ = table[static_cast<unsigned char>(b)];
}

std::u16string toUtf16(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    toUtf16(bytes, text.data());
    return text;
}

std::optional<std::string> fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // U+FFFD, read for a byte that starts no character, is not in the code page either.
        auto byte = fromUnicode(utf::nextCodePoint(utf8, pos));
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

unsigned char upper(unsigned char byte) { return tables().upper[byte]; }

unsigned char lower(unsigned char byte) { return tables().lower[byte]; }

bool isLetter(unsigned char byte) { return upper(byte) != byte || lower(byte) != byte; }

std::string upperCase(std::string_view bytes) {
    std::string out(bytes);
    for (char& b : out)
        b = static_cast<char>(upper(static_cast<unsigned char>(b)));
    return out;
}

}  // namespace slovar::cp1251
