#pragma once
// Tests on eight bytes at once, for scanners that skip long runs of ordinary
// text: each tells whether any byte of the word is so (never a false "no").

#include <cstdint>
#include <cstring>
#include <string_view>

namespace slovar::bytewords {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The eight bytes at data (unaligned).
inline std::uint64_t load(const char* data) {
    std::uint64_t word;
    std::memcpy(&word, data, sizeof word);
    return word;
}

// Any byte below n (n at most 128).
constexpr bool anyBelow(std::uint64_t word, unsigned char n) { return ((word - kOnes * n) & ~word & kHighBits) != 0; }

// Any byte equal to value.
constexpr bool anyIs(std::uint64_t word, unsigned char value) { return anyBelow(word ^ (kOnes * value), 1); }

// Any byte above n (n below 128).
constexpr bool anyAbove(std::uint64_t word, unsigned char n) {
    return (((word + kOnes * (127 - n)) | word) & kHighBits) != 0;
}

}  // namespace slovar::bytewords
