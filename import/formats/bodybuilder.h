#pragma once
// Builds a card's body line by line from styled pieces of text: adjacent
// pieces of one style are merged into one run, a line break in the text
// (CR LF, a lone CR or LF) ends the line, tabs and other control characters
// become spaces, spaces at the ends of a line are trimmed, and empty lines
// are kept only between lines of text (one at most in a row).

#include <string>
#include <string_view>
#include <vector>

#include "import/cards/card.h"

namespace slovar::import {

class BodyBuilder {
public:
    static constexpr int kMaxIndent = 9;

    // With collapseSpaces every run of white space (line breaks included)
    // becomes one space, as in HTML.
    explicit BodyBuilder(bool collapseSpaces = false) : collapse_(collapseSpaces) {}

    // The margin level of the line being built (taken when it gets its first
    // text) and of the lines after it; clamped to 0..9.
    void setIndent(int level);
    int indent() const { return indent_; }

    // Text; its line breaks end lines (in collapse mode they count as spaces).
    void append(std::string_view text, const Style& style);

    // Ends the line being built. A hard break (a line break of the source)
    // also ends an empty line, leaving an empty line in the body; a soft one
    // (the edge of a block) only ends a line that holds text.
    void endLine(bool hard);

    bool lineIsEmpty() const { return runs_.empty(); }

    // The lines built so far (the current line ended), without empty lines at
    // the end, as body bytes (card.h); the builder is left empty.
    std::string takeBytes();
    // The same lines, decoded.
    std::vector<BodyLine> take();
    // The same lines where they are built, valid until the builder is next
    // changed; clear() then makes it empty again, its memory kept.
    std::string_view finish();
    void clear();

private:
    void appendPiece(std::string_view text, const Style& style);

    // A run of the line being built: where its style starts in bytes_ and
    // where its text does (the same place for a first run of plain style,
    // which has no style bytes).
    struct RunPlace {
        std::size_t start;
        std::size_t text;
    };

    bool collapse_;
    int indent_ = 0;
    std::string bytes_;           // the lines ended, then the line being built
    std::size_t lineStart_ = 0;   // where the line being built starts in bytes_
    std::vector<RunPlace> runs_;  // the runs of the line being built
    Style style_;                 // the style of its last run
    std::size_t textEnd_ = 0;     // the end of the last line that holds text
    bool lastLineHasText_ = false;
};

}  // namespace slovar::import
