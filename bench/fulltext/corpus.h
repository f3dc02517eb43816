#pragma once
// Dictionary volumes for the full-text benchmarks: either the demo
// dictionary the build lays out, or volumes made up from the Russian word
// list (hunspell-ru) in the shape of a crossword dictionary's short
// articles: a heading, its part of speech, a definition of a dozen or two
// words, the more common words the more often (Zipf), written as the
// importer writes its pages (RTF, Windows-1251 escaped, ~256 KB a page).

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/hexdigit.h"
#include "base/russianletters.h"

namespace slovar::bench {

inline constexpr const char* kWordList = "/usr/share/hunspell/ru_RU.dic";

// The lemmas of the word list (the part of each line before '/'), in UTF-8,
// only those of Cyrillic small letters (no names, no abbreviations).
inline std::vector<std::string> russianLemmas() {
    std::ifstream in(kWordList);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + kWordList + " (hunspell-ru)");
    std::vector<std::string> lemmas;
    std::string line;
    std::getline(in, line);  // the count
    while (std::getline(in, line)) {
        const std::string word = line.substr(0, line.find('/'));
        const std::optional<std::string> bytes = cp1251::fromUtf8(word);
        if (!bytes || bytes->size() < 2 || bytes->size() > 20)
            continue;
        if (std::all_of(bytes->begin(), bytes->end(),
                        [](char c) { return russian::isSmallLetter(static_cast<unsigned char>(c)); }))
            lemmas.push_back(word);
    }
    return lemmas;
}

// Appends Windows-1251 text to an RTF page: bytes past ASCII escaped.
inline void appendRtfText(std::string& rtf, std::string_view utf8) {
    const std::string bytes = cp1251::fromUtf8(utf8).value_or("?");
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            rtf += "\\'";
            rtf += hexDigit(c >> 4);
            rtf += hexDigit(c);
        } else if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else {
            rtf += static_cast<char>(c);
        }
    }
}

inline std::string upperUtf8(const std::string& utf8) {
    return cp1251::toUtf8(cp1251::upperCase(cp1251::fromUtf8(utf8).value_or("")));
}

struct MadeVolume {
    std::string folder;  // ending with '/'
    std::uint32_t entries = 0;
    std::uint64_t pageBytes = 0;
};

// Writes a volume of entries articles into folder (text/ and data/),
// headings taken from lemmas[first, first + entries), definitions from all
// of them. The same seed makes the same volume.
inline MadeVolume makeVolume(const std::string& folder, const std::vector<std::string>& lemmas, std::size_t first,
                             std::uint32_t entries, unsigned seed) {
    namespace fs = std::filesystem;
    fs::create_directories(folder + "text");
    fs::create_directories(folder + "data");
    std::mt19937 rng(seed);
    // Zipf over the word list in an order of its own (the list's order is
    // nearly alphabetical): rank r drawn with weight 1 / r. A quarter of the
    // words are the little words every Russian text is full of.
    std::vector<std::string> ranked = lemmas;
    std::shuffle(ranked.begin(), ranked.end(), std::mt19937(7));
    const double harmonic = std::log(static_cast<double>(ranked.size())) + 0.5772;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    static const char* const kLittleWords[] = {"в", "и",   "на",  "с",  "по", "для", "не",
                                               "к", "как", "что", "из", "от", "или", "о"};
    auto zipfWord = [&]() -> std::string {
        if (rng() % 4 == 0)
            return kLittleWords[rng() % std::size(kLittleWords)];
        const double r = std::exp(uniform(rng) * harmonic) - 1.0;
        return ranked[std::min(ranked.size() - 1, static_cast<std::size_t>(r))];
    };
    static const char* const kEndings[] = {"",    "",   "",  "а",  "у",   "ой",  "ом",
                                           "ами", "ах", "ы", "ей", "ого", "ему", "ая"};
    static const char* const kParts[] = {"сущ.", "прил.", "гл.", "нареч."};

    std::vector<std::string> headings(lemmas.begin() + static_cast<long>(first),
                                      lemmas.begin() + static_cast<long>(first + entries));
    std::sort(headings.begin(), headings.end());
    headings.erase(std::unique(headings.begin(), headings.end()), headings.end());

    MadeVolume made{folder, static_cast<std::uint32_t>(headings.size()), 0};
    std::string textCd, crossCd, pageCd, page;
    const std::string pageHead =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\fs20 ";
    int pageNumber = 10;
    // Four digits, as the viewer's pages are named (0010 is А's first page).
    auto pageName = [&pageNumber] {
        std::string name = std::to_string(pageNumber);
        return std::string(name.size() < 4 ? 4 - name.size() : 0, '0') + name;
    };
    auto flush = [&]() {
        if (page.empty())
            return;
        page += "}";
        std::ofstream(folder + "data/" + pageName() + ".rtf", std::ios::binary) << page;
        made.pageBytes += page.size();
        page.clear();
        ++pageNumber;
    };
    for (const std::string& lemma : headings) {
        if (page.size() > 256 * 1024)
            flush();
        if (page.empty())
            page = pageHead;
        const std::string heading = upperUtf8(lemma);
        const std::string windows1251 = cp1251::fromUtf8(heading).value_or("");
        textCd += windows1251 + "\r\n";
        crossCd += windows1251 + "\r\n";
        pageCd += pageName() + "\r\n";
        page += "\\pard\\sa120\\fs22\\b ";
        appendRtfText(page, heading);
        page += "\\b0  \\'97 \\i ";
        appendRtfText(page, kParts[rng() % 4]);
        page += "\\i0  ";
        const int words = 8 + static_cast<int>(rng() % 16);
        std::string body;
        for (int w = 0; w < words; ++w) {
            std::string word = zipfWord();
            if (word.size() > 4 && rng() % 3 == 0)  // an ending now and then, as text inflects
                word += kEndings[rng() % std::size(kEndings)];
            body += word;
            body += (w + 1 == words) ? "." : (rng() % 7 == 0 ? ", " : " ");
        }
        appendRtfText(page, body);
        page += "\\par\n";
    }
    flush();
    std::ofstream(folder + "text/text.cd", std::ios::binary) << textCd;
    std::ofstream(folder + "text/cross.cd", std::ios::binary) << crossCd;
    std::ofstream(folder + "text/page.cd", std::ios::binary) << pageCd;
    return made;
}

}  // namespace slovar::bench
