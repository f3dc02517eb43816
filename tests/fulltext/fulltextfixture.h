#pragma once
// A small Russian dictionary volume for the full-text tests, with its
// index built the way the viewer builds it for a folder without one, and
// the entries named by their headings.

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/common/dictionaryfolder.h"
#include "fulltext/fulltextsearcher.h"
#include "index/loadwordindex.h"
#include "tests/common/rtffixture.h"
#include "fulltext/volumeindexer.h"

namespace slovar::test {

// The entries in index order, with their pages; each article is a paragraph
// that starts with its heading, after the page's title.
struct FixtureArticle {
    std::string heading;
    std::string page;
    std::string text;  // after the heading
};

inline const std::vector<FixtureArticle>& fixtureArticles() {
    static const std::vector<FixtureArticle> articles = {
        {"ДЕРЕВО", "0010", " — растение с твёрдым стволом. Дерево растёт в лесу."},
        {"ДОМ", "0010", " — здание для жилья. Жить в доме."},
        {"ЁЛКА", "0010", " — хвойное дерево, растущее в лесу."},
        {"ЛОДКА", "0020", " — небольшое судно. Плыть по реке на лодке."},
        {"ПРИСТАНЬ", "0020", " — место, где лодки пристают к берегу."},
        {"РЕКА", "0030", " — большой естественный водный поток, текущий в русле."},
        {"РУЧЕЙ", "0030", " — маленькая река, небольшой поток воды."},
    };
    return articles;
}

// Writes the fixture's index and pages into folder.
inline void writeFixtureVolume(const DictionaryFolder& folder) {
    std::vector<IndexEntry> entries;
    std::map<std::string, std::vector<std::string>> pages;
    for (const FixtureArticle& a : fixtureArticles()) {
        entries.push_back({a.heading, a.heading, a.page});
        auto& paragraphs = pages[a.page];
        if (paragraphs.empty())
            paragraphs.push_back("Страница " + a.page);
        paragraphs.push_back(a.heading + a.text);
    }
    folder.writeIndex(entries);
    for (const auto& [page, paragraphs] : pages)
        folder.writePage(page + ".rtf", rtfPage(paragraphs));
}

// The entry of a heading in the fixture.
inline std::uint32_t entryOf(const std::string& heading) {
    const auto& articles = fixtureArticles();
    for (std::uint32_t k = 0; k < articles.size(); ++k)
        if (articles[k].heading == heading)
            return k;
    throw std::invalid_argument("no fixture entry " + heading);
}

// The data folder's file names, as the viewer's listing gives them.
inline std::vector<std::string> pageListing(const std::string& volumeFolder) {
    std::vector<std::string> names;
    for (const auto& page : std::filesystem::directory_iterator(volumeFolder + "data"))
        names.push_back(page.path().filename().string());
    return names;
}

// Builds volumeFolder's index into destination, as the viewer does.
inline fulltext::BuildReport buildFixtureIndex(const std::string& volumeFolder, const std::string& destination) {
    WordIndex index;
    LoadWordIndex(volumeFolder, index);
    const std::atomic<bool> cancel{false};
    return fulltext::buildIndexForVolume(volumeFolder, index, pageListing(volumeFolder), destination, {}, cancel);
}

}  // namespace slovar::test
