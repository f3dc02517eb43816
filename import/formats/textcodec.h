#pragma once
// Text decoding shared by the readers: every text handed to the cards is
// valid UTF-8, and holds no control character (but a tab in an article).

#include <string>
#include <string_view>

#include "base/utf.h"

namespace slovar::import {

using utf::controlCharacterAt;
using utf::isValidUtf8;

// The bytes as UTF-8 when they are valid UTF-8, else read as Windows-1251.
std::string utf8OrCp1251(std::string_view bytes);

// Valid UTF-8: each byte that does not belong to a valid sequence becomes U+FFFD.
std::string sanitizeUtf8(std::string_view bytes);

// A text file in UTF-16 (LE or BE with a byte-order mark, or without one when
// its first character is ASCII), UTF-8 with or without a byte-order mark, or
// else in the 8-bit encoding named (Windows-1251 unless decodeNamed knows the
// name), as UTF-8 without a byte-order mark.
// True when the bytes start with a UTF-16 byte-order mark, or look like
// UTF-16 without one (an ASCII character beside a zero byte).
bool looksLikeUtf16(std::string_view bytes);

std::string decodeUnicodeOr8Bit(std::string_view bytes, std::string_view eightBitEncoding = "CP1251");

// Bytes in the named encoding ("UTF-8", "KOI8-R", "ISO8859-5", "CP1251", ...)
// as UTF-8; false when the encoding is not known.
bool decodeNamed(std::string_view bytes, std::string_view encoding, std::string& utf8);

using utf::appendUtf8;

// The UTF-8 text with each control character (C0, tab, CR and LF among them,
// DEL and C1) a space; bytes that start no character are left as they are.
std::string controlsAsSpaces(std::string_view utf8);

// Text that stays on one line (a headword, a dictionary's name):
// controlsAsSpaces, without white space at its ends.
std::string oneLineText(std::string_view utf8);

}  // namespace slovar::import
