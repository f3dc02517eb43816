#pragma once
// Reads text/text.cd, text/cross.cd and text/page.cd under appDir into the index.

#include <functional>
#include <string>

#include "wordindex.h"

namespace slovar {

// appDir ends with '/'. advance is called after entry 10,000 and entry 20,000
// of each file are stored and after each file is closed (at most nine times).
// Throws IoError; an error stops the loading where it arose and what was stored
// before it stays.
void LoadWordIndex(const std::string& appDir, WordIndex& index,
                   const std::function<void()>& advance = {});

// The line splitting of one file's bytes: CR or CR LF end a line, a lone LF is
// text, the first 0x1A ends the file, no empty line after a final line end.
// Calls onLine for each line, with its zero-based number.
void splitIndexLines(std::string_view bytes,
                     const std::function<void(std::string_view line)>& onLine);

}  // namespace slovar
