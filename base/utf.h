#pragma once
// UTF-8 <-> UTF-16 for the edges that speak UTF-8 (the command line, file
// names): a page's text is UTF-16, as the viewer counts it.

#include <string>
#include <string_view>

namespace slovar::utf {

// Where the bytes are not valid UTF-8 (a stray or missing continuation byte,
// an overlong form, a surrogate, a code point past U+10FFFF), each byte that
// starts no valid character becomes U+FFFD; characters beyond the BMP become
// surrogate pairs.
std::u16string toUtf16(std::string_view utf8);

// A surrogate without its partner becomes "?".
std::string toUtf8(std::u16string_view utf16);

}  // namespace slovar::utf
