#include "rtftext.h"

#include "cp1251.h"
#include "utf.h"

namespace slovar::import {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendByte(std::string& out, unsigned char byte) {
    if (byte == '\\' || byte == '{' || byte == '}') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte >= 0x80) {
        out += "\\'";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    } else if (byte == '\t') {
        out += "\\tab ";
    } else if (byte >= 0x20 && byte != 0x7F) {
        out += static_cast<char>(byte);
    }
}

// \uN takes a signed 16-bit number; characters beyond the BMP go as a
// surrogate pair.
void appendUnicode(std::string& out, char32_t cp) {
    auto unit = [&](unsigned u) {
        out += "\\u";
        out += std::to_string(u > 0x7FFF ? static_cast<int>(u) - 0x10000 : static_cast<int>(u));
        out += '?';
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + static_cast<unsigned>(cp >> 10));
        unit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
        unit(static_cast<unsigned>(cp));
    }
}

}  // namespace

std::size_t RtfText::appendUtf8(std::string& out, std::string_view utf8) {
    std::size_t escaped = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = utf::nextCodePoint(utf8, pos);
        if (cp < 0x80) {
            appendByte(out, static_cast<unsigned char>(cp));
        } else if (cp < 0xA0) {
            continue;  // C1 controls
        } else if (const auto byte = cp1251::fromUnicode(cp)) {
            appendByte(out, *byte);
        } else {
            appendUnicode(out, cp);
            ++escaped;
        }
    }
    return escaped;
}

void RtfText::appendCp1251(std::string& out, std::string_view bytes) {
    for (char c : bytes)
        appendByte(out, static_cast<unsigned char>(c));
}

}  // namespace slovar::import
