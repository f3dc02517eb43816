#pragma once
// Paging through the page listing.

#include <functional>
#include <string>
#include <vector>

namespace slovar {

// The order the listing is sorted in: <0, 0 or >0. The viewer's listing sorts
// by the locale's collation (comparePageNames in pagelisting.h).
using PageNameOrder = std::function<int(const std::string&, const std::string&)>;

// The name to load for paging forward (+1) or back (-1) from currentPageFile.
// The position of currentPageFile is the last listed name equal to it, with
// case; when it is not listed, paging starts where its name would sort in
// order: forward goes to the first name sorting after it, back to the last
// name before it. Forward from the last name and back from the first
// give that name again. On an empty listing throws ListIndexError for the
// position the clamps give: -1 (n - 1) forward, 0 back.
const std::string& pageForward(const std::vector<std::string>& listing, const std::string& currentPageFile,
                               const PageNameOrder& order);
const std::string& pageBack(const std::vector<std::string>& listing, const std::string& currentPageFile,
                            const PageNameOrder& order);

}  // namespace slovar
