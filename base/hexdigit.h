#pragma once
// Hexadecimal digits, as RTF's \'hh, colour codes and character references
// write them.

namespace slovar {

// 0..15 for 0-9, a-f and A-F; -1 for any other character.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The small-letter digit of a value 0..15.
constexpr char hexDigit(int value) { return "0123456789abcdef"[value & 0xF]; }

}  // namespace slovar
