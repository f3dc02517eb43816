#pragma once
// RTF pages for fixtures, their text escaped as the importer escapes the
// pages it writes (slovar_import's RtfText). A test that includes this header
// links slovar_import.

#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "import/writer/rtftext.h"

namespace slovar::test {

// An RTF page whose paragraphs are the given UTF-8 texts, in Arial 10 points.
// No \par after the last one, so the page's plain text is the paragraphs
// joined by CR LF. Throws for a character outside Windows-1251.
inline std::string rtfPage(const std::vector<std::string>& paragraphs) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\fs20 ";
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            rtf += "\\par ";
        import::RtfText::appendCp1251(rtf, cp(paragraphs[i]));
    }
    return rtf + "}";
}

}  // namespace slovar::test
