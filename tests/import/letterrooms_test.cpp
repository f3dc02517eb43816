// Letter rooms: the letters and the page numbers each may use.

#include <gtest/gtest.h>

#include <string>

#include "tests/import/importtestutil.h"
#include "import/writer/letterrooms.h"

using namespace slovar::import;
using importtest::cp;

namespace {

const LetterRoom& roomOf(const std::string& capitalUtf8) {
    // The conversion by cp turns the UTF-8 letter into a single byte, and the cast keeps a byte
    // above 127 from turning negative as a plain char would.
    const int group = letterGroupOf(static_cast<unsigned char>(cp(capitalUtf8)[0]));
    for (const LetterRoom& room : letterRooms())
        if (group >= room.firstGroup && group <= room.lastGroup)
            return room;
    throw std::logic_error("no room");
}

TEST(LetterRooms, EachButtonLetterStartsAtItsPage) {
    // Щ, Ъ, Ы and Ь share one room, so all four expect 260.
    const std::pair<std::string, int> firstPages[] = {
        {"А", 10},  {"Б", 20},  {"Д", 50},  {"Е", 60},  {"Ё", 61},  {"Ж", 70},  {"К", 110},
        {"Щ", 260}, {"Ъ", 260}, {"Ы", 260}, {"Ь", 260}, {"Э", 270}, {"Я", 290}, {"Z", 300},
    };
    for (const auto& [letter, page] : firstPages)
        EXPECT_EQ(roomOf(letter).firstNumber, page) << letter;
    // Е has number 60 alone, because Ё starts at 61 and holds 61 to 69, up to Ж at 70.
    EXPECT_EQ(roomOf("Е").numbers, 1);
    EXPECT_EQ(roomOf("Ё").numbers, 9);
    EXPECT_EQ(roomOf("Я").numbers, 10);
    int buttons = 0;
    for (int group = 0; group < kGroups; ++group)
        buttons += hasButton(group);
    EXPECT_EQ(buttons, 30);
}

}  // namespace
