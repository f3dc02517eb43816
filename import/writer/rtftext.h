#pragma once
// Text as it stands in a page file: 7-bit RTF of a Windows-1251 document.

#include <string>
#include <string_view>

namespace slovar::import {

class RtfText {
public:
    // UTF-8 text: characters of the code page as \'xx (ASCII as it is, with
    // \ { } escaped), a tab as \tab, others as \uN followed by the fallback
    // '?' (the page declares \uc1), control characters dropped. Returns the
    // characters written as \uN.
    static std::size_t appendUtf8(std::string& out, std::string_view utf8);
    // Windows-1251 bytes.
    static void appendCp1251(std::string& out, std::string_view bytes);
};

}  // namespace slovar::import
