#include "bodybuilder.h"

#include <algorithm>

namespace slovar::import {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Control characters other than white space carry nothing a page can show.
bool isDropped(char c) { return static_cast<unsigned char>(c) < 0x20 && !isSpace(c); }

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
    // Split at the characters to drop or to turn into one space, so that the
    // common case (plain text) is appended in one piece.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool drop = isDropped(c);
        const bool fold = !drop && isSpace(c) && (collapse_ || c != ' ');
        if (!drop && !fold)
            continue;
        appendPiece(text.substr(start, i - start), style);
        start = i + 1;
        if (fold) {
            // In collapse mode a run of white space becomes one space; else a
            // tab is a space and a stray line break is a space too.
            while (collapse_ && start < text.size() && isSpace(text[start]))
                ++start;
            appendPiece(" ", style);
            i = start - 1;
        }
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
        if (hard && !lines_.empty() && !lines_.back().runs.empty())
            lines_.push_back(BodyLine{0, {}});
    } else {
        line_.runs.shrink_to_fit();  // cards of a large source stay in memory together
        lines_.push_back(std::move(line_));
    }
    line_ = BodyLine{indent_, {}};
}

std::vector<BodyLine> BodyBuilder::take() {
    endLine(false);
    while (!lines_.empty() && lines_.back().runs.empty())
        lines_.pop_back();
    std::vector<BodyLine> lines = std::move(lines_);
    lines.shrink_to_fit();
    lines_.clear();
    line_ = BodyLine{};
    indent_ = 0;
    return lines;
}

}  // namespace slovar::import
