#include "demodictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "cp1251.h"
#include "pageload.h"
#include "russianalphabet.h"
#include "cp1251text.h"
#include "folderfiles.h"
#include "tempdir.h"

namespace slovar::demodict {
namespace {

namespace fs = std::filesystem;
using test::cp;
using test::utf16;

// Lines of an index file; every line must end in CR LF, none may hold a
// lone CR or LF.
std::vector<std::string> checkedIndexLines(const fs::path& path) {
    bool malformed = false;
    std::vector<std::string> lines = test::indexLines(path, &malformed);
    EXPECT_FALSE(malformed) << path << ": a line without CR LF or with a stray line break";
    return lines;
}

struct Index {
    std::vector<std::string> text, cross, page;
};

// What the viewer relies on, over a whole output folder: three index files of
// equal length, every page number naming a page file, every alphabet button's
// page present, and each entry's display text in its page's plain text (the
// search "open a found word" makes), in entry order within the page.
Index checkDictionary(const fs::path& dir) {
    Index index{checkedIndexLines(dir / "text" / "text.cd"), checkedIndexLines(dir / "text" / "cross.cd"),
                checkedIndexLines(dir / "text" / "page.cd")};
    EXPECT_EQ(index.text.size(), index.cross.size());
    EXPECT_EQ(index.text.size(), index.page.size());

    for (const LetterPage& letter : kLetterPages) {
        EXPECT_TRUE(fs::is_regular_file(dir / "data" / (pageNumber(letter.firstPage) + ".rtf")))
            << "no page for the button of page " << letter.firstPage;
    }

    const std::string dataDir = (dir / "data").string() + "/";
    std::map<std::string, std::u16string> plainTexts;
    std::map<std::string, std::size_t> searchFrom;
    const std::size_t n = std::min(index.text.size(), index.page.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& page = index.page[k];
        if (!plainTexts.count(page)) {
            if (!fs::is_regular_file(dir / "data" / (page + ".rtf"))) {
                ADD_FAILURE() << "entry " << k << " names page " << page << ", which does not exist";
                plainTexts[page];
                continue;
            }
            plainTexts[page] = loadPageFile(dataDir, page + ".rtf").plainText();
        }
        const std::u16string& plain = plainTexts[page];
        const std::u16string headword = utf16(index.text[k]);
        const std::size_t at = plain.find(headword, searchFrom[page]);
        if (at == std::u16string::npos) {
            ADD_FAILURE() << "entry " << k << " (" << cp1251::toUtf8(index.text[k]) << ") not found in page " << page;
            continue;
        }
        searchFrom[page] = at + headword.size();
    }
    return index;
}

// A small word list in the shapes of the real one: synthetic А words enough
// to fill more pages than the letter has room for, a few words of Е, Ё and
// others, a hyphenated word, and ВВОД before ВОД on one page.
constexpr std::string_view kAff =
    "SET UTF-8\n"
    "SFX K Y 2\n"
    "SFX K   0    а    [^ь]\n"
    "SFX K   0    ом   .\n"
    "SFX L Y 2\n"
    "SFX L   ть   л    ть\n"
    "SFX L   ть   ла   ть\n"
    "SFX A Y 1\n"
    "SFX A   ый   ая   ый\n";

std::string fixtureDic() {
    std::string dic = "0\n";
    for (const char* stem : {"бак", "вар", "гон", "дол", "жим", "зов", "кан", "лом", "мир", "нос", "пар", "рок", "сон",
                             "тон", "ук",  "фон", "хор", "цап", "чин", "шар", "щуп", "юг",  "як",  "бот", "вес"}) {
        dic += std::string("а") + stem + "/K\n";
    }
    dic +=
        "ехать/L\nель/K\nерш/K\nесаул/K\nевнух/K\n"
        "ёж/K\nёрш/K\nёлочный/A\n"
        "вод/K\nввод/K\nстол/K\nкто-нибудь/K\nбелый/A\nчитать/L\nяр/K\n"
        "Москва/K\n";
    return dic;
}

class DemoDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "out");
        scratch_.write("words.dic", fixtureDic());
        scratch_.write("words.aff", std::string(kAff));
        options_.dicPath = (dir_ / "words.dic").string();
        options_.affPath = (dir_ / "words.aff").string();
        options_.outDir = (dir_ / "out").string();
        options_.articlesPerPage = 2;
    }
    fs::path out() const { return dir_ / "out"; }

    TempDir scratch_;
    const fs::path dir_ = scratch_.path();
    BuildOptions options_;
};

