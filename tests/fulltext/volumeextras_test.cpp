// The importer's full-text index: written with each volume, found in the
// volume by the viewer, and searched like one built from the pages.

#include <gtest/gtest.h>

#include <set>

#include "base/cp1251.h"
#include "import/writer/dictionarywriter.h"
#include "fulltext/fulltextsearcher.h"
#include "import/extras/fulltextvolumeextras.h"
#include "fulltext/indexlocation.h"
#include "index/loadwordindex.h"
#include "import/writer/outputfolder.h"
#include "tests/common/tempdir.h"

namespace slovar::fulltext {
namespace {

import::Card card(const std::string& headword, const std::string& body){import::Card c;
c.headwords.push_back({headword, ""});
c.body.push_back({0, {{body, {}}}});
return c;
}  // namespace

// The display texts of the hits of a query in a volume's own index.
std::set<std::string> hits(const std::string& volume, const std::string& query) {
    const IndexLocation location = locateIndex(volume, volume + "no-cache/");
    EXPECT_TRUE(location.inVolume) << volume;
    WordIndex index;
    LoadWordIndex(volume, index);
    std::set<std::string> found;
    for (const FullTextHit& hit : FullTextSearcher::open(location.path).search(query, 50))
        found.insert(cp1251::toUtf8(index.text(hit.entry, Column::DisplayText)));
    return found;
}

TEST(FullTextVolumeExtras, TheVolumeCarriesAnIndexOfItsArticles) {
    import::Source source;
    source.cards = {card("река", "большой водный поток"), card("ручей", "маленькая река"),
                    card("лодка", "плывёт по реке"), card("ёлка", "хвойное дерево")};
    TempDir dir;
    const std::string out = dir.path() + "out";
    {
        import::OutputFolder folder(out, false);
        FullTextVolumeExtras extras(folder);
        import::WriteOptions options;
        options.extras = &extras;
        const import::WriteReport report = import::DictionaryWriter(source).write(folder, options);
        folder.commit(report.written);
    }
    EXPECT_EQ(hits(out + "/", "реки"), (std::set<std::string>{"РЕКА", "РУЧЕЙ", "ЛОДКА"}));
    EXPECT_EQ(hits(out + "/", "елки"), std::set<std::string>{"ЁЛКА"});
    // Nothing of the index's building is left beside it.
    std::set<std::string> text;
    for (const auto& e : std::filesystem::directory_iterator(out + "/text"))
        text.insert(e.path().filename().string());
    EXPECT_EQ(text.count("fulltext"), 1u);
    for (const std::string& name : text)
        EXPECT_EQ(name.find("fulltext."), std::string::npos) << name;
}

}  // namespace slovar::fulltext
}  // namespace slovar::fulltext
