#include "tools/demodict/demodictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "import/writer/alphabeticalorder.h"
#include "base/cp1251.h"
#include "tests/common/cp1251text.h"
#include "index/layout/dictionarylayout.h"
#include "tests/common/folderfiles.h"
#include "import/writer/headwordforms.h"
#include "index/layout/letterpages.h"
#include "import/writer/letterrooms.h"
#include "pages/pageload.h"
#include "tests/common/tempdir.h"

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

// Every alphabet button opens a page of the volumes (one dictionary: just
// itself): its letter's first page in a volume that has the letter's words,
// else the letter's stub in the first volume; no later volume has a stub.
void checkLetterPages(const std::vector<fs::path>& volumes) {
    std::vector<std::set<std::string>> named;  // the pages each volume's entries name
    for (const fs::path& volume : volumes) {
        const std::vector<std::string> pages = checkedIndexLines(volume / layout::kPageIndexFile);
        named.emplace_back(pages.begin(), pages.end());
    }
    for (const LetterPage& letter : kLetterPages) {
        const std::string page = pageName(letter.firstPage);
        const auto file = [&](std::size_t v) { return volumes[v] / "data" / layout::pageFileName(page); };
        if (std::none_of(named.begin(), named.end(), [&](const auto& pages) { return pages.count(page) > 0; })) {
            EXPECT_TRUE(fs::is_regular_file(file(0))) << "no stub for the button of page " << page;
        }
        for (std::size_t v = 1; v < volumes.size(); ++v)
            EXPECT_EQ(fs::exists(file(v)), named[v].count(page) > 0) << "volume " << v + 1 << ", page " << page;
    }
}

// What the viewer relies on, over a whole output folder: three index files of
// equal length, every page number naming a page file, and each entry's
// display text in its page's plain text (the search "open a found word"
// makes), in entry order within the page.
Index checkDictionary(const fs::path& dir) {
    Index index{checkedIndexLines(dir / layout::kTextIndexFile), checkedIndexLines(dir / layout::kCrossIndexFile),
                checkedIndexLines(dir / layout::kPageIndexFile)};
    EXPECT_EQ(index.text.size(), index.cross.size());
    EXPECT_EQ(index.text.size(), index.page.size());

    const std::string dataDir = (dir / "data").string() + "/";
    std::map<std::string, std::u16string> plainTexts;
    std::map<std::string, std::size_t> searchFrom;
    const std::size_t n = std::min(index.text.size(), index.page.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& page = index.page[k];
        if (!plainTexts.count(page)) {
            if (!fs::is_regular_file(dir / "data" / layout::pageFileName(page))) {
                ADD_FAILURE() << "entry " << k << " names page " << page << ", which does not exist";
                plainTexts[page];
                continue;
            }
            plainTexts[page] = loadPageFile(dataDir, layout::pageFileName(page)).plainText();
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
// to fill several pages, a few words of Е, Ё and others, a hyphenated word,
// and ВВОД before ВОД on one page.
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
        options_.pageBytes = 1024;
    }
    fs::path out() const { return dir_ / "out"; }

    TempDir scratch_;
    const fs::path dir_ = scratch_.path();
    BuildOptions options_;
};

TEST_F(DemoDictionary, OutputHoldsWhatTheViewerReliesOn) {
    const BuildReport report = buildDemoDictionary(options_);
    const Index index = checkDictionary(out());
    checkLetterPages({out()});
    ASSERT_EQ(index.text.size(), report.selection.lemmas.size());
    EXPECT_EQ(index.text.size(), 39u);  // 40 lemmas, ЕРШ kept once as ЁРШ
    for (std::size_t k = 0; k < index.text.size(); ++k) {
        const auto forms = import::HeadwordForms::of(cp1251::toUtf8(report.selection.lemmas[k].word));
        EXPECT_EQ(index.text[k], forms.display);
        EXPECT_EQ(index.cross[k], forms.cross);
    }
    EXPECT_EQ(report.headwordsFoundEarlier, 1u);  // ВОД inside ВВОД
}

TEST_F(DemoDictionary, EntriesInAlphabeticalOrderOnTheirLettersPages) {
    buildDemoDictionary(options_);
    const Index index = checkDictionary(out());
    checkLetterPages({out()});
    EXPECT_TRUE(std::is_sorted(index.text.begin(), index.text.end(), import::AlphabeticalOrder::less));
    // Each entry's page lies among its letter's page numbers; А's 25 words fill several.
    std::set<std::string> pagesOfA;
    for (std::size_t k = 0; k < index.page.size(); ++k) {
        const int number = std::stoi(index.page[k].substr(0, 4));
        const int group = import::letterGroupOf(static_cast<unsigned char>(index.text[k][0]));
        bool inRoom = false;
        for (const import::LetterRoom& room : import::letterRooms())
            inRoom = inRoom || (group >= room.firstGroup && group <= room.lastGroup && number >= room.firstNumber &&
                                number < room.firstNumber + room.numbers);
        EXPECT_TRUE(inRoom) << cp1251::toUtf8(index.text[k]) << " on " << index.page[k];
        if (group == 0)
            pagesOfA.insert(index.page[k]);
    }
    EXPECT_GE(pagesOfA.size(), 3u);
}

TEST_F(DemoDictionary, ArticlesShowBoldHeadwordPartOfSpeechAndForms) {
    buildDemoDictionary(options_);
    const std::string dataDir = (out() / "data").string() + "/";
    const RichDocument page = loadPageFile(dataDir, "0180.rtf");  // С
    const std::u16string plain = page.plainText();
    EXPECT_NE(plain.find(utf16(cp("\r\nСТОЛ\r\nсуществительное. Формы: стола, столом.\r\n"))), std::u16string::npos);

    const std::u16string reading = loadPageFile(dataDir, "0190.rtf").plainText();  // Т: no words
    EXPECT_NE(reading.find(utf16(cp("в этом словаре слов на эту букву нет"))), std::u16string::npos);

    const std::u16string verbs = loadPageFile(dataDir, "0240.rtf").plainText();  // Ч
    EXPECT_NE(verbs.find(utf16(cp("ЧИТАТЬ\r\nглагол. Формы: читал, читала."))), std::u16string::npos);

    bool bold = false;
    for (const Paragraph& paragraph : page.paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text == utf16(cp("СТОЛ")))
                bold = run.format.bold;
            if (run.text.find(utf16(cp("существительное"))) != std::u16string::npos) {
                EXPECT_FALSE(run.format.bold);
                EXPECT_TRUE(run.format.italic);
            }
        }
    }
    EXPECT_TRUE(bold) << "the headword is not a bold run of its own";
}

