#pragma once
// The dictionary's letters and the page numbers each may use.
//
// Entries are grouped by the first letter of their display text in Russian
// alphabetical order (Ё a letter of its own after Е); everything that does not
// begin with a Russian letter forms a last group. Each group's pages live in a
// room of four-digit page numbers that starts at its alphabet button's page:
// А 0010-0019, ..., Е 0060 alone, Ё 0061-0069, Ж 0070-0079, ..., Щ 0260-0269
// (shared with Ъ, Ы and Ь, which have no button), Э 0270, Ю 0280, Я 0290-0299,
// and the last group from 0300 on.

#include <array>
#include <string>

namespace slovar::import {

constexpr int kRussianLetters = 33;
constexpr int kOtherGroup = kRussianLetters;  // the group after Я
constexpr int kGroups = kRussianLetters + 1;

// 0 for А ... 32 for Я, kOtherGroup for any other byte.
int letterGroupOf(unsigned char byte);
// The group's capital in Windows-1251 (0 for the last group).
unsigned char groupCapital(int group);
// Whether the group's letter has an alphabet button (all but Ъ, Ы, Ь and the last group).
bool hasButton(int group);

struct LetterRoom {
    int firstNumber;  // the page its first group's button opens
    int numbers;      // four-digit page numbers it owns
    int firstGroup;
    int lastGroup;  // inclusive
};

constexpr int kRooms = 31;
const std::array<LetterRoom, kRooms>& letterRooms();

}  // namespace slovar::import
