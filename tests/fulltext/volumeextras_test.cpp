// The importer's full-text index: written with each volume after its word
// forms, found in the volume by the viewer, and holding the terms that the
// viewer's own indexing of the volume's pages gives.

#include <gtest/gtest.h>

#include <xapian.h>

#include <atomic>
#include <map>
#include <set>

#include "base/cp1251.h"
#include "base/russianletters.h"
#include "forms/hunspelllemmas.h"
#include "forms/volumeforms.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexlocation.h"
#include "fulltext/lemmaterms.h"
#include "fulltext/volumeindexer.h"
#include "import/extras/formsextras.h"
#include "import/extras/fulltextvolumeextras.h"
#include "import/writer/dictionarywriter.h"
#include "import/writer/outputfolder.h"
#include "index/loadwordindex.h"
#include "tests/common/tempdir.h"
#include "tests/fulltext/fulltextfixture.h"

namespace slovar::fulltext {
namespace {

import::Card card(const std::string& headword, const std::vector<std::string>& lines){import::Card c;
c.headwords.push_back({headword, ""});
for (const std::string& line : lines)
    c.body.push_back({0, {{line, {}}}});
return c;
}  // namespace

// The articles' plain texts as the writer tells them.
class KeptTexts : public import::VolumeExtras {
public:
    void beginVolume(const std::string&) override {}
    void addEntry(const import::WrittenEntry& entry) override { texts.emplace_back(entry.plainText); }
    void endVolume(import::OutputFolder&, const std::string&) override {}
    std::vector<std::string> texts;
};

// Writes the cards into out as the importer does: the pages and the index,
// then the word forms (forms: crossword forms in UTF-8 by headword's), then
// the full-text index.
void writeDictionary(const import::Source& source, const std::string& out,
                     const std::map<std::string, std::vector<std::string>>& forms) {
    import::OutputFolder folder(out, false);
    const import::DictionaryWriter writer(source);
    KeptTexts texts;
    import::WriteOptions options;
    options.extras = &texts;
    const import::WriteReport report = writer.write(folder, options);
    forms::FormsExtras formsFiles([&](const import::WrittenEntry& entry) {
        std::vector<std::string> cp;
        const auto found = forms.find(cp1251::toUtf8(entry.cross));
        if (found != forms.end())
            for (const std::string& form : found->second)
                cp.push_back(*cp1251::fromUtf8(form));
        return cp;
    });
    writer.tellIndexExtras(formsFiles, folder, report);
    FullTextVolumeExtras fullText(folder);
    writer.tellIndexExtras(fullText, folder, report, [&](std::size_t i) { return std::string_view(texts.texts[i]); });
    folder.commit(report.written);
}

// The display texts of the hits of a query in a volume's own index, its
// words' lemmas told by the volume's forms.
std::set<std::string> hits(const std::string& volume, const std::string& query) {
    const IndexLocation location = locateIndex(volume, volume + "no-cache/");
    EXPECT_TRUE(location.inVolume) << volume;
    WordIndex index;
    LoadWordIndex(volume, index);
    const forms::VolumeForms forms(volume, index, nullptr);
    LemmaTerms lemmas({&forms});
    FullTextSearcher searcher = FullTextSearcher::open(location.path);
    searcher.setLemmaTerms(&lemmas);
    std::set<std::string> found;
    for (const FullTextHit& hit : searcher.search(query, 50))
        found.insert(cp1251::toUtf8(index.text(hit.entry, Column::DisplayText)));
    return found;
}

// Every term of an index with each document that holds it and how often.
std::map<std::string, std::map<Xapian::docid, Xapian::termcount>> postings(const std::string& path) {
    std::map<std::string, std::map<Xapian::docid, Xapian::termcount>> all;
    const Xapian::Database database(path);
    for (auto term = database.allterms_begin(); term != database.allterms_end(); ++term)
        for (auto post = database.postlist_begin(*term); post != database.postlist_end(*term); ++post)
            all[*term][*post] = post.get_wdf();
    return all;
}

class FullTextVolumeExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        import::Source source;
        source.cards = {card("река", {"большой водный поток"}),
                        card("ручей", {"маленькая река"}),
                        card("лодка", {"плывёт по реке"}),
                        card("ёлка", {"хвойное дерево"}),
                        card("зенит", {"существительное. Формы: зенита, зените.", "высшая точка"}),
                        card("полдень", {"солнце в зените"})};
        writeDictionary(source, out, {{"ЗЕНИТ", {"ЗЕНИТ", "ЗЕНИТА", "ЗЕНИТЕ", "ЗЕНИТАМИ"}}});
    }

    TempDir dir;
    const std::string out = dir.path() + "out/";
};

TEST_F(FullTextVolumeExtrasTest, TheVolumeCarriesAnIndexOfItsArticles) {
    EXPECT_EQ(hits(out, "реки"), (std::set<std::string>{"РЕКА", "РУЧЕЙ", "ЛОДКА"}));
    EXPECT_EQ(hits(out, "елки"), std::set<std::string>{"ЁЛКА"});
    EXPECT_EQ(hits(out, "зенитами"), (std::set<std::string>{"ЗЕНИТ", "ПОЛДЕНЬ"}));
    // Nothing of the index's building is left beside it.
    std::set<std::string> text;
    for (const auto& e : std::filesystem::directory_iterator(out + "text"))
        text.insert(e.path().filename().string());
    EXPECT_EQ(text.count("fulltext"), 1u);
    for (const std::string& name : text)
        EXPECT_EQ(name.find("fulltext."), std::string::npos) << name;
}

// The importer's index and the one the viewer builds from the pages of a
// volume without one hold the same terms, so both answer alike.
TEST_F(FullTextVolumeExtrasTest, HoldsTheTermsTheViewersIndexingGives) {
    WordIndex index;
    LoadWordIndex(out, index);
    const forms::HunspellLemmas hunspell;
    const forms::VolumeForms forms(out, index, &hunspell);
    LemmaTerms lemmas({&forms});
    const std::atomic<bool> cancel{false};
    const BuildReport built =
        buildIndexForVolume(out, index, test::pageListing(out), dir.path() + "viewer/", {}, cancel, &lemmas);
    ASSERT_TRUE(built.completed);
    const auto imported = postings(out + "text/fulltext");
    EXPECT_EQ(imported, postings(dir.path() + "viewer/"));
    EXPECT_TRUE(imported.count(std::string(1, 'L').append(*cp1251::fromUtf8("ЗЕНИТ"))));
}

}  // namespace slovar::fulltext
}  // namespace slovar::fulltext
