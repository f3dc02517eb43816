#pragma once
// Paging through the page listing.

#include <string>
#include <vector>

namespace slovar {

// The name to load for paging forward (+1) or back (-1) from currentPageFile.
// The position of currentPageFile is the last listed name equal to it, with
// case; when it is not listed, paging starts where its name would sort.
// Throws ListIndexError on an empty listing.
const std::string& pageForward(const std::vector<std::string>& listing,
                               const std::string& currentPageFile);
const std::string& pageBack(const std::vector<std::string>& listing,
                            const std::string& currentPageFile);

}  // namespace slovar
