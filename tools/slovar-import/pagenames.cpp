#include "pagenames.h"

#include <cstdio>
#include <stdexcept>

namespace slovar::import {

std::size_t PageNames::capacity(const LetterRoom& room) {
    return static_cast<std::size_t>(room.numbers) * kNamesPerNumber;
}

std::string PageNames::number(int page) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", page);
    return digits;
}

std::vector<std::string> PageNames::forRoom(const LetterRoom& room, std::size_t count) {
    if (count > capacity(room))
        throw std::logic_error("more pages than a letter room can name");
    std::vector<std::string> names;
    names.reserve(count);
    if (count <= static_cast<std::size_t>(room.numbers)) {
        for (std::size_t i = 0; i < count; ++i)
            names.push_back(number(room.firstNumber + static_cast<int>(i)));
        return names;
    }
    for (int n = room.firstNumber; names.size() < count; ++n) {
        const std::string base = number(n);
        names.push_back(base);
        for (std::size_t s = 1; s < kNamesPerNumber && names.size() < count; ++s) {
            char suffix[4];
            std::snprintf(suffix, sizeof suffix, "%02zu", s);
            names.push_back(base + suffix);
        }
    }
    return names;
}

}  // namespace slovar::import
