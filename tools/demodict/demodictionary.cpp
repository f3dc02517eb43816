#include "demodictionary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "affixrules.h"
#include "cp1251.h"
#include "partofspeech.h"
#include "readers.h"
#include "rtftext.h"
#include "russianalphabet.h"
#include "thesaurus.h"

namespace slovar::demodict {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLineEnd = "\r\n";

// Page texts are written here in UTF-8 and stored in Windows-1251.
std::string cp(std::string_view utf8) {
    auto bytes = cp1251::fromUtf8(utf8);
    if (!bytes)
        throw std::logic_error("page text outside Windows-1251");
    return *bytes;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path + " (install the Debian package hunspell-ru)");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return content.str();
}

void writeWholeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Windows-1251 text as 7-bit RTF, as slovar-import writes its pages.
std::string rtfText(std::string_view text) {
    std::string out;
    import::RtfText::appendCp1251(out, text);
    return out;
}

struct Article {
    std::string headword;  // display text
    std::string body;      // RTF after the headword
};

struct Page {
    int number = 0;
    unsigned char letter = 0;
    int indexInLetter = 0;
    int pagesOfLetter = 0;
    std::vector<Article> articles;
};

std::string articleBody(const Lemma& lemma, const std::vector<std::string>& forms,
                        const std::vector<Relation>* related) {
    std::string body = rtfText(cp(" — "));
    body += "\\i ";
    body += rtfText(partOfSpeechName(partOfSpeech(lemma.word, lemma.flags)));
    body += "\\i0 .";
    if (!forms.empty()) {
        body += rtfText(cp(" Формы: "));
        for (std::size_t i = 0; i < forms.size(); ++i) {
            if (i)
                body += ", ";
            body += rtfText(forms[i]);
        }
        body += '.';
    }
    if (related != nullptr) {
        // The thesaurus's words in a paragraph of their own under the forms.
        body += "\\par\\pard\\li284\\sa120\\fs22";
        for (const Relation& relation : *related) {
            body += " \\i ";
            body += rtfText(relation.label);
            body += ":\\i0  ";  // the first blank ends the control word
            for (std::size_t i = 0; i < relation.words.size(); ++i) {
                if (i)
                    body += ", ";
                body += rtfText(relation.words[i]);
            }
            body += '.';
        }
    }
    return body;
}

std::string pageRtf(const Page& page) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}";
    rtf += kLineEnd;
    rtf += "\\viewkind4\\uc1\\pard\\qc\\sa240\\f0\\fs40\\b ";
    rtf += rtfText(std::string(1, static_cast<char>(page.letter)));
    rtf += "\\b0\\fs20\\par";
    rtf += kLineEnd;
    rtf += "\\pard\\qc\\sa240\\i ";
    if (page.articles.empty()) {
        rtf += rtfText(cp("в этом словаре слов на эту букву нет"));
    } else {
        std::string caption =
            "страница " + std::to_string(page.indexInLetter + 1) + " из " + std::to_string(page.pagesOfLetter);
        rtf += rtfText(cp(caption));
    }
    rtf += "\\i0\\par";
    rtf += kLineEnd;
    for (const Article& article : page.articles) {
        rtf += "\\pard\\sa120\\fs22\\b ";
        rtf += rtfText(article.headword);
        rtf += "\\b0 ";  // the blank ends the control word; the body brings its own
        rtf += article.body;
        rtf += "\\par";
        rtf += kLineEnd;
    }
    rtf += "}";
    rtf += kLineEnd;
    return rtf;
}

// How many headwords of the page are first found inside an earlier headword,
// which is where opening them from a result list would select. Only the
// headwords are in capitals, so no other text of the page can match first.
std::size_t headwordsFoundEarlier(const Page& page) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < page.articles.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (page.articles[j].headword.find(page.articles[i].headword) != std::string::npos) {
                ++count;
                break;
            }
        }
    }
    return count;
}

bool isPageFileName(const std::string& name) {
    static const std::regex kPageName("[0-9]{4}\\.rtf");
    return std::regex_match(name, kPageName);
}

}  // namespace

std::string pageNumber(int page) { return pageName(page); }

