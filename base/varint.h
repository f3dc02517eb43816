#pragma once
// Unsigned numbers in seven-bit groups (LEB128), as the forms file and the
// importer's cards write their counts: the least significant group first,
// each byte but the last with its high bit set.

#include <cstddef>
#include <cstdint>
#include <string>

namespace slovar::varint {

// Enough bytes for any 64-bit number.
inline constexpr std::size_t kMaxBytes = 10;

inline void append(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Reads the number at p, never past end nor over maxBytes bytes, and moves p
// past it; false for one that runs past either.
inline bool read(const unsigned char*& p, const unsigned char* end, std::uint64_t& value,
                 std::size_t maxBytes = kMaxBytes) {
    std::uint64_t result = 0;
    for (std::size_t i = 0; i < maxBytes && p != end; ++i) {
        const unsigned char byte = *p++;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if (byte < 0x80) {
            value = result;
            return true;
        }
    }
    return false;
}

}  // namespace slovar::varint
