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

}  // namespace slovar