BuildReport buildDemoDictionary(const BuildOptions& options) {
    const std::string dic = readWholeFile(options.dicPath);
    const std::string aff = readWholeFile(options.affPath);
    const AffixRules rules = AffixRules::parse(aff);
    Thesaurus thesaurus;
    if (!options.thesaurusPath.empty()) {
        try {
            thesaurus = Thesaurus::fromSource(import::readMythes(options.thesaurusPath));
        } catch (const import::ImportError& e) {
            throw std::runtime_error(std::string(e.what()) + " (install the Debian package mythes-ru)");
        }
    }

    BuildReport report;
    report.selection = selectLemmas(dic, options.maxLemmas,
                                    [&thesaurus](std::string_view word) { return thesaurus.find(word) != nullptr; });
    report.affixRules = static_cast<std::size_t>(rules.ruleCount());
    report.skippedAffixRules = static_cast<std::size_t>(rules.skippedRules());
    report.thesaurusWords = thesaurus.size();

    // Lemmas by letter; the selection is alphabetical, so each letter's run is too.
    const auto& letters = kLetterPages;
    std::map<unsigned char, std::vector<const Lemma*>> byLetter;
    for (const Lemma& lemma : report.selection.lemmas) {
        byLetter[cp1251::upper(static_cast<unsigned char>(lemma.word.front()))].push_back(&lemma);
    }

    std::string textCd;
    std::string crossCd;
    std::string pageCd;
    std::vector<Page> pages;
    for (std::size_t l = 0; l < letters.size(); ++l) {
        const LetterPage& letter = letters[l];
        int room = kMaxPagesPerLetter;
        for (const LetterPage& other : letters) {
            if (other.firstPage > letter.firstPage)
                room = std::min(room, other.firstPage - letter.firstPage);
        }
        const auto& lemmas = byLetter[letter.capital];
        const std::size_t n = lemmas.size();
        const std::size_t per = std::max<std::size_t>(options.articlesPerPage, 1);
        const int count = std::clamp(static_cast<int>((n + per - 1) / per), 1, room);
        for (int p = 0; p < count; ++p) {
            Page page;
            page.number = letter.firstPage + p;
            page.letter = letter.capital;
            page.indexInLetter = p;
            page.pagesOfLetter = count;
            const std::string number = pageNumber(page.number);
            for (std::size_t i = p * n / count; i < (p + 1) * n / count; ++i) {
                const Lemma& lemma = *lemmas[i];
                const auto forms = rules.expand(lemma.word, lemma.flags);
                report.forms += forms.size();
                const std::vector<Relation>* related = thesaurus.find(lemma.word);
                if (related != nullptr)
                    ++report.articlesWithRelated;
                page.articles.push_back(Article{displayText(lemma.word), articleBody(lemma, forms, related)});
                textCd += page.articles.back().headword + kLineEnd;
                crossCd += crosswordForm(lemma.word) + kLineEnd;
                pageCd += number + kLineEnd;
            }
            report.headwordsFoundEarlier += headwordsFoundEarlier(page);
            pages.push_back(std::move(page));
        }
    }

    const fs::path out(options.outDir);
    std::error_code error;
    fs::create_directories(out / "text", error);
    fs::create_directories(out / "data", error);
    if (!fs::is_directory(out / "text") || !fs::is_directory(out / "data")) {
        throw std::runtime_error("cannot create the folders text and data in " + out.string());
    }
    // Pages of an earlier run that this run does not write would otherwise
    // stay in the listing and turn up when paging.
    for (const auto& entry : fs::directory_iterator(out / "data")) {
        if (entry.is_regular_file() && isPageFileName(entry.path().filename().string())) {
            fs::remove(entry.path(), error);
        }
    }
    writeWholeFile(out / "text" / "text.cd", textCd);
    writeWholeFile(out / "text" / "cross.cd", crossCd);
    writeWholeFile(out / "text" / "page.cd", pageCd);
    for (const Page& page : pages) {
        writeWholeFile(out / "data" / (pageNumber(page.number) + ".rtf"), pageRtf(page));
    }
    report.pages = pages.size();
    return report;
}

}  // namespace slovar::demodict
