#include "import/writer/letterrooms.h"

#include <cstddef>

#include "base/russianletters.h"
#include "index/layout/letterpages.h"

namespace slovar::import {
namespace {

using russian::kCapitalA;
using russian::kCapitalIe;

// The groups of А ... Е come first, then Ё's, then those of Ж ... Я.
constexpr int kYo = kCapitalIe - kCapitalA + 1;
constexpr int kShcha = 26, kHardSign = 27, kSoftSign = 29;

}  // namespace

int letterGroupOf(unsigned char byte) {
    if (byte == russian::kCapitalYo || byte == russian::kSmallYo)
        return kYo;
    if (byte >= russian::kSmallA)
        byte -= russian::kSmallA - kCapitalA;  // small letters to capitals
    if (byte < kCapitalA)
        return kOtherGroup;
    return byte <= kCapitalIe ? byte - kCapitalA : byte - kCapitalA + 1;
}

unsigned char groupCapital(int group) {
    if (group < 0 || group >= kRussianLetters)
        return 0;
    if (group == kYo)
        return russian::kCapitalYo;
    return static_cast<unsigned char>(kCapitalA + (group < kYo ? group : group - 1));
}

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
