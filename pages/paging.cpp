#include "pages/paging.h"

#include "base/errors.h"

namespace slovar {
namespace {

// Where paging stands. When currentPageFile is listed (exactly, with case) it
// stands at the last equal name: forward and back step from there. When it
// is not, it stands between the names that sort before it and those that sort
// after it: forward goes to the first name after it, back to the last name
// before it. stepFrom is the position the step is taken from.
long long stepFrom(const std::vector<std::string>& listing, const std::string& current, int direction,
                   const PageNameOrder& order) {
    long long found = -1;
    for (std::size_t k = 0; k < listing.size(); ++k)
        if (listing[k] == current)
            found = static_cast<long long>(k);
    if (found >= 0)
        return found;
    long long before = 0;  // names sorting before current
    for (const std::string& name : listing)
        if (order(name, current) < 0)
            ++before;
    // Forward from position before - 1 reaches position before; back from
    // position before reaches before - 1.
    return direction > 0 ? before - 1 : before;
}

const std::string& nameAt(const std::vector<std::string>& listing, long long i) {
    if (i < 0 || i >= static_cast<long long>(listing.size()))
        throw ListIndexError(i);
    return listing[static_cast<std::size_t>(i)];
}

}  // namespace

// Forward: i + 1, and n - 1 when that is past n - 2. On an empty listing this
// asks for position -1, as the clamp gives n - 1 there.
const std::string& pageForward(const std::vector<std::string>& listing, const std::string& currentPageFile,
                               const PageNameOrder& order) {
    const long long n = static_cast<long long>(listing.size());
    long long i = stepFrom(listing, currentPageFile, +1, order) + 1;
    if (i > n - 2)
        i = n - 1;
    return nameAt(listing, i);
}

// Back: i - 1, and 0 when that is below 1. On an empty listing this asks for
// position 0.
const std::string& pageBack(const std::vector<std::string>& listing, const std::string& currentPageFile,
                            const PageNameOrder& order) {
    long long i = stepFrom(listing, currentPageFile, -1, order) - 1;
    if (i < 1)
        i = 0;
    return nameAt(listing, i);
}

}  // namespace slovar
