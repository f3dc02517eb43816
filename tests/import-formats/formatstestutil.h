#pragma once
// Shared by the format readers' tests: gzip compression for .dz/.gz fixtures,
// a compact text form of cards for comparing, and the invariants every
// reader's output keeps.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"
#include "import/formats/textcodec.h"

namespace formatstest {

using slovar::import::BodyLine;
using slovar::import::Card;
using slovar::import::Source;

inline std::string gzip(const std::string& bytes) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, bytes.size()) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// A line as ">" per margin level, then its runs; a styled run as
// <b,i,u,sup,sub,#RRGGBB>text</>.
inline std::string render(const BodyLine& line) {
    std::string out(static_cast<std::size_t>(line.indent), '>');
    for (const auto& run : line.runs) {
        std::string flags;
        const auto flag = [&](bool on, const char* name) {
            if (!on)
                return;
            if (!flags.empty())
                flags += ',';
            flags += name;
        };
        flag(run.style.bold, "b");
        flag(run.style.italic, "i");
        flag(run.style.underline, "u");
        flag(run.style.superscript, "sup");
        flag(run.style.subscript, "sub");
        if (run.style.color) {
            char rgb[8];
            std::snprintf(rgb, sizeof rgb, "#%06X", *run.style.color);
            if (!flags.empty())
                flags += ',';
            flags += rgb;
        }
        if (flags.empty()) {
            out += run.text;
        } else {
            out += '<';
            out += flags;
            out += '>';
            out += run.text;
            out += "</>";
        }
    }
    return out;
}

// The body's lines joined by '\n'.
inline std::string render(const std::vector<BodyLine>& body) {
    std::string out;
    for (const auto& line : body) {
        if (&line != &body.front())
            out += '\n';
        out += render(line);
    }
    return out;
}

// "text{extra}" of every headword, joined by " | ".
inline std::string headwords(const Card& card) {
    std::string out;
    for (const auto& h : card.headwords)
        out += (out.empty() ? "" : " | ") + h.text + (h.extra.empty() ? "" : "{" + h.extra + "}");
    return out;
}

// Valid UTF-8 without a control character (but a tab, where tabs is true).
inline bool isCleanText(std::string_view text, bool tabs = false) {
    if (!slovar::import::isValidUtf8(text))
        return false;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        if (slovar::import::controlCharacterAt(text, pos) != 0 && !(tabs && text[pos] == '\t'))
            return false;
    return true;
}

// What the writer relies on, whatever the input.
inline void expectWellFormed(const Source& source) {
    EXPECT_TRUE(isCleanText(source.name)) << source.name;
    for (const auto& card : source.cards) {
        ASSERT_FALSE(card.headwords.empty());
        for (const auto& h : card.headwords) {
            EXPECT_FALSE(h.text.empty());
            EXPECT_TRUE(isCleanText(h.text)) << h.text;
            EXPECT_TRUE(isCleanText(h.extra)) << h.extra;
        }
        for (const auto& line : card.body) {
            EXPECT_GE(line.indent, 0);
            EXPECT_LE(line.indent, 9);
            for (const auto& run : line.runs) {
                EXPECT_FALSE(run.text.empty());
                EXPECT_TRUE(isCleanText(run.text, true)) << run.text;
            }
        }
    }
}

}  // namespace formatstest
