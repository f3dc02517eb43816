#pragma once
// Reads a page file's bytes into a RichDocument. RTF as word processors and
// rich-edit controls write it; anything that does not read as RTF is read
// again from its start as Windows-1251 plain text.

#include <string>
#include <string_view>

#include "richdocument.h"

namespace slovar {

// Never throws for content: linear in the input, bounded depth and lengths.
RichDocument readRichText(std::string_view bytes);

// True when the bytes open like an RTF file ("{\rtf").
bool looksLikeRtf(std::string_view bytes);

// Plain-text fallback: Windows-1251, CR LF / CR / LF end paragraphs.
RichDocument readPlainText(std::string_view bytes);

}  // namespace slovar
