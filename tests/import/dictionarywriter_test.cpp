// The dictionary writer through the viewer's own readers: the index loader,
// the headword and crossword searches, the page listing and paging, the page
// load and the find that opening a hit performs.

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "import/writer/alphabeticalorder.h"
#include "import/writer/dictionarywriter.h"
#include "import/importer.h"
#include "tests/import/importtestutil.h"
#include "index/firstarticlepage.h"
#include "index/loadwordindex.h"
#include "import/writer/outputfolder.h"
#include "pages/qt/pagelisting.h"
#include "pages/pageload.h"
#include "import/writer/rtfarticlewriter.h"
#include "pages/paging.h"
#include "index/searches.h"
#include "tests/common/tempdir.h"
#include "pages/textfind.h"

using namespace slovar;
using namespace slovar::import;
using namespace importtest;

namespace {

// Writes a source by hand into dir/out and returns the output folder ("…/out/").
std::string writeSource(const TempDir& dir, const Source& source, std::size_t pageBytes = 256 * 1024) {
    const std::string out = dir.path() + "out";
    OutputFolder folder(out, false);
    const DictionaryWriter writer(source);
    WriteOptions options;
    options.pageBytes = pageBytes;
    const WriteReport report = writer.write(folder, options);
    folder.commit(report.written);
    return out + "/";
}

// The page's paragraphs as UTF-8 text.
std::vector<std::string> paragraphs(const RichDocument& doc) {
    std::vector<std::string> texts;
    for (const Paragraph& p : doc.paragraphs) {
        std::u16string t;
        for (const TextRun& r : p.runs)
            t += r.text;
        texts.push_back(utf8(t));
    }
    return texts;
}

// What opening a hit of the display text does: its page loaded, the text found.
struct Opened {
    RichDocument page;
    int position = -1;
};
Opened openHit(const std::string& appDir, const WordIndex& index, std::uint32_t entry) {
    Opened opened;
    const std::string page(index.text(entry, Column::PageNumber));
    opened.page = loadPageFile(appDir + "data/", page + ".rtf");
    opened.position =
        findExact(opened.page.plainText(), u16(utf8(std::string(index.text(entry, Column::DisplayText)))));
    return opened;
}

TEST(DictionaryWriter, RoundTripThroughTheIndexSearchesAndPages) {
    const TempDir dir;
    dir.write("d.tsv",
              "кот\tдомашнее животное\n"
              "за\u0301мок\tукреплённое жилище\n"
              "ёж\tколючий зверёк\n"
              "α-частица\tядро гелия (α) 😀\n"
              "Кот\tещё значение\\nвторая строка\n"
              "ель\tдерево\n");
    const std::string out = dir.path() + "out/";
    const ImportReport report = importDictionary(tsvFormat(), dir.path() + "d.tsv", out, {});
    EXPECT_EQ(report.entries, 5u);
    EXPECT_EQ(report.replaced, 1u);

    WordIndex index;
    LoadWordIndex(out, index);
    ASSERT_EQ(index.entryCount(), 5u);
    // The index files are parallel, in alphabetical order.
    const auto text = indexLines(out + "text/text.cd");
    EXPECT_EQ(indexLines(out + "text/cross.cd").size(), text.size());
    EXPECT_EQ(indexLines(out + "text/page.cd").size(), text.size());
    EXPECT_TRUE(std::is_sorted(text.begin(), text.end(), AlphabeticalOrder::less));

    const std::pair<std::string, std::vector<std::string>> typed[] = {
        {"кот", {"КОТ", "домашнее животное", "ещё значение", "вторая строка"}},
        {"замок", {"ЗАМОК", "укреплённое жилище"}},
        {"ёж", {"ЁЖ", "колючий зверёк"}},
        {"?-ч", {"?-ЧАСТИЦА", "ядро гелия (α) 😀"}},
        {"ель", {"ЕЛЬ", "дерево"}},
    };
    for (const auto& [word, article] : typed) {
        const Hits hits = findHeadwords(index, cp(word));
        ASSERT_EQ(hits.size(), 1u) << word;
        EXPECT_EQ(utf8(std::string(index.text(hits[0], Column::DisplayText))), article[0]);
        const Opened opened = openHit(out, index, hits[0]);
        ASSERT_GE(opened.position, 0) << word;
        // The article follows its heading, paragraph by paragraph.
        const std::vector<std::string> paras = paragraphs(opened.page);
        const auto heading = std::find(paras.begin(), paras.end(), article[0]);
        ASSERT_NE(heading, paras.end()) << word;
        EXPECT_EQ(std::vector<std::string>(heading,
                                           heading + std::min<std::ptrdiff_t>(article.size(), paras.end() - heading)),
                  article);
    }
    // The crossword form spells Ё as Е.
    const Hits cross = findCrosswordWords(index, cp("еж"));
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_EQ(utf8(std::string(index.text(cross[0], Column::DisplayText))), "ЁЖ");
}

// Opening a hit selects its article's heading even when the page's title or
// caption holds the same text: the one-letter word "И", the number "1".
TEST(DictionaryWriter, OpeningAWordTheFrameHoldsSelectsItsHeading) {
    const TempDir dir;
    dir.write("d.tsv", "и\tсоюз\nиволга\tптица\n1\tединица\n");
    const std::string out = dir.path() + "out/";
    importDictionary(tsvFormat(), dir.path() + "d.tsv", out, {});
    WordIndex index;
    LoadWordIndex(out, index);
    ASSERT_EQ(index.entryCount(), 3u);
    for (std::uint32_t entry = 0; entry < index.entryCount(); ++entry) {
        const Opened opened = openHit(out, index, entry);
        const std::string display = utf8(std::string(index.text(entry, Column::DisplayText)));
        int offset = 0;
        for (const std::string& paragraph : paragraphs(opened.page)) {
            if (paragraph == display)
                break;
            offset += static_cast<int>(u16(paragraph).size()) + 2;
        }
        EXPECT_EQ(opened.position, offset) << display;
    }
}

TEST(DictionaryWriter, CardsHeadwordsExtrasAndStyles) {
    Source source;
    source.cards.push_back(card({"дом", "здание"}, {"строение"}));
    source.cards.push_back(card({"Дом"}, {"Дом.", "жилище"}));  // the first line only repeats the headword
    Card key = card({"ключ"}, {"от замка"});
    key.headwords[0].extra = "(м.)";
    source.cards.push_back(key);
    Card styled = card({"вода"}, {});
    Style bold, italic, underline, sup, sub, red;
    bold.bold = true;
    italic.italic = true;
    underline.underline = true;
    sup.superscript = true;
    sub.subscript = true;
    red.color = 0xC00000;
    styled.body.push_back(
        {0, {{"H", {}}, {"2", sub}, {"O", {}}, {"м", bold}, {"к", italic}, {"у", underline}, {"3", sup}, {"к", red}}});
    styled.body.push_back({2, {{"отступ", {}}}});
    source.cards.push_back(styled);

    const TempDir dir;
    const std::string out = writeSource(dir, source);
    WordIndex index;
    LoadWordIndex(out, index);
    auto articleOf = [&](const std::string& word) {
        const Hits hits = findHeadwords(index, cp(word));
        EXPECT_EQ(hits.size(), 1u) << word;
        const Opened opened = openHit(out, index, hits.at(0));
        EXPECT_GE(opened.position, 0) << word;
        const std::vector<std::string> paras = paragraphs(opened.page);
        // From the paragraph that begins with the heading to the next heading.
        const std::string display = utf8(cp1251::upperCase(cp(word)));
        auto it =
            std::find_if(paras.begin(), paras.end(), [&](const std::string& p) { return p.rfind(display, 0) == 0; });
        std::vector<std::string> article;
        if (it != paras.end())
            article.push_back(*it++);
        for (; it != paras.end() && !it->empty() && utf8(cp1251::upperCase(cp(*it))) != *it; ++it)
            article.push_back(*it);
        return std::make_pair(opened.page, article);
    };
    // One entry for both cards of ДОМ, in source order; ЗДАНИЕ under З with the shared body.
    EXPECT_EQ(articleOf("дом").second, (std::vector<std::string>{"ДОМ", "строение", "жилище"}));
    EXPECT_EQ(articleOf("здание").second.at(1), "строение");
    EXPECT_EQ(std::string(index.text(findHeadwords(index, cp("здание")).at(0), Column::PageNumber)), "0080");
    EXPECT_EQ(articleOf("ключ").second.at(0), "КЛЮЧ (м.)");

    const auto [page, paras] = articleOf("вода");
    ASSERT_GE(paras.size(), 3u);
    EXPECT_EQ(paras[1], "H2Oмку3к");
    const Paragraph* line = nullptr;
    for (const Paragraph& p : page.paragraphs)
        if (!p.runs.empty() && p.runs[0].text == u"H")
            line = &p;
    ASSERT_NE(line, nullptr);
    auto formatOf = [&](const std::u16string& text) {
        for (const TextRun& r : line->runs)
            if (r.text == text)
                return r.format;
        ADD_FAILURE() << utf8(text);
        return CharFormat{};
    };
    EXPECT_EQ(formatOf(u"2").verticalAlignment, VerticalAlignment::Subscript);
    EXPECT_EQ(formatOf(u"3").verticalAlignment, VerticalAlignment::Superscript);
    EXPECT_TRUE(formatOf(u"м").bold);
    EXPECT_TRUE(formatOf(u"у").underline);
    EXPECT_EQ(formatOf(u"к").italic, true);  // the first к
    EXPECT_EQ(line->runs.back().format.color, std::optional<std::uint32_t>(0xC00000));
    for (const Paragraph& p : page.paragraphs) {
        if (!p.runs.empty() && p.runs[0].text == u"отступ") {
            EXPECT_EQ(p.format.leftIndentTwips, 2 * RtfArticleWriter::kIndentTwips);
        }
    }
}

// The extras a volume may hold beside its index and pages are told every
// entry as the index files hold it, with its article's plain text, and write
// into the folder being written.
TEST(DictionaryWriter, VolumeExtrasAreToldEveryEntryAndWriteBesideTheIndex) {
    struct Recorder : VolumeExtras {
        std::vector<std::string> calls;
        void beginVolume(const std::string& prefix) override { calls.push_back("begin " + prefix); }
        void addEntry(const WrittenEntry& e) override {
            calls.push_back(std::to_string(e.entry) + " " + utf8(std::string(e.display)) + " " +
                            utf8(std::string(e.cross)) + " " + std::string(e.pageName) + " " +
                            std::string(e.plainText));
        }
        void endVolume(OutputFolder& folder, const std::string& prefix) override {
            calls.push_back("end " + prefix);
            folder.writeFile(prefix + "text/extra.dat", "x");
        }
    };
    Source source;
    source.cards.push_back(card({"дом"}, {"Дом.", "жилище"}));  // the first line only repeats the headword
    Card key = card({"ключ", "ёж-рыба"}, {"от замка"});
    key.headwords[0].extra = "(м.)";
    source.cards.push_back(key);
    Recorder first, second;
    VolumeExtrasGroup both({&first, &second});

    const TempDir dir;
    OutputFolder folder(dir.path() + "out", false);
    WriteOptions options;
    options.extras = &both;
    const DictionaryWriter writer(source);
    const WriteReport report = writer.write(folder, options);
    // Told again after the writing, the entries are the same, each with the
    // text it is given in entry order.
    Recorder after;
    std::vector<std::size_t> asked;
    const std::string texts[] = {"ДОМ\nжилище", "ЁЖ-РЫБА\nот замка", "КЛЮЧ (м.)\nот замка"};
    writer.tellIndexExtras(after, folder, report, [&](std::size_t entry) {
        asked.push_back(entry);
        return std::string_view(texts[entry]);
    });
    folder.commit(report.written);

    const std::vector<std::string> expected = {
        "begin ",
        "0 ДОМ ДОМ 0050 ДОМ\nжилище",
        "1 ЁЖ-РЫБА ЕЖРЫБА 0061 ЁЖ-РЫБА\nот замка",
        "2 КЛЮЧ КЛЮЧ 0110 КЛЮЧ (м.)\nот замка",
        "end ",
    };
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
    EXPECT_EQ(after.calls, expected);
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(readFile(dir.path() + "out/text/extra.dat"), "x");
    EXPECT_EQ(indexLines(dir.path() + "out/text/page.cd"), (std::vector<std::string>{"0050", "0061", "0110"}));
}

TEST(DictionaryWriter, EveryButtonPageExistsAlsoForLettersWithoutWords) {
    Source source;
    source.cards.push_back(card({"кот"}, {"животное"}));
    const TempDir dir;
    const std::string out = writeSource(dir, source);
    const std::vector<std::string> listing = listPages(out + "data/");
    EXPECT_EQ(listing.size(), 30u);
    for (const char* page : {"0010", "0060", "0061", "0110", "0260", "0290"}) {
        const std::vector<std::string> paras = paragraphs(loadPageFile(out + "data/", std::string(page) + ".rtf"));
        const bool empty = std::find(paras.begin(), paras.end(), "в этом словаре слов на эту букву нет") != paras.end();
        EXPECT_EQ(empty, std::string(page) != "0110") << page;
    }
}

// A dictionary of another script has its words after Я's room, behind the 30
// stubs: reading starts at its first page of articles.
TEST(DictionaryWriter, ADictionaryOfAnotherScriptStartsBehindTheStubs) {
    Source source;
    for (const char* word : {"maison", "chat", "arbre"})
        source.cards.push_back(card({word}, {"mot"}));
    const TempDir dir;
    const std::string out = writeSource(dir, source);
    WordIndex index;
    LoadWordIndex(out, index);
    const std::vector<std::string> listing = listPages(out + "data/");
    EXPECT_EQ(listing.size(), 31u);
    EXPECT_EQ(listing.front(), "0010.rtf");
    EXPECT_EQ(firstArticlePage(index), "0300.rtf");
}

TEST(DictionaryWriter, PagingWalksEveryLetterPageInOrderWhenALetterOverflowsItsNumbers) {
    // Е has the one number 0060 and Ё nine: with tiny pages both overflow
    // into six-digit names, which every listing must sort in place.
    Source source;
    for (int i = 0; i < 150; ++i)
        source.cards.push_back(card({"е" + std::to_string(1000 + i)}, {"слово на Е"}));
    for (int i = 0; i < 12; ++i)
        source.cards.push_back(card({"ё" + std::to_string(10 + i)}, {"слово на Ё"}));
    for (const char* w : {"ж", "а", "щука", "ъ", "ыр", "zebra", "1", "дом"})
        source.cards.push_back(card({w}, {"слово"}));
    const TempDir dir;
    const std::string out = writeSource(dir, source, 1);
    WordIndex index;
    LoadWordIndex(out, index);
    const std::vector<std::string> pageCd = indexLines(out + "text/page.cd");

    const std::pair<const char*, QLocale> locales[] = {
        {"C", QLocale::c()}, {"ru_RU", QLocale("ru_RU")}, {"en_US", QLocale("en_US")}};
    for (const auto& [name, locale] : locales) {
        SCOPED_TRACE(name);
        QLocale::setDefault(locale);
        const std::vector<std::string> listing = listPages(out + "data/");
        std::vector<std::string> bytewise = listing;
        std::sort(bytewise.begin(), bytewise.end());
        EXPECT_EQ(listing, bytewise);
        // Forward from the first page visits every page once, in listing order.
        std::vector<std::string> walked{"0010.rtf"};
        while (walked.size() <= listing.size()) {
            const std::string& next = pageForward(listing, walked.back());
            if (next == walked.back())
                break;
            walked.push_back(next);
        }
        EXPECT_EQ(walked, listing);
        // Back from the last page returns the same way.
        std::vector<std::string> back{listing.back()};
        while (back.size() <= listing.size() && back.back() != "0010.rtf")
            back.push_back(pageBack(listing, back.back()));
        EXPECT_EQ(std::vector<std::string>(back.rbegin(), back.rend()), listing);
        // The entries, in alphabetical order, lie on pages in walking order.
        std::size_t at = 0;
        for (const std::string& page : pageCd) {
            const auto it = std::find(listing.begin() + at, listing.end(), page + ".rtf");
            ASSERT_NE(it, listing.end()) << page;
            at = static_cast<std::size_t>(it - listing.begin());
        }
    }
    QLocale::setDefault(QLocale::system());
    const std::vector<std::string> listing = listPages(out + "data/");
    EXPECT_NE(std::find(listing.begin(), listing.end(), "006001.rtf"), listing.end());
    EXPECT_NE(std::find(listing.begin(), listing.end(), "006111.rtf"), listing.end());
    EXPECT_EQ(pageCd.front(), "0010");            // А
    EXPECT_EQ(pageCd.back().substr(0, 2), "03");  // the other scripts after Я
}

// An article larger than a page goes on over the pages after its first, each
// headed "… (продолжение)"; a line longer than a page is cut between words.
// No page is larger than asked, and the index points at the first.
TEST(DictionaryWriter, AnArticleLargerThanAPageIsCutAcrossPages) {
    constexpr std::size_t kPageBytes = 16 * 1024;
    std::vector<std::string> lines;
    for (int i = 0; i < 120; ++i)
        lines.push_back("строка " + std::to_string(i) + " длинного толкования кота, в котором много слов");
    std::string longLine;
    for (int i = 0; longLine.size() < 3 * kPageBytes; ++i)
        longLine += "слово" + std::to_string(i) + ' ';
    longLine.pop_back();
    lines.push_back(longLine);
    lines.push_back("последняя строка");
    Source source;
    Card big;
    big.headwords.push_back({"кот", {}});
    for (const std::string& line : lines)
        big.body.push_back({0, {{line, {}}}});
    source.cards.push_back(big);
    source.cards.push_back(card({"кошка"}, {"самка кота"}));

    const TempDir dir;
    const std::string out = dir.path() + "out";
    OutputFolder folder(out, false);
    WriteOptions options;
    options.pageBytes = kPageBytes;
    const WriteReport report = DictionaryWriter(source).write(folder, options);
    folder.commit(report.written);
    EXPECT_EQ(report.cut, 1u);

    const std::string data = out + "/data/";
    WordIndex index;
    LoadWordIndex(out + "/", index);
    ASSERT_EQ(index.entryCount(), 2u);
    const std::vector<std::string> listing = listPages(data);
    for (const std::string& page : listing)
        EXPECT_LE(std::filesystem::file_size(data + page), kPageBytes) << page;

    // From the page the index names for КОТ on, the pages hold its heading,
    // then its lines in order, each part after the first under its own heading.
    const std::string first = std::string(index.text(0, Column::PageNumber)) + ".rtf";
    auto page = std::find(listing.begin(), listing.end(), first);
    ASSERT_NE(page, listing.end());
    std::vector<std::string> article;
    std::size_t continued = 0;
    for (; page != listing.end(); ++page) {
        const std::vector<std::string> paras = paragraphs(loadPageFile(data, *page));
        auto at = std::find_if(paras.begin(), paras.end(), [](const std::string& p) { return p.starts_with("КОТ"); });
        ASSERT_NE(at, paras.end()) << *page;
        if (*at == "КОТ (продолжение)")
            ++continued;
        else
            EXPECT_EQ(*at, "КОТ");
        const auto next = std::find(at, paras.end(), "КОШКА");
        std::copy_if(at + 1, next, std::back_inserter(article), [](const std::string& p) { return !p.empty(); });
        if (next != paras.end())
            break;
    }
    EXPECT_GE(continued, 3u);
    ASSERT_GE(article.size(), lines.size());
    EXPECT_EQ(std::vector<std::string>(article.begin(), article.begin() + 120),
              std::vector<std::string>(lines.begin(), lines.begin() + 120));
    EXPECT_EQ(article.back(), "последняя строка");
    std::string joined;
    for (std::size_t i = 120; i + 1 < article.size(); ++i)
        joined += article[i];
    EXPECT_EQ(joined, longLine);
    for (std::size_t i = 120; i + 2 < article.size(); ++i)
        EXPECT_TRUE(article[i].ends_with(' ')) << "cut between words: " << article[i];
}

// A letter's articles past what it keeps in memory are put aside on disk
// until their page is written: the pages are the same, whatever is kept,
// with articles cut across pages among them and a kept article that went
// past the limit as it was built.
TEST(DictionaryWriter, ArticlesPutAsideOnDiskGiveTheSamePages) {
    Source source;
    for (const char* letter : {"а", "б", "в"})
        for (int i = 0; i < 1500; ++i) {
            std::vector<std::string> lines;
            for (int k = 0; k < 1 + i % 7; ++k)
                lines.push_back("толкование " + std::to_string(i) + " строка " + std::to_string(k) +
                                " — слова, слова и ещё слова");
            Card c;
            c.headwords.push_back({letter + std::string("слово") + std::to_string(i), {}});
            for (const std::string& line : lines)
                c.body.push_back({0, {{line, {}}}});
            source.cards.push_back(c);
        }
    Card big;
    big.headwords.push_back({"аа", {}});
    for (int k = 0; k < 10000; ++k)
        big.body.push_back({0, {{"строка " + std::to_string(k) + " большой статьи, которой мало одной страницы", {}}}});
    source.cards.push_back(big);

    const auto written = [&](std::size_t keptRoomBytes) {
        const TempDir dir;
        const std::string out = dir.path() + "out";
        OutputFolder folder(out, false);
        WriteOptions options;
        options.pageBytes = 64 * 1024;
        options.keptRoomBytes = keptRoomBytes;
        const WriteReport report = DictionaryWriter(source).write(folder, options);
        folder.commit(report.written);
        EXPECT_EQ(report.cut, 1u);
        return slovar::test::snapshot(out);
    };
    const auto allKept = written(std::size_t{64} << 20);
    ASSERT_GT(allKept.size(), 20u);
    for (std::size_t kept : {std::size_t{0}, std::size_t{5000}, (std::size_t{1} << 20) + 100})
        EXPECT_TRUE(written(kept) == allKept) << "keeping " << kept << " bytes";
}

// A line of many styled runs cut across pages keeps every character's style,
// each part taken up where the one before it stopped.
TEST(DictionaryWriter, ALongLineCutAcrossPagesKeepsItsStyles) {
    Card big;
    big.headwords.push_back({"кот", {}});
    BodyLine line;
    for (int i = 0; i < 1500; ++i) {
        Style style;
        style.bold = i % 3 == 0;
        style.italic = i % 3 == 1;
        if (i % 5 == 0)
            style.color = 0xB22222;
        line.runs.push_back({"слово" + std::to_string(i) + (i % 7 == 0 ? "" : " "), style});
    }
    big.body.push_back(line);
    Source source;
    source.cards.push_back(big);
    source.cards.push_back(card({"кошка"}, {"самка кота"}));

    // Each character of the long line, page after page, with its format.
    const auto styledText = [&](std::size_t pageBytes) {
        const TempDir dir;
        const std::string out = writeSource(dir, source, pageBytes);
        std::vector<std::pair<char16_t, CharFormat>> chars;
        for (const std::string& page : listPages(out + "data/"))
            for (const Paragraph& p : loadPageFile(out + "data/", page).paragraphs) {
                std::u16string text;
                for (const TextRun& r : p.runs)
                    text += r.text;
                // Not the frame, the headings or the other article.
                if (text.empty() || text == u"К" || text.starts_with(u"страница") || text.starts_with(u"КОТ") ||
                    text.starts_with(u"КОШКА") || text == u"самка кота")
                    continue;
                for (const TextRun& r : p.runs)
                    for (char16_t c : r.text)
                        chars.emplace_back(c, r.format);
            }
        return chars;
    };
    const auto whole = styledText(1 << 20);
    ASSERT_GT(whole.size(), 10000u);
    EXPECT_TRUE(styledText(4 * 1024) == whole);
}

}  // namespace
