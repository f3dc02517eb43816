/*
 * Builds the RTF around a page's articles: the text from open leaves the document group unclosed,
 * and the brace from close ends it once the articles are in.
 */
#include "import/writer/rtfpage.h"

#include "import/writer/rtftext.h"

namespace slovar::import {

std::string RtfPage::open(std::string_view title, std::string_view caption, std::string_view colorTable) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}";
    rtf += colorTable;
    rtf += "\r\n\\viewkind4\\uc1\\pard\\f0\\fs22";
    if (!title.empty()) {
        rtf += "\\qc\\sa240\\fs40{\\b ";
        RtfText::appendCp1251(rtf, title);
        // \pard resets the centring but not the character size, hence the explicit return to
        // \fs22.
        rtf += "}\\fs22\\par\r\n\\pard";
    }
    if (!caption.empty()) {
        rtf += "\\qc\\sa240{\\i ";
        RtfText::appendCp1251(rtf, caption);
        rtf += "}\\par\r\n";
    } else {
        rtf += "\r\n";
    }
    return rtf;
}

std::string_view RtfPage::close() { return "}\r\n"; }

}  // namespace slovar::import
