#pragma once
// Paging through the page listing.

#include <string>
#include <vector>

namespace slovar {

// The name to load for paging forward (+1) or back (-1) from currentPageFile.
// The position of currentPageFile is the last listed name equal to it, with
// case; when it is not listed, paging starts where its name would sort
// (comparePageNames): forward goes to the first name sorting after it, back to
// the last name before it. Forward from the last name and back from the first
// give that name again. On an empty listing throws ListIndexError for the
// position the clamps give: -1 (n - 1) forward, 0 back.
const std::string& pageForward(const std::vector<std::string>& listing,
                               const std::string& currentPageFile);
const std::string& pageBack(const std::vector<std::string>& listing,
                            const std::string& currentPageFile);

}  // namespace slovar
