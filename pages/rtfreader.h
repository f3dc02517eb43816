#pragma once
// Reads a page file's bytes into a RichDocument. RTF as word processors and
// rich-edit controls write it; anything that does not read as RTF is read
// again from its start as Windows-1251 plain text.

#include <atomic>
#include <string>
#include <string_view>

#include "pages/richdocument.h"

namespace slovar {

// Never throws for content: linear in the input, bounded depth and lengths.
//
// Every \par ends the paragraph it stands in and the text after the last one
// is the final paragraph, as in the page viewer, whose text always ends
// with a paragraph of its own: "{\rtf1 a\par b}" has the paragraphs "a" and
// "b", "{\rtf1 a\par}" the paragraphs "a" and "" (plain text "a\r\n").
// Reading stops where the outermost group closes. No run holds CR, LF,
// U+2029 or another control character but TAB (a QTextDocument would take
// some of them as block breaks); \line is U+2028.
RichDocument readRichText(std::string_view bytes);
// The same, read on another thread: when *stop turns true the reading ends
// soon after, with part of the page.
RichDocument readRichText(std::string_view bytes, const std::atomic<bool>* stop);

// True when the bytes open like an RTF file ("{\rtf").
bool looksLikeRtf(std::string_view bytes);

// Plain-text fallback: Windows-1251, CR LF / CR / LF end paragraphs (so a
// file ending in a line end has an empty last paragraph). Every byte reads,
// so no file fails as plain text.
RichDocument readPlainText(std::string_view bytes);

// A page's bytes as the viewer shows them: readRichText's document for RTF,
// and for anything else the same text and paragraphs as a plain page
// (RichDocument::plainPage), without a paragraph and a run for every line.
RichDocument readPage(std::string_view bytes);

// The viewer's plain text of a page's bytes, as readRichText(bytes).plainText()
// gives it. A plain-text page is converted straight to its text, two bytes a
// character, without the paragraphs and runs of a document.
std::u16string readPagePlainText(std::string_view bytes);

}  // namespace slovar
