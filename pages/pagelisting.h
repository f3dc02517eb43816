#pragma once
// The page listing (FileListBox1): the data folder's file names, taken once.

#include <string>
#include <vector>

namespace slovar {

// Every file of dataDir that is neither hidden (a name beginning with '.') nor
// a folder, names as the file system spells them (UTF-8), sorted ascending,
// ignoring case, in the collation of the user's locale. Throws IoError when
// the folder cannot be listed (a missing folder gives "Invalid filename").
std::vector<std::string> listPages(const std::string& dataDir);

}  // namespace slovar
