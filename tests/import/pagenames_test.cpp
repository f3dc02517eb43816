// Letter rooms and the names of their pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importtestutil.h"
#include "letterrooms.h"
#include "pagenames.h"

using namespace slovar::import;
using importtest::cp;

namespace {

const LetterRoom& roomOf(const std::string& capitalUtf8) {
    // Groups are looked up by the single byte that cp makes of the UTF-8 letter; without the cast
    // a signed char would give a negative value for Cyrillic.
    const int group = letterGroupOf(static_cast<unsigned char>(cp(capitalUtf8)[0]));
    for (const LetterRoom& room : letterRooms())
        if (group >= room.firstGroup && group <= room.lastGroup)
            return room;
    throw std::logic_error("no room");
}

TEST(LetterRooms, EachButtonLetterStartsAtItsPage) {
    const std::pair<std::string, int> firstPages[] = {
        {"А", 10},  {"Б", 20},  {"Д", 50},  {"Е", 60},  {"Ё", 61},  {"Ж", 70},  {"К", 110},
        {"Щ", 260}, {"Ъ", 260}, {"Ы", 260}, {"Ь", 260}, {"Э", 270}, {"Я", 290}, {"Z", 300},
    };
    for (const auto& [letter, page] : firstPages)
        EXPECT_EQ(roomOf(letter).firstNumber, page) << letter;
    // Е and Ё split the ten numbers from 60 between them: one for Е, nine for Ё.
    EXPECT_EQ(roomOf("Е").numbers, 1);
    EXPECT_EQ(roomOf("Ё").numbers, 9);
    EXPECT_EQ(roomOf("Я").numbers, 10);
    int buttons = 0;
    for (int group = 0; group < kGroups; ++group)
        buttons += hasButton(group);
    EXPECT_EQ(buttons, 30);
}

TEST(PageNames, FourDigitsWhileTheRoomHoldsThemThenSixDigits) {
    const LetterRoom& a = roomOf("А");
    EXPECT_EQ(PageNames::forRoom(a, 1), (std::vector<std::string>{"0010"}));
    EXPECT_EQ(PageNames::forRoom(a, 10).back(), "0019");
    // Ten numbers cannot name 102 pages with four digits, so each number now gives 100 names:
    // itself, then itself with 01 to 99 added. Index 99 is 001099, and index 100 moves on to 0011.
    const std::vector<std::string> over = PageNames::forRoom(a, 102);
    EXPECT_EQ(over[0], "0010");
    EXPECT_EQ(over[1], "001001");
    EXPECT_EQ(over[99], "001099");
    EXPECT_EQ(over[100], "0011");
    EXPECT_EQ(over[101], "001101");

    const LetterRoom& e = roomOf("Е");
    EXPECT_EQ(PageNames::forRoom(e, 3), (std::vector<std::string>{"0060", "006001", "006002"}));
    EXPECT_EQ(PageNames::capacity(e), 100u);
    EXPECT_EQ(PageNames::forRoom(e, 100).back(), "006099");
    // A room of one number ends at 006099; a further page would need 0061, which belongs to Ё, so
    // the request throws.
    EXPECT_THROW(PageNames::forRoom(e, 101), std::logic_error);
}

}  // namespace
