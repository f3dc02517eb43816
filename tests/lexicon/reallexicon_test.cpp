// The installed lexicon (az 0.2.3: OpenCorpora 0.92), when there is one;
// skipped otherwise. Found through SLOVAR_LEXICON_DIR or the data folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "import/lexicon/lexiconlocation.h"
#include "import/lexicon/opencorporalexicon.h"

namespace {

using namespace slovar::lexicon;

class RealLexiconTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const auto folder = findLexiconFolder())
            lexicon_ = std::make_unique<OpenCorporaLexicon>(OpenCorporaLexicon::open(*folder));
    }
    static void TearDownTestSuite() { lexicon_.reset(); }

    void SetUp() override {
        if (!lexicon_)
            GTEST_SKIP() << "no lexicon installed";
    }

    std::string partOf(std::uint16_t tag) const {
        return std::string(partOfSpeechName(lexicon_->tag(tag).partOfSpeech()));
    }

    static std::unique_ptr<OpenCorporaLexicon> lexicon_;
};

std::unique_ptr<OpenCorporaLexicon> RealLexiconTest::lexicon_;

// Suppletive and irregular forms lead to their lemma: "lemma LEMMA-POS FORM-POS"
// for every lexeme the word is a form of, as this lexicon has them (it has
// no lexeme люди nor радый, and хорошо has no comparative of its own).
TEST_F(RealLexiconTest, IrregularFormsLeadToTheirLemmas) {
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"людей", {"человек NOUN NOUN"}},
        {"шёл", {"идти INFN VERB"}},
        {"шел", {"идти INFN VERB"}},
        {"лучше", {"хороший ADJF COMP", "лучше PRCL PRCL"}},
        {"лечу", {"лететь INFN VERB", "лечить INFN VERB"}},
        {"детей", {"ребёнок NOUN NOUN"}},
        {"хочу", {"хотеть INFN VERB"}},
        {"пятен", {"пятно NOUN NOUN"}},
        {"рад", {"рад ADJS ADJS", "рада NOUN NOUN"}},
    };
    for (const auto& [word, expected] : cases) {
        std::set<std::string> readings;
        for (const WordParse& p : lexicon_->parse(word))
            readings.insert(p.lemma + " " + partOf(p.lemmaTag) + " " + partOf(p.tag));
        EXPECT_EQ(readings, expected) << word;
    }
}

// Every 250th lexeme: each of its forms, looked up, leads back to it.
TEST_F(RealLexiconTest, EveryFormOfALexemeLeadsBackToIt) {
    std::size_t count = 0;
    std::size_t checked = 0;
    lexicon_->forEachLexeme([&](const Lexeme& lexeme) {
        if (count++ % 250 != 0)
            return;
        ++checked;
        for (std::size_t i = 0; i < lexeme.size(); ++i) {
            const auto parses = lexicon_->parse(lexeme[i].word);
            const bool found = std::any_of(parses.begin(), parses.end(), [&](const WordParse& p) {
                return p.paradigm == lexeme.paradigm() && p.lemma == lexeme.lemma().word && p.tag == lexeme[i].tag;
            });
            EXPECT_TRUE(found) << lexeme[i].word << " of " << lexeme.lemma().word;
        }
    });
    EXPECT_GT(checked, 500u);
}

}  // namespace
