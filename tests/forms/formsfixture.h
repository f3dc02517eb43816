#pragma once
// A small word list in the shapes of the Russian one: homonyms (сталь, a noun,
// and стать, a verb, share стали), a word listed with Ё and with Е, a word
// with a letter Windows-1251 cannot hold, and a word without flags.

#include <string_view>

namespace slovar::forms::test {

inline constexpr std::string_view kAff =
    "SET UTF-8\n"
    "TRY абв\n"
    "\n"
    "SFX N Y 3\n"
    "SFX N   ь    и    ь\n"
    "SFX N   ь    ей   [^жшщч]ь\n"
    "SFX N   ь    ью   ь\n"
    "\n"
    "SFX L Y 3\n"
    "SFX L   ть   л    ать\n"
    "SFX L   ть   ла   ать\n"
    "SFX L   ть   ли   ать\n"
    "\n"
    "SFX K Y 3\n"
    "SFX K   0    а    [^ь]\n"
    "SFX K   0    ом   .\n"
    "SFX K   0    и    [^ь]\n";

inline constexpr std::string_view kDic =
    "7\n"
    "сталь/N\n"
    "стать/L\tpo:verb\n"
    "ёжик/K\n"
    "ежик/K\n"
    "книга\n"
    "Сталь/K\n"
    "әлем/K\n";

}  // namespace slovar::forms::test
