#pragma once
// One article as RTF: its heading (the display text in bold, exactly as the
// index holds it, so that opening a hit finds and selects it), the headword's
// extra parts, then the body lines of its cards as paragraphs with their
// margins and styles. Colours are numbered in the writer's colour table,
// which the pages written with it declare.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/cards/card.h"
#include "import/writer/scratchfile.h"

namespace slovar::import {

class RtfArticleWriter {
public:
    // Left margin of one indent level, in twips.
    static constexpr int kIndentTwips = 360;

    void heading(std::string& out, std::string_view display, std::string_view extraUtf8);
    // The heading of an article's part after its first: the display text,
    // then words (Windows-1251) saying it goes on.
    void continuationHeading(std::string& out, std::string_view display, std::string_view words);
    // Body lines (body bytes, card.h) as paragraphs.
    void body(std::string& out, std::string_view lines);
    // One of them.
    void line(std::string& out, const body::LineView& line);

    // {\colortbl;...} for the colours used so far; empty when none was.
    std::string colorTable() const;

    // Characters written as \uN so far.
    std::size_t escaped() const { return escaped_; }

    // While a scratch file is given, what is written into out is moved on
    // into it (appended there, out emptied) a megabyte or so at a time, so
    // that an article as long as its source is never whole in memory;
    // drained() counts the bytes moved since it was given. nullptr ends it.
    void drainInto(ScratchFile* spill);
    std::uint64_t drained() const { return drained_; }

private:
    void run(std::string& out, const Style& s, std::string_view text);
    void drainIfFull(std::string& out);
    int colorIndex(std::uint32_t rgb);

    std::vector<std::uint32_t> colors_;
    std::unordered_map<std::uint32_t, int> colorIndex_;
    std::size_t escaped_ = 0;
    ScratchFile* drain_ = nullptr;
    std::uint64_t drained_ = 0;
};

// Whether a body line says nothing but the headword again (compared ignoring
// case, stress marks and the blanks and punctuation around it).
bool onlyRepeats(std::string_view lineRuns, std::string_view headwordUtf8);

}  // namespace slovar::import
