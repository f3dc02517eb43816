/*
 * Splits item numbers into preferred and other ones, samples each group evenly by position, and
 * sorts the picks back into ascending order.
 */
#include "tools/demodict/evensample.h"

#include <algorithm>

namespace slovar::demodict {

std::vector<std::size_t> evenSample(std::size_t n, std::size_t count,
                                    const std::function<bool(std::size_t item)>& preferred) {
    std::vector<std::size_t> kept;
    if (n <= count) {
        for (std::size_t i = 0; i < n; ++i)
            kept.push_back(i);
        return kept;
    }
    std::vector<std::size_t> first;
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < n; ++i)
        (preferred && preferred(i) ? first : others).push_back(i);
    const auto take = [&kept](const std::vector<std::size_t>& from, std::size_t room) {
        // Room never exceeds the group's size here, so no item is picked twice; with room 0 the
        // division is never reached. Ten items and room 4 give positions 0, 2, 5 and 7.
        for (std::size_t j = 0; j < room; ++j)
            kept.push_back(from[j * from.size() / room]);
    };
    const std::size_t preferredKept = std::min(first.size(), count);
    take(first, preferredKept);
    take(others, count - preferredKept);
    std::sort(kept.begin(), kept.end());
    return kept;
}

}  // namespace slovar::demodict
