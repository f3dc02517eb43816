#pragma once
// What every source format is read into before the dictionary is written:
// cards of one or more headwords and a body of formatted lines. Text is UTF-8
// here; the writer turns it into Windows-1251 index lines and rich-text pages.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace slovar::import {

// The formatting a page can show. Everything else a source marks up is kept
// as plain text or dropped.
struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    bool subscript = false;
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    bool operator==(const Style&) const = default;
};

struct Run {
    std::string text;  // UTF-8; never holds a line break
    Style style;
};

struct BodyLine {
    int indent = 0;  // margin level, 0..9
    std::vector<Run> runs;
};

struct Headword {
    std::string text;   // UTF-8, as the source writes it, markup and escapes resolved: what is indexed
    std::string extra;  // UTF-8; shown after the heading but not indexed (the parts a source marks so)
};

struct Card {
    std::vector<Headword> headwords;  // at least one
    std::vector<BodyLine> body;
    std::size_t sourceLine = 0;  // 1-based line (or entry number) in the source, for messages
};

struct Source {
    std::string name;  // the dictionary's own name when the source gives one
    std::vector<Card> cards;
};

// A source that cannot be read, is malformed or holds no entries. The message
// names the file at fault and, where it can, the line or entry.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace slovar::import
