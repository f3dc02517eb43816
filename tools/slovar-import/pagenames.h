#pragma once
// Names of a letter room's pages (without ".rtf").
//
// While a room's pages fit its four-digit numbers they take them in order
// (0010, 0011, ...). Beyond that each number is followed by up to 99 names of
// six digits (0060, 006001, ..., 006099, then the next number): every
// listing, in byte order and in any locale's collation, sorts them after their
// number and before the next one, so paging walks a letter's pages in order.

#include <cstddef>
#include <string>
#include <vector>

#include "letterrooms.h"

namespace slovar::import {

class PageNames {
public:
    static constexpr std::size_t kNamesPerNumber = 100;  // NNNN and NNNN01..NNNN99

    // The most pages a room can name.
    static std::size_t capacity(const LetterRoom& room);
    // Names for count pages of the room (count <= capacity).
    static std::vector<std::string> forRoom(const LetterRoom& room, std::size_t count);
    // Four digits with leading zeros: 10 -> "0010".
    static std::string number(int page);
};

}  // namespace slovar::import
