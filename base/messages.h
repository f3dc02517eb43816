#pragma once
// The application's title and the rule for the text of an error box.

#include <string>
#include <string_view>

namespace slovar {

// The executable's file name without its folder, cut at its first full stop,
// with every letter after the first in lower case: "/opt/x/SLOVAR.EXE" -> "Slovar".
std::string applicationTitle(std::string_view executablePath);

// The message as the error box shows it: a full stop is appended when the
// last character sorts after "." in byte order ("File not found" ->
// "File not found.", "List index out of bounds (3)" unchanged).
std::string messageWithFullStop(std::string_view message);

// The text as a terminal may be given it: each control character (C0, DEL,
// C1) and each byte that starts no valid UTF-8 character is written as \xNN,
// a byte at a time ("a\x1b[2Jb" keeps the escape from clearing the screen;
// U+009B is "\xc2\x9b"). Anything else, Cyrillic included, is left as it is.
// For messages that show file names or words from a file.
std::string escapeControlCharacters(std::string_view text);

}  // namespace slovar
