#include "bodybuilder.h"

#include <algorithm>

#include "textcodec.h"

namespace slovar::import {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void trimTrailingSpaces(BodyLine& line) {
    while (!line.runs.empty()) {
        std::string& text = line.runs.back().text;
        while (!text.empty() && isSpace(text.back()))
            text.pop_back();
        if (!text.empty())
            break;
        line.runs.pop_back();
    }
}

}  // namespace

void BodyBuilder::setIndent(int level) {
    indent_ = std::clamp(level, 0, kMaxIndent);
    if (line_.runs.empty())
        line_.indent = indent_;
}

void BodyBuilder::append(std::string_view text, const Style& style) {
    // Split at the control characters (and in collapse mode at spaces), so
    // that the common case (plain text) is appended in one piece.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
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

void BodyBuilder::appendPiece(std::string_view text, const Style& style) {
    if (text.empty())
        return;
    if (line_.runs.empty()) {
        // A line never starts with white space.
        std::size_t lead = 0;
        while (lead < text.size() && isSpace(text[lead]))
            ++lead;
        text.remove_prefix(lead);
        if (text.empty())
            return;
        line_.indent = indent_;
    } else if (collapse_ && text.front() == ' ' && line_.runs.back().text.back() == ' ') {
        text.remove_prefix(1);
        if (text.empty())
            return;
    }
    if (!line_.runs.empty() && line_.runs.back().style == style)
        line_.runs.back().text.append(text);
    else
        line_.runs.push_back(Run{std::string(text), style});
}

void BodyBuilder::endLine(bool hard) {
    trimTrailingSpaces(line_);
    if (line_.runs.empty()) {
        // An empty line only between lines of text, never two in a row.
        if (hard && lastLineHasText_) {
            body::appendLine(bytes_, 0, {});
            lastLineHasText_ = false;
        }
    } else {
        body::appendLine(bytes_, line_.indent, line_.runs);
        lastLineHasText_ = true;
        textEnd_ = bytes_.size();
    }
    line_.runs.clear();
    line_.indent = indent_;
}

std::string BodyBuilder::takeBytes() {
    endLine(false);
    bytes_.resize(textEnd_);  // without the empty lines at the end
    std::string bytes = std::move(bytes_);
    bytes_ = std::string();
    textEnd_ = 0;
    lastLineHasText_ = false;
    line_ = BodyLine{};
    indent_ = 0;
    return bytes;
}

std::vector<BodyLine> BodyBuilder::take() { return body::decode(takeBytes()); }

}  // namespace slovar::import
