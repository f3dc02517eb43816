#pragma once
// The lines of a text in memory, as a text file holds them: a line ends at
// LF, and a CR before the LF (a file written on Windows) is no part of it.
// The last line need not end with LF; a text that ends with LF has no empty
// line after it.

#include <cstddef>
#include <string_view>

namespace slovar {

// The line without the CR a Windows line end leaves before its LF.
constexpr std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line, without its line end; false after the last.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        line = withoutCarriageReturn(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        ++lineNumber_;
        return true;
    }

    // The number of the line next() gave last, 1 for the first.
    std::size_t lineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineNumber_ = 0;
};

}  // namespace slovar
