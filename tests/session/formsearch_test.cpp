// Word forms as searches of the session: a typed word's headwords listed
// above the prefix hits, and the crossword over forms, on a volume with a
// forms file and on one without.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "tests/common/dictionaryfolder.h"
#include "forms/formswriter.h"
#include "index/loadwordindex.h"
#include "tests/common/tempdir.h"
#include "session/session.h"

using namespace slovar;
using slovar::test::cp;

namespace {

std::vector<std::string> noPages(const std::string&) { return {}; }
int byName(const std::string& a, const std::string& b) { return a.compare(b); }

class FormSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeIndex({{"СТАЛИН", "СТАЛИН", "0180"},
                           {"СТАЛЬ", "СТАЛЬ", "0180"},
                           {"СТАТЬ", "СТАТЬ", "0180"},
                           {"ЗВЕРЬ", "ЗВЕРЬ", "0080"},
                           {"ЁЖ", "ЕЖ", "0061"}});
        folder.makeFolder("data");
    }

    void writeForms() {
        forms::FormsWriter writer;
        writer.add(1, {cp("СТАЛЬ"), cp("СТАЛИ"), cp("СТАЛЬЮ")});
        writer.add(2, {cp("СТАТЬ"), cp("СТАЛИ"), cp("СТАНУ")});
        writer.add(3, {cp("ЗВЕРЬ"), cp("ЗВЕРИ"), cp("ЗВЕРЯ")});
        writer.add(4, {cp("ЕЖ"), cp("ЕЖОМ"), cp("ЕЖИ")});
        WordIndex index;
        LoadWordIndex(folder.appDir(), index);
        writer.write(folder.path() + "text/forms.dat", forms::format::IndexKey::of(index));
    }

    // Each hit as "display text" or "display text<-typed form" / "form>display text".
    std::vector<std::string> shown(const SearchResult& result) const {
        std::vector<std::string> out;
        for (const Hit& hit : result.hits) {
            const std::string display = test::utf8(session.displayText(hit, result));
            if (hit.kind == Hit::Kind::Lemma)
                out.push_back(display + "<-" + test::utf8(session.typedForm(hit, result)));
            else if (hit.kind == Hit::Kind::Form)
                out.push_back(test::utf8(session.crossForm(hit, result)) + ">" + display);
            else
                out.push_back(display);
        }
        return out;
    }

    test::DictionaryFolder folder;
    Session session{noPages, byName};
};

TEST_F(FormSearchTest, ATypedFormListsItsHeadwordsFirstHomonymsAndYoIncluded) {
    writeForms();
    session.load(folder.appDir());
    using V = std::vector<std::string>;
    EXPECT_EQ(shown(session.findHeadwords(cp("стали"))), (V{"СТАЛЬ<-стали", "СТАТЬ<-стали", "СТАЛИН"}));
    EXPECT_EQ(shown(session.findHeadwords(cp("стал"))), (V{"СТАЛИН", "СТАЛЬ"}));  // no whole word: prefix only
    EXPECT_EQ(shown(session.findHeadwords(cp("сталь"))), (V{"СТАЛЬ"}));           // the headword itself
    EXPECT_EQ(shown(session.findHeadwords(cp("ёжом"))), (V{"ЁЖ<-ёжом"}));
    EXPECT_EQ(shown(session.findLemmas(cp("стали"))), (V{"СТАЛЬ<-стали", "СТАТЬ<-стали"}));
    EXPECT_EQ(shown(session.findLemmas(cp("сталь"))), (V{"СТАЛЬ"}));
}

TEST_F(FormSearchTest, CrosswordWithFormsListsFittingFormsAfterTheHeadwords) {
    writeForms();
    session.load(folder.appDir());
    using V = std::vector<std::string>;
    EXPECT_EQ(shown(session.findCrosswordWords(cp("ст+л+"))), (V{"СТАЛЬ"}));
    EXPECT_EQ(shown(session.findCrosswordWords(cp("ст+л+"), true)), (V{"СТАЛЬ", "СТАЛИ>СТАЛЬ", "СТАЛИ>СТАТЬ"}));
    EXPECT_EQ(shown(session.findCrosswordWords(cp("зв+р+"), false)), (V{"ЗВЕРЬ"}));
    EXPECT_EQ(shown(session.findCrosswordWords(cp("зв+р+"), true)), (V{"ЗВЕРЬ", "ЗВЕРИ>ЗВЕРЬ", "ЗВЕРЯ>ЗВЕРЬ"}));
    // A form hit opens its headword's article.
    const SearchResult forms = session.findCrosswordWords(cp("зв+ри"), true);
    ASSERT_EQ(forms.hits.size(), 1u);
    EXPECT_EQ(session.pageLabel(forms.hits[0]), "0080");
}

TEST_F(FormSearchTest, AFolderWithoutFormsWorksAsBefore) {
    session.load(folder.appDir());
    using V = std::vector<std::string>;
    EXPECT_EQ(shown(session.findCrosswordWords(cp("зв+р+"), true)), (V{"ЗВЕРЬ"}));
    EXPECT_EQ(shown(session.findHeadwords(cp("сталь"))), (V{"СТАЛЬ"}));
}

// Which search asks a volume for its forms first does not matter: a clue
// search with forms before any headword search still leaves the lemmas of a
// typed word to libhunspell where the folder has no forms file.
TEST_F(FormSearchTest, AClueSearchFirstKeepsTheHunspellLemmas) {
    TempDir cache;
    ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    session.load(folder.appDir());
    std::atomic<bool> cancel{false};
    std::string problem;
    ASSERT_EQ(session.textIndex(0).state, VolumeTextIndex::State::NeedsBuild);
    ASSERT_TRUE(session.textIndexJob(0)({}, cancel, problem)) << problem;
    session.textIndexBuilt(0);
    FullTextOptions clue;
    clue.pattern = cp("ст+л+");
    clue.withForms = true;
    session.searchArticles("сталь", clue);
    using V = std::vector<std::string>;
    EXPECT_EQ(shown(session.findHeadwords(cp("стали"))), (V{"СТАЛЬ<-стали", "СТАТЬ<-стали", "СТАЛИН"}));
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
