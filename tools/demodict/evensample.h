#pragma once
// Which of n items in order a quick try of the demo keeps when it may keep
// only count: the preferred ones first (the words the thesaurus has, whose
// articles say most), the others filling the room left by an even sample:
// item number floor(j * m / room) of the m others for j = 0, 1, ... (the
// preferred ones too are sampled so, should they alone be more than count).

#include <cstddef>
#include <functional>
#include <vector>

namespace slovar::demodict {

// The numbers of the items kept, ascending; all of them when n <= count.
std::vector<std::size_t> evenSample(std::size_t n, std::size_t count,
                                    const std::function<bool(std::size_t item)>& preferred);

}  // namespace slovar::demodict
