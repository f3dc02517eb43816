#include "import/writer/letterrooms.h"

#include <cstddef>

#include "index/layout/letterpages.h"

namespace slovar::import {
namespace {

// А..Я in Windows-1251, Ё (0xA8) between Е and Ж.
constexpr unsigned char kCapitals[kRussianLetters] = {
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xA8, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
};
constexpr int kYo = 6, kShcha = 26, kHardSign = 27, kSoftSign = 29;

}  // namespace

int letterGroupOf(unsigned char byte) {
    if (byte == 0xA8 || byte == 0xB8)
        return kYo;
    if (byte >= 0xE0)
        byte -= 0x20;  // small letters to capitals
    if (byte >= 0xC0 && byte <= 0xC5)
        return byte - 0xC0;
    if (byte >= 0xC6 && byte <= 0xDF)
        return byte - 0xC6 + kYo + 1;
    return kOtherGroup;
}

unsigned char groupCapital(int group) { return group >= 0 && group < kRussianLetters ? kCapitals[group] : 0; }

bool hasButton(int group) { return group >= 0 && group < kRussianLetters && (group < kHardSign || group > kSoftSign); }

const std::array<LetterRoom, kRooms>& letterRooms() {
    static const std::array<LetterRoom, kRooms> rooms = [] {
        static_assert(kLetterPages.size() + 1 == kRooms);
        std::array<LetterRoom, kRooms> built{};
        // Each button's letter owns its page numbers (letterpages.h); Ъ, Ы
        // and Ь follow Щ in its room.
        for (std::size_t i = 0; i < kLetterPages.size(); ++i) {
            const LetterPage& letter = kLetterPages[i];
            const int group = letterGroupOf(letter.capital);
            built[i] = {letter.firstPage, letterPageNumbers(static_cast<int>(i)), group,
                        group == kShcha ? kSoftSign : group};
        }
        const int other = built[kRooms - 2].firstNumber + built[kRooms - 2].numbers;
        built[kRooms - 1] = {other, kLastPageNumber - other + 1, kOtherGroup, kOtherGroup};
        return built;
    }();
    return rooms;
}

}  // namespace slovar::import