TEST_F(DemoDictionary, OutputHoldsWhatTheViewerReliesOn) {
    const BuildReport report = buildDemoDictionary(options_);
    const Index index = checkDictionary(out());
    ASSERT_EQ(index.text.size(), report.selection.lemmas.size());
    EXPECT_EQ(index.text.size(), 39u);  // 40 lemmas, ЕРШ kept once as ЁРШ
    for (std::size_t k = 0; k < index.text.size(); ++k) {
        EXPECT_EQ(index.text[k], displayText(report.selection.lemmas[k].word));
        EXPECT_EQ(index.cross[k], crosswordForm(report.selection.lemmas[k].word));
    }
    EXPECT_EQ(report.headwordsFoundEarlier, 1u);  // ВОД inside ВВОД
}

TEST_F(DemoDictionary, PagesStayInTheirLettersRoomInAlphabeticalOrder) {
    const BuildReport report = buildDemoDictionary(options_);
    const auto& lemmas = report.selection.lemmas;
    const Index index = checkDictionary(out());
    ASSERT_EQ(index.page.size(), lemmas.size());

    // Entries per page; the entry order is page order and alphabetical order.
    std::map<std::string, int> perPage;
    for (std::size_t k = 0; k < index.page.size(); ++k) {
        ++perPage[index.page[k]];
        if (k > 0) {
            EXPECT_LE(index.page[k - 1], index.page[k]) << "entries out of page order at " << k;
            EXPECT_TRUE(alphabeticalLess(lemmas[k - 1].word, lemmas[k].word)) << "out of alphabetical order at " << k;
        }
    }
    // 25 А words, two per page wanted: the nine pages of А's room, evenly filled.
    for (int p = 10; p <= 18; ++p) {
        const int count = perPage[pageNumber(p)];
        EXPECT_TRUE(count == 2 || count == 3) << "page " << p << " holds " << count;
    }
    EXPECT_EQ(perPage.count("0019"), 0u);
    // Е has the one page 0060, since 0061 is Ё's; Ё (3 words) goes on to 0062.
    EXPECT_EQ(perPage["0060"], 4);
    EXPECT_EQ(perPage["0061"] + perPage["0062"], 3);
    EXPECT_GE(perPage["0061"], 1);
    EXPECT_GE(perPage["0062"], 1);

    // Every page file lies in its letter's room; no stray pages.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(out() / "data"))
        files.insert(entry.path().filename().string());
    for (const std::string& file : files) {
        const int number = std::stoi(file.substr(0, 4));
        bool inRoom = false;
        const auto& letters = kLetterPages;
        for (std::size_t l = 0; l < letters.size(); ++l) {
            int next = letters[l].firstPage + kMaxPagesPerLetter;
            for (const auto& other : letters) {
                if (other.firstPage > letters[l].firstPage)
                    next = std::min(next, other.firstPage);
            }
            inRoom = inRoom || (number >= letters[l].firstPage && number < next);
        }
        EXPECT_TRUE(inRoom) << file;
    }
}

TEST_F(DemoDictionary, ArticlesShowBoldHeadwordPartOfSpeechAndForms) {
    buildDemoDictionary(options_);
    const std::string dataDir = (out() / "data").string() + "/";
    const RichDocument page = loadPageFile(dataDir, "0180.rtf");  // С
    const std::u16string plain = page.plainText();
    EXPECT_NE(plain.find(utf16(cp("\r\nСТОЛ — существительное. Формы: стола, столом.\r\n"))), std::u16string::npos);

    const std::u16string reading = loadPageFile(dataDir, "0190.rtf").plainText();  // Т: no words
    EXPECT_NE(reading.find(utf16(cp("в этом словаре слов на эту букву нет"))), std::u16string::npos);

    const std::u16string verbs = loadPageFile(dataDir, "0240.rtf").plainText();  // Ч
    EXPECT_NE(verbs.find(utf16(cp("ЧИТАТЬ — глагол. Формы: читал, читала."))), std::u16string::npos);

    bool bold = false;
    for (const Paragraph& paragraph : page.paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text == utf16(cp("СТОЛ")))
                bold = run.format.bold;
            if (run.text.find(utf16(cp("существительное"))) != std::u16string::npos) {
                EXPECT_FALSE(run.format.bold);
            }
        }
    }
    EXPECT_TRUE(bold) << "the headword is not a bold run of its own";
}

