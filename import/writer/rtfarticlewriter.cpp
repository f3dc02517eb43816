/*
 * Turns headings and body lines into RTF paragraphs appended to the caller's string, and tests
 * whether a body line merely repeats its headword. A body line is split into runs, and a run with
 * a style becomes a group of its own. Colours are numbered as runs first use them, so the colour
 * table is complete only once the last article is written. While a scratch file is set, the string
 * is emptied into it along the way, and the caller is left holding just the tail.
 */
#include "import/writer/rtfarticlewriter.h"

#include <algorithm>

#include "base/cp1251.h"
#include "import/writer/rtftext.h"
#include "base/utf.h"

namespace slovar::import {
namespace {

constexpr const char* kLineEnd = "\r\n";
// What a writer with a drain holds before it moves it on, and the pieces a
// long run's text is written in meanwhile.
constexpr std::size_t kDrainBytes = std::size_t{1} << 20;

// Text folded for comparing a line with a headword: small letters where the
// code page has them, stress marks dropped; blanks and punctuation at both
// ends are passed over (isEdge).
char32_t foldedCodePoint(char32_t cp) {
    // The code page supplies the case mapping, so a character outside it is compared exactly as it
    // stands.
    if (const auto byte = cp1251::fromUnicode(cp))
        return cp1251::toUnicode(cp1251::lower(*byte));
    return cp;
}

bool isStressMark(char32_t cp) { return cp == 0x0301 || cp == 0x0300; }

bool isEdge(char32_t cp) {
    const bool asciiWord = (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    // Besides ASCII signs, this takes in the Latin-1 signs from the no-break space on and general
    // punctuation such as the dash U+2014. Cyrillic letters lie outside these ranges.
    return (cp < 0x80 && !asciiWord) || (cp >= 0xA0 && cp <= 0xBF) || (cp >= 0x2000 && cp <= 0x206F);
}

// A headword folded, its edges trimmed.
std::u32string folded(std::string_view utf8) {
    std::u32string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = utf::nextCodePoint(utf8, pos);
        if (!isStressMark(cp))
            out += foldedCodePoint(cp);
    }
    std::size_t begin = 0, end = out.size();
    while (begin < end && isEdge(out[begin]))
        ++begin;
    while (end > begin && isEdge(out[end - 1]))
        --end;
    // A headword made of edges alone gives an empty string.
    return out.substr(begin, end - begin);
}

}  // namespace

// The line matches when, folded, it is the folded headword with nothing but
// edges before and after: read once, stopping at the first difference.
bool onlyRepeats(std::string_view lineRuns, std::string_view headwordUtf8) {
    enum { Before, Inside, After } state = Before;
    std::u32string word;
    std::size_t matched = 0;
    Style style;
    std::string_view text;
    while (body::nextRun(lineRuns, style, text)) {
        for (std::size_t pos = 0; pos < text.size();) {
            const char32_t raw = utf::nextCodePoint(text, pos);
            if (isStressMark(raw))
                continue;
            const char32_t cp = foldedCodePoint(raw);
            if (state == Before) {
                if (isEdge(cp))
                    continue;
                // Folded at the line's first character that is not an edge, so a blank line never
                // pays for it. An empty result skips the comparison below, and that same character
                // then returns false.
                word = folded(headwordUtf8);
                state = Inside;
            }
            // Within the headword edges count too: "a-b" does not match "a b".
            if (state == Inside && matched < word.size()) {
                if (word[matched++] != cp)
                    return false;
                if (matched == word.size())
                    state = After;
                continue;
            }
            if (!isEdge(cp))
                return false;
        }
    }
    // A line of edges alone is still Before, and one that stops partway through the headword is
    // still Inside; neither is a repeat.
    return state == After;
}

void RtfArticleWriter::heading(std::string& out, std::string_view display, std::string_view extraUtf8) {
    out += "\\pard\\sb120{\\b ";
    RtfText::appendCp1251(out, display);
    out += '}';
    if (!extraUtf8.empty()) {
        out += ' ';
        escaped_ += RtfText::appendUtf8(out, extraUtf8);
    }
    out += "\\par";
    out += kLineEnd;
}

// No blank is put between the bold text and words, so words must bring its own.
void RtfArticleWriter::continuationHeading(std::string& out, std::string_view display, std::string_view words) {
    out += "\\pard\\sb120{\\b ";
    RtfText::appendCp1251(out, display);
    out += '}';
    RtfText::appendCp1251(out, words);
    out += "\\par";
    out += kLineEnd;
}

void RtfArticleWriter::body(std::string& out, std::string_view lines) {
    body::LineView l;
    while (body::nextLine(lines, l))
        line(out, l);
}

void RtfArticleWriter::line(std::string& out, const body::LineView& line) {
    // \pard clears the margin and spacing left by the paragraph before.
    out += "\\pard";
    if (line.indent > 0) {
        out += "\\li";
        // Levels above 9 share one margin: indent 12 gives 9 * 360, written \li3240.
        out += std::to_string(std::min(line.indent, 9) * kIndentTwips);
    }
    // This blank ends the control word and is not shown; without it, text starting with a digit
    // would be read as part of \li's number.
    out += ' ';
    std::string_view runs = line.runs;
    Style style;
    std::string_view text;
    while (body::nextRun(runs, style, text))
        run(out, style, text);
    out += "\\par";
    out += kLineEnd;
    drainIfFull(out);
}

void RtfArticleWriter::run(std::string& out, const Style& s, std::string_view text) {
    if (text.empty())
        return;
    // Braces confine the style to this run, so nothing has to be switched off after it.
    const bool styled = s != Style{};
    if (styled) {
        out += '{';
        if (s.bold)
            out += "\\b";
        if (s.italic)
            out += "\\i";
        if (s.underline)
            out += "\\ul";
        if (s.superscript)
            out += "\\super";
        else if (s.subscript)
            out += "\\sub";
        if (s.color) {
            out += "\\cf";
            out += std::to_string(colorIndex(*s.color));
        }
        out += ' ';
    }
    // A long text in pieces cut between characters, which are written one
    // by one all the same.
    while (drain_ != nullptr && text.size() > kDrainBytes) {
        std::size_t cut = kDrainBytes;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves forward past them and
        // a piece may run slightly over the limit. Cutting there would have both halves decoded as
        // broken text.
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            ++cut;
        escaped_ += RtfText::appendUtf8(out, text.substr(0, cut));
        text.remove_prefix(cut);
        // The group's opening brace may leave for the scratch file here while its closing brace is
        // still to come, so the file and out only make sense joined in order.
        drainIfFull(out);
    }
    escaped_ += RtfText::appendUtf8(out, text);
    if (styled)
        out += '}';
}

void RtfArticleWriter::drainInto(ScratchFile* spill) {
    // What is still in out is not moved, and the count restarts even for nullptr: read drained()
    // before ending the drain.
    drain_ = spill;
    drained_ = 0;
}

void RtfArticleWriter::drainIfFull(std::string& out) {
    if (drain_ == nullptr || out.size() < kDrainBytes)
        return;
    drain_->append(out);
    drained_ += out.size();
    out.clear();
}

int RtfArticleWriter::colorIndex(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    // Numbers start at 1, because entry 0 of the table is the default colour.
    const auto [it, added] = colorIndex_.try_emplace(rgb, static_cast<int>(colors_.size()) + 1);
    if (added)
        colors_.push_back(rgb);
    return it->second;
}

std::string RtfArticleWriter::colorTable() const {
    if (colors_.empty())
        return {};
    // The lone semicolon is that empty entry 0.
    std::string table = "{\\colortbl;";
    for (std::uint32_t rgb : colors_) {
        // No mask is needed for red, as colorIndex stored 24 bits: 0xFF8000 gives
        // \red255\green128\blue0.
        table += "\\red" + std::to_string(rgb >> 16);
        table += "\\green" + std::to_string((rgb >> 8) & 0xFF);
        table += "\\blue" + std::to_string(rgb & 0xFF);
        table += ';';
    }
    table += '}';
    return table;
}

}  // namespace slovar::import
