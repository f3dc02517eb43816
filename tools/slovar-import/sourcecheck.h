#pragma once
// The first check on the file the user named, before anything opens it.

#include <string>

namespace slovar::import {

// Throws ImportError naming the file when path does not name a regular file
// that can be opened for reading: a missing file, a folder, a named pipe or a
// device (which could block or never end) is refused at once.
void checkSourceFile(const std::string& path);

}  // namespace slovar::import
