// The lines of a text: LF ends one, a CR before it is dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/linereader.h"

using namespace slovar;

namespace {

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    LineReader reader(text);
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
        EXPECT_EQ(reader.lineNumber(), lines.size());
    }
    return lines;
}

TEST(LineReader, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeOne) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\rb\r\r\n", {"a\rb\r"}},  // only the CR of the line end goes
        {"a\r", {"a"}},              // the last line, too
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
}

}  // namespace
