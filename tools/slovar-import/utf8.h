#pragma once
// Walking UTF-8 text by code point. Sources are outside input: a malformed
// sequence reads as U+FFFD, one byte at a time, and never stops the walk.

#include <cstddef>
#include <string_view>

namespace slovar::import {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at text[pos]; advances pos past it.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace slovar::import
