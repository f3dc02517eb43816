// The forms of a headword from the installed lexicon (skipped without it):
// irregular, suppletive, comparative and short forms come with their lemma,
// homonyms count together, and a word the lexicon files under another
// (an ordinal under its cardinal, a word under its abbreviation) is a word
// of its own.

#include "import/lexicon/lemmaforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/cp1251.h"
#include "import/lexicon/lexiconlocation.h"

namespace {

using namespace slovar;
using slovar::lexicon::LemmaForms;

class LemmaFormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (auto forms = LemmaForms::installed())
            forms_ = std::make_unique<LemmaForms>(std::move(*forms));
    }
    static void TearDownTestSuite() { forms_.reset(); }
    void SetUp() override {
        if (!forms_)
            GTEST_SKIP() << "no lexicon installed";
    }

    static bool has(const std::vector<std::string>& forms, const char* utf8) {
        return std::binary_search(forms.begin(), forms.end(), cp1251::fromUtf8(utf8).value());
    }

    static std::unique_ptr<LemmaForms> forms_;
};

std::unique_ptr<LemmaForms> LemmaFormsTest::forms_;

TEST_F(LemmaFormsTest, AHeadwordsFormsAreEveryFormOfTheWordsItIsTheLemmaOf) {
    struct Case {
        const char* headword;  // as an index holds it
        std::vector<const char*> with;
        std::vector<const char*> without;
    };
    const Case cases[] = {
        {"ЧЕЛОВЕК", {"человек", "людей", "люди", "людьми"}, {}},
        {"ИДТИ", {"иду", "шёл", "шла", "идя", "шедший"}, {}},
        {"ХОРОШИЙ", {"хорошего", "лучше", "хорош", "хороша", "лучший"}, {}},
        {"ПЕЧЬ", {"печью", "печами", "пеку", "пёк", "печённый"}, {}},  // the noun and the verb
        {"ЕЖ", {"ёж", "ежом"}, {}},                                    // Е read as Ё
        {"ОДИН", {"одного", "одна"}, {"первого", "1-го"}},             // the ordinal is its own word
        {"ПЕРВЫЙ", {"первый", "первого", "первая"}, {"одного", "1-й"}},
        {"МЕСЯЦ", {"месяц", "месяца", "месяцами"}, {"мес"}},  // filed under the abbreviation мес
        {"ЛЮДИ", {}, {"людей"}},                              // no lemma of the lexicon
    };
    for (const Case& c : cases) {
        const std::vector<std::string> forms = forms_->formsOf(cp1251::fromUtf8(c.headword).value());
        EXPECT_TRUE(std::is_sorted(forms.begin(), forms.end())) << c.headword;
        for (const char* form : c.with)
            EXPECT_TRUE(has(forms, form)) << c.headword << " lacks " << form;
        for (const char* form : c.without)
            EXPECT_FALSE(has(forms, form)) << c.headword << " has " << form;
    }
    EXPECT_TRUE(forms_->formsOf(cp1251::fromUtf8("ЛЮДИ").value()).empty());
}

}  // namespace
