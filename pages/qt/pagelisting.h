#pragma once
// The page listing: the data folder's file names, taken once.

#include <string>
#include <vector>

#include "pages/paging.h"

namespace slovar {

// Every file of dataDir that is neither hidden (a name beginning with '.') nor
// a folder, names as the file system spells them (UTF-8), sorted ascending,
// ignoring case, in the collation of the user's locale. Throws IoError when
// the folder cannot be listed: a missing folder (or a file in its place)
// gives code 3 "Invalid filename", any other failure the code of its errno.
std::vector<std::string> listPages(const std::string& dataDir);

// The listing's order: <0, 0 or >0. Names equal but for case are ordered by
// their bytes, so two different names never compare equal.
int comparePageNames(const std::string& a, const std::string& b);

// Paging through a listing that listPages took, in its order.
inline const std::string& pageForward(const std::vector<std::string>& listing, const std::string& currentPageFile) {
    return pageForward(listing, currentPageFile, comparePageNames);
}
inline const std::string& pageBack(const std::vector<std::string>& listing, const std::string& currentPageFile) {
    return pageBack(listing, currentPageFile, comparePageNames);
}

}  // namespace slovar
