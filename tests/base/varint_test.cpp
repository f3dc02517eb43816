// Numbers in seven-bit groups: written and read back, and bounded reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/varint.h"

using namespace slovar;

namespace {

const unsigned char* bytesOf(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

TEST(Varint, ReadsBackWhatItWrote) {
    const std::uint64_t values[] = {0, 1, 127, 128, 300, 16383, 16384, UINT32_MAX, UINT64_MAX};
    std::string bytes;
    for (const std::uint64_t value : values)
        varint::append(bytes, value);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x00\x01\x7F\x80\x01", 5));
    const unsigned char* p = bytesOf(bytes);
    const unsigned char* const end = p + bytes.size();
    for (const std::uint64_t value : values) {
        std::uint64_t read = 0;
        ASSERT_TRUE(varint::read(p, end, read));
        EXPECT_EQ(read, value);
    }
    EXPECT_EQ(p, end);
}

TEST(Varint, RefusesANumberThatRunsPastItsEndOrItsBytes) {
    std::string bytes;
    varint::append(bytes, UINT32_MAX);  // five bytes
    std::uint64_t value = 0;
    const unsigned char* p = bytesOf(bytes);
    EXPECT_FALSE(varint::read(p, p + 4, value));
    p = bytesOf(bytes);
    EXPECT_FALSE(varint::read(p, p + bytes.size(), value, 4));
    p = bytesOf(bytes);
    EXPECT_TRUE(varint::read(p, p + bytes.size(), value, 5));
    EXPECT_EQ(value, UINT32_MAX);
}

}  // namespace
