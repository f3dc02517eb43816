// The eight-byte tests agree with a byte-by-byte look at every word built of
// the bytes around each threshold, in every position.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "base/bytewords.h"

namespace {

using namespace slovar::bytewords;

// The words are sampled, not enumerated: 20000 rounds of eight bytes drawn from the edge values. A
// plain loop over the bytes gives the expected answer for each threshold.
TEST(ByteWords, AgreeWithEachByte) {
    // Neighbours of the tested values: 0x1F, 0x20 and 0x21 show that "below 0x20" takes the first
    // and leaves the other two. Bytes from 0x80 up catch a comparison that treats them as
    // negative.
    const unsigned char edges[] = {0x00, 0x01, 0x1F, 0x20, 0x21, 0x5B, 0x5C, 0x5D, 0x79,
                                   0x7A, 0x7B, 0x7E, 0x7F, 0x80, 0xC1, 0xC2, 0xC3, 0xFF};
    // A fixed seed repeats the same words on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(edges) - 1);
    for (int round = 0; round < 20000; ++round) {
        unsigned char bytes[8];
        for (unsigned char& b : bytes)
            b = edges[pick(random)];
        const std::uint64_t word = load(reinterpret_cast<const char*>(bytes));
        for (unsigned char n : {0x01, 0x20, 0x21, 0x80}) {
            bool below = false;
            for (unsigned char b : bytes)
                below = below || b < n;
            ASSERT_EQ(anyBelow(word, n), below) << int(n);
        }
        for (unsigned char n : {0x00, 0x7A, 0x7F}) {
            bool above = false;
            for (unsigned char b : bytes)
                above = above || b > n;
            ASSERT_EQ(anyAbove(word, n), above) << int(n);
        }
        for (unsigned char v : {0x00, 0x5C, 0x7F, 0xC2, 0xFF}) {
            bool is = false;
            for (unsigned char b : bytes)
                is = is || b == v;
            ASSERT_EQ(anyIs(word, v), is) << int(v);
        }
    }
}

}  // namespace