TEST_F(DemoDictionary, SecondRunGivesTheSameBytesAndReplacesOnlyTheDictionary) {
    buildDemoDictionary(options_);
    auto first = test::snapshot(out());
    scratch_.write("out/data/0099.rtf", "{\\rtf1 old}");
    scratch_.write("out/3/text/text.cd", "a volume of an earlier run");
    scratch_.write("out/notes.txt", "kept");
    buildDemoDictionary(options_);
    auto second = test::snapshot(out());
    EXPECT_EQ(second.erase("notes.txt"), 1u);
    // The full-text index is there both times, but a Xapian database carries
    // an identity of its own: its bytes differ from run to run.
    for (auto* files : {&first, &second}) {
        EXPECT_EQ(std::erase_if(*files,
                                [](const auto& file) { return file.first.find("fulltext/") != std::string::npos; }) > 0,
                  true);
    }
    EXPECT_EQ(second, first);
}

// Over the 50,000 entries one index holds: a volume set, which replaces the
// single dictionary an earlier run left.
TEST_F(DemoDictionary, OverAnIndexsEntriesAVolumeSetInPlaceOfASingleDictionary) {
    buildDemoDictionary(options_);
    ASSERT_TRUE(fs::is_directory(out() / "text"));
    std::string dic = "0\n";
    const std::string letters = cp("бвгдклмнпрстфхцч");
    for (int i = 0; i < 50001; ++i) {
        std::string word = cp("а");
        for (int n = i, d = 0; d < 4; ++d, n /= 16)
            word += letters[n % 16];
        dic += cp1251::toUtf8(word) + "/K\n";
    }
    dic += cp1251::toUtf8(cp("бор")) + "/K\n";
    scratch_.write("words.dic", dic);
    options_.pageBytes = 256 * 1024;
    const BuildReport report = buildDemoDictionary(options_);
    EXPECT_EQ(report.volumes, 2u);
    EXPECT_FALSE(fs::exists(out() / "text"));
    EXPECT_FALSE(fs::exists(out() / "data"));
    EXPECT_EQ(layout::volumeFolders(out().string()).size(), 2u);
    const Index second = checkDictionary(out() / "2");
    EXPECT_EQ(cp1251::toUtf8(second.text.back()), "БОР");
    checkLetterPages({out() / "1", out() / "2"});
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
    EXPECT_NE(plain.find(utf16(cp("СТОЛ\r\nсуществительное. Формы: стола, столом.\r\n"
                                  "синонимы: парта, верстак.\r\nсвязанные слова: стул.\r\n"))),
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
    options_.pageBytes = 256 * 1024;
    const BuildReport report = buildDemoDictionary(options_);
    EXPECT_EQ(report.selection.lemmas.size(), 3000u);
    EXPECT_EQ(report.skippedAffixRules, 0u);
    const Index index = checkDictionary(out());
    checkLetterPages({out()});
    EXPECT_EQ(index.text.size(), 3000u);
    for (const std::string& cross : index.cross) {
        for (char c : cross) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0xC0 && byte <= 0xDF) << cp1251::toUtf8(cross);
        }
    }
}

// The dictionary the build lays out beside the viewer, when it has been
// built: a volume set of every lemma that qualifies, everyday words among
// them, and no single dictionary of an older build beside it.
TEST(DemoDictionaryBuildOutput, IsAVolumeSetOfEveryCommonWord) {
    const fs::path bin = SLOVAR_BUILD_BIN_DIR;
    const std::vector<std::string> volumes = layout::volumeFolders(bin.string());
    if (volumes.empty())
        GTEST_SKIP() << "the demo dictionary has not been built";
    EXPECT_FALSE(fs::exists(bin / "text"));
    EXPECT_FALSE(fs::exists(bin / "data"));
    std::set<std::string> headwords;
    for (const std::string& volume : volumes) {
        SCOPED_TRACE(volume);
        const Index index = checkDictionary(volume);
        EXPECT_LE(index.text.size(), layout::kMaxEntries);
        headwords.insert(index.text.begin(), index.text.end());
    }
    checkLetterPages(std::vector<fs::path>(volumes.begin(), volumes.end()));
    EXPECT_GE(headwords.size(), 90000u);
    for (const char* word : {"КОТ", "ЛЕВ", "ТИГР", "ДУБ", "ЛИПА", "РОТ", "ЛОБ", "ЁЖ", "ЕЛЬ", "СОН", "КОШКА", "МАМА",
                             "ОГОНЬ", "СОЛНЦЕ", "ВЕТЕР"})
        EXPECT_EQ(headwords.count(cp(word)), 1u) << word;
}

}  // namespace
}  // namespace slovar::demodict
