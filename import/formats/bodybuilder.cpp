#include "import/formats/bodybuilder.h"

#include <algorithm>

#include "base/bytewords.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

void BodyBuilder::setIndent(int level) { indent_ = std::clamp(level, 0, kMaxIndent); }

void BodyBuilder::append(std::string_view text, const Style& style) {
    // Split at the control characters (and in collapse mode at spaces), so
    // that the common case (plain text) is appended in one piece.
    // Eight bytes at a time while none of them may start a control character
    // or, collapsing, is a space.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.size() - i >= 8) {
            const std::uint64_t word = bytewords::load(text.data() + i);
            if (!utf::anyMayStartControlCharacter(word) && !(collapse_ && bytewords::anyIs(word, ' '))) {
                i += 8;
                continue;
            }
        }
        const std::size_t control = controlCharacterAt(text, i);
        if (control == 0 && (!collapse_ || text[i] != ' ')) {
            ++i;
            continue;
        }
        appendPiece(text.substr(start, i - start), style);
        const char c = text[i];
        i += std::max<std::size_t>(control, 1);
        if (collapse_) {
            // A run of white space and control characters becomes one space.
            while (i < text.size() && (text[i] == ' ' || controlCharacterAt(text, i) != 0))
                i += std::max<std::size_t>(controlCharacterAt(text, i), 1);
            appendPiece(" ", style);
        } else if (c == '\n' || c == '\r') {
            // CR LF, a lone CR and a lone LF each end the line.
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i;
            endLine(true);
        } else {
            appendPiece(" ", style);  // a tab, or a control character a page cannot show
        }
        start = i;
    }
    appendPiece(text.substr(start), style);
}

// The line is encoded as it is built: its margin level when it gets its
// first text, each run's style bytes (none for a first run of plain style)
// and its text, which holds no control character (append() took them out).
void BodyBuilder::appendPiece(std::string_view text, const Style& style) {
    if (text.empty())
        return;
    if (runs_.empty()) {
        // A line never starts with white space.
        std::size_t lead = 0;
        while (lead < text.size() && isSpace(text[lead]))
            ++lead;
        text.remove_prefix(lead);
        if (text.empty())
            return;
        if (indent_ > 0)
            bytes_ += static_cast<char>(body::kIndent + indent_);
    } else if (collapse_ && text.front() == ' ' && bytes_.back() == ' ') {
        text.remove_prefix(1);
        if (text.empty())
            return;
    }
    if (runs_.empty() || !(style_ == style)) {
        const std::size_t start = bytes_.size();
        if (!runs_.empty() || style != Style{})
            body::appendRunStart(bytes_, style);
        runs_.push_back({start, bytes_.size()});
        style_ = style;
    }
    bytes_.append(text);
}

void BodyBuilder::endLine(bool hard) {
    // Without white space at its end: runs left empty go, and with the last
    // of them the line's margin level.
    while (!runs_.empty()) {
        std::size_t end = bytes_.size();
        while (end > runs_.back().text && isSpace(bytes_[end - 1]))
            --end;
        if (end > runs_.back().text) {
            bytes_.resize(end);
            break;
        }
        const std::size_t start = runs_.back().start;
        runs_.pop_back();
        bytes_.resize(runs_.empty() ? lineStart_ : start);
    }
    if (runs_.empty()) {
        // An empty line only between lines of text, never two in a row.
        if (hard && lastLineHasText_) {
            bytes_ += body::kLineEnd;
            lastLineHasText_ = false;
        }
    } else {
        bytes_ += body::kLineEnd;
        lastLineHasText_ = true;
        textEnd_ = bytes_.size();
    }
    runs_.clear();
    lineStart_ = bytes_.size();
}

std::string BodyBuilder::takeBytes() {
    endLine(false);
    bytes_.resize(textEnd_);  // without the empty lines at the end
    std::string bytes = std::move(bytes_);
    bytes_ = std::string();
    lineStart_ = 0;
    textEnd_ = 0;
    lastLineHasText_ = false;
    indent_ = 0;
    return bytes;
}

std::string_view BodyBuilder::finish() {
    endLine(false);
    return std::string_view(bytes_).substr(0, textEnd_);
}

void BodyBuilder::clear() {
    bytes_.clear();
    runs_.clear();
    lineStart_ = 0;
    textEnd_ = 0;
    lastLineHasText_ = false;
    indent_ = 0;
}

std::vector<BodyLine> BodyBuilder::take() { return body::decode(takeBytes()); }

}  // namespace slovar::import
