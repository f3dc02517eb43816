// Full-text search as the session asks it, over an index built in the
// background: a word finds the articles that hold any form of its lemmas,
// and the clue search leaves the clue's own words out and ranks the words
// that the clue defines above those whose articles only mention it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/russianletters.h"
#include "forms/formswriter.h"
#include "session/session.h"
#include "tests/common/cp1251text.h"
#include "tests/common/dictionaryfolder.h"
#include "tests/common/tempdir.h"
#include "tests/session/sessionfixture.h"

using namespace slovar;
using slovar::test::cp;

namespace {

struct Article {
    std::string heading;
    std::vector<std::string> lines;  // after the heading
    std::vector<std::string> forms;  // besides the heading, for the forms file
};

// A thesaurus-like dictionary, one article a page: the heading, a line of
// the word's forms, then its meaning.
const std::vector<Article>& articles() {
    static const std::vector<Article> list = {
        {"АПОГЕЙ", {"существительное. Формы: апогея, апогею.", "синонимы: зенит, вершина."}, {"апогея", "апогею"}},
        {"ГНИЛОЙ",
         {"прилагательное. Формы: гнилая, гнилого, гнилые.", "синонимы: прелый, тухлый."},
         {"гнилая", "гнилого", "гнилые"}},
        {"ЗЕНИТ",
         {"существительное. Формы: зенита, зените, зенитом.", "синонимы: апогей, вершина."},
         {"зенита", "зените", "зенитом", "зенитами"}},
        {"ЛИСТВА",
         {"опавшие листья деревьев.", "Осенью лежит прелая листва, прелый лист и прелые ветки."},
         {"листвы", "листву"}},
        {"ПОЛДЕНЬ", {"середина дня, когда солнце в зените."}, {"полдня", "полудня"}},
        {"ПРЕЛЫЙ",
         {"прилагательное. Формы: прелая, прелого, прелые.", "синонимы: гнилой, затхлый."},
         {"прелая", "прелого", "прелые"}},
    };
    return list;
}

// An RTF page of paragraphs (UTF-8, with nothing RTF escapes).
std::string rtfPage(const std::vector<std::string>& paragraphs) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251 ";
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        rtf += (i > 0 ? "\\par " : "") + cp(paragraphs[i]);
    return rtf + "}";
}

class FullTextSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        std::vector<test::IndexEntry> entries;
        forms::FormsWriter forms;
        for (std::size_t k = 0; k < articles().size(); ++k) {
            const Article& a = articles()[k];
            const std::string page = "00" + std::to_string(k + 1) + "0";
            entries.push_back({a.heading, a.heading, page});
            std::vector<std::string> paragraphs{a.heading};
            paragraphs.insert(paragraphs.end(), a.lines.begin(), a.lines.end());
            folder.writePage(page + ".rtf", rtfPage(paragraphs));
            std::vector<std::string> cpForms{cp(a.heading)};
            for (const std::string& form : a.forms)
                cpForms.push_back(russian::crosswordForm(cp(form)));
            forms.add(static_cast<std::uint32_t>(k), cpForms);
        }
        folder.writeIndex(entries);
        forms.write(folder.path() + "text/forms.dat");
        session.load(folder.appDir());
        std::atomic<bool> cancel{false};
        std::string problem;
        ASSERT_TRUE(session.textIndexJob(0)({}, cancel, problem)) << problem;
        session.textIndexBuilt(0);
    }
    void TearDown() override { ::unsetenv("XDG_CACHE_HOME"); }

    // The headings of the hits, best first.
    std::vector<std::string> found(const std::string& query, const std::string& pattern = {}) const {
        FullTextOptions options;
        options.pattern = cp(pattern);
        const SearchResult result = session.searchArticles(query, options);
        std::vector<std::string> headings;
        for (const Hit& hit : result.hits)
            headings.push_back(test::utf8(session.displayText(hit, result)));
        return headings;
    }
    std::vector<std::string> sorted(std::vector<std::string> list) const {
        std::sort(list.begin(), list.end());
        return list;
    }

    TempDir cache;
    test::DictionaryFolder folder;
    Session session{test::listByName, test::byName};
};

using V = std::vector<std::string>;

// "зенитами" and "зенит" or "зените" have no stem in common: the forms tie them.
TEST_F(FullTextSearchTest, AWordFindsEveryFormOfItsLemmas) {
    EXPECT_EQ(sorted(found("зенитами")), (V{"АПОГЕЙ", "ЗЕНИТ", "ПОЛДЕНЬ"}));
    EXPECT_EQ(sorted(found("зенит")), (V{"АПОГЕЙ", "ЗЕНИТ", "ПОЛДЕНЬ"}));
    // Excluded in every form; a phrase keeps its form.
    EXPECT_EQ(sorted(found("вершина -зенитами")), (V{}));
    EXPECT_EQ(sorted(found("\"в зените\"")), (V{"ПОЛДЕНЬ"}));
}

TEST_F(FullTextSearchTest, AClueIsNoAnswerToItselfNorAreItsLemmas) {
    // ПРЕЛЫЙ fits and holds the clue more than any other, in any form.
    EXPECT_EQ(sorted(found("прелый", "++++++")), (V{"ГНИЛОЙ", "ЛИСТВА"}));
    EXPECT_EQ(sorted(found("прелого", "++++++")), (V{"ГНИЛОЙ", "ЛИСТВА"}));
    EXPECT_EQ(sorted(found("зенитом", "++++++")), (V{"АПОГЕЙ"}));
    // Without a pattern the word's own article is a hit like any other.
    EXPECT_EQ(found("прелый").front(), "ПРЕЛЫЙ");
}

// ЛИСТВА holds "прелый" three times, ГНИЛОЙ once, but as its meaning.
TEST_F(FullTextSearchTest, AClueRanksTheWordItDefinesAboveOnesThatMentionIt) {
    EXPECT_EQ(found("прелый", "++++++"), (V{"ГНИЛОЙ", "ЛИСТВА"}));
    EXPECT_EQ(found("прелые", "++++++"), (V{"ГНИЛОЙ", "ЛИСТВА"}));
}

}  // namespace
