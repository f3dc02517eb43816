#pragma once
// The Windows-1251 text layer. Every text of the dictionary (index files, page
// numbers, what the user types) is held as Windows-1251 bytes; conversion to
// Unicode happens only at the edges (widgets, the command line, file names).

#include <optional>
#include <string>
#include <string_view>

namespace slovar::cp1251 {

// Unicode code point of one Windows-1251 byte. 0x98, undefined in the code
// page, maps to U+0098 (and back), so every byte has a code point.
char32_t toUnicode(unsigned char byte);

// The Windows-1251 byte of a code point, or nullopt when the code page has none.
std::optional<unsigned char> fromUnicode(char32_t codePoint);

// Windows-1251 bytes to UTF-8.
std::string toUtf8(std::string_view bytes);

// Windows-1251 bytes to UTF-16: one unit a byte, since the code page lies in
// the Basic Multilingual Plane. The second form writes bytes.size() units to out.
std::u16string toUtf16(std::string_view bytes);
void toUtf16(std::string_view bytes, char16_t* out);

// UTF-8 to Windows-1251 bytes; nullopt when the text is not valid UTF-8 or
// holds a character the code page cannot hold.
std::optional<std::string> fromUtf8(std::string_view utf8);

// Locale upper-casing of the code page: each Cyrillic small letter to its
// capital (ё->Ё and ђ ѓ є ѕ і ї ј љ њ ћ ќ ў џ ґ too), Latin a-z to A-Z,
// every other byte unchanged.
unsigned char upper(unsigned char byte);
std::string upperCase(std::string_view bytes);

// The reverse of upper: each capital that upper produces back to its small letter.
unsigned char lower(unsigned char byte);

// A letter (Latin, Russian or another Cyrillic one): a byte that has a case.
bool isLetter(unsigned char byte);

}  // namespace slovar::cp1251
