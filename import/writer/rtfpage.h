#pragma once
// A page file around its articles: a heading with the letter and the page's
// place among that letter's pages, then the articles' RTF as they are.

#include <string>
#include <string_view>

namespace slovar::import {

class RtfPage {
public:
    // title and caption in Windows-1251, each left out when empty; colorTable
    // as RtfArticleWriter gives it.
    static std::string open(std::string_view title, std::string_view caption, std::string_view colorTable);
    static std::string_view close();
};

}  // namespace slovar::import