TEST_F(DemoDictionary, SecondRunGivesTheSameBytesAndDropsStalePages) {
    buildDemoDictionary(options_);
    const auto first = test::snapshot(out());
    scratch_.write("out/data/0099.rtf", "{\\rtf1 old}");
    scratch_.write("out/data/notes.txt", "kept");
    buildDemoDictionary(options_);
    auto second = test::snapshot(out());
    EXPECT_EQ(second.erase("data/notes.txt"), 1u);
    EXPECT_EQ(second, first);
}

TEST_F(DemoDictionary, MissingWordListNamesThePackageToInstall) {
    options_.dicPath = (dir_ / "none" / "ru_RU.dic").string();
    try {
        buildDemoDictionary(options_);
        FAIL() << "no error for a missing word list";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("install the Debian package hunspell-ru"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(options_.dicPath), std::string::npos) << e.what();
    }
}

TEST_F(DemoDictionary, ArticlesListTheThesaurusWordsUnderTheForms) {
    scratch_.write("th.dat",
                   "\xEF\xBB\xBFUTF-8\n"
                   "стол|2\n(синоним)|парта|верстак\n(связанный термин)|стул\n"
                   "небывалое|1\n(синоним)|чудо\n");
    scratch_.write("th.idx", "UTF-8\n2\nнебывалое|60\nстол|9\n");
    options_.thesaurusPath = (dir_ / "th.dat").string();
    const BuildReport report = buildDemoDictionary(options_);
    EXPECT_EQ(report.thesaurusWords, 2u);
    EXPECT_EQ(report.articlesWithRelated, 1u);
    checkDictionary(out());
    const std::u16string plain = loadPageFile((out() / "data").string() + "/", "0180.rtf").plainText();
    EXPECT_NE(plain.find(utf16(cp("СТОЛ — существительное. Формы: стола, столом.\r\n"
                                  "синонимы: парта, верстак. связанные слова: стул.\r\n"))),
              std::u16string::npos);

    options_.thesaurusPath = (dir_ / "none.dat").string();
    try {
        buildDemoDictionary(options_);
        FAIL() << "no error for a missing thesaurus";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("mythes-ru"), std::string::npos) << e.what();
    }
}

// A slice of the real word list, when hunspell-ru is installed.
TEST_F(DemoDictionary, RealWordListSlice) {
    if (!fs::exists(SLOVAR_TEST_HUNSPELL_DIC))
        GTEST_SKIP() << "hunspell-ru is not installed";
    options_.dicPath = SLOVAR_TEST_HUNSPELL_DIC;
    options_.affPath = SLOVAR_TEST_HUNSPELL_AFF;
    options_.maxLemmas = 3000;
    options_.articlesPerPage = kDefaultArticlesPerPage;
    const BuildReport report = buildDemoDictionary(options_);
    EXPECT_EQ(report.selection.lemmas.size(), 3000u);
    EXPECT_EQ(report.skippedAffixRules, 0u);
    const Index index = checkDictionary(out());
    EXPECT_EQ(index.text.size(), 3000u);
    for (const std::string& cross : index.cross) {
        for (char c : cross) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0xC0 && byte <= 0xDF) << cp1251::toUtf8(cross);
        }
    }
}

// The dictionary the build lays out beside the viewer, when it has been built.
TEST(DemoDictionaryBuildOutput, IsCompleteAndFillsAllThreeBlocks) {
    const fs::path bin = SLOVAR_BUILD_BIN_DIR;
    if (!fs::exists(bin / "text" / "text.cd"))
        GTEST_SKIP() << "the demo dictionary has not been built";
    const Index index = checkDictionary(bin);
    EXPECT_GE(index.text.size(), 30000u);
    EXPECT_LE(index.text.size(), 50000u);
}

}  // namespace
}  // namespace slovar::demodict
