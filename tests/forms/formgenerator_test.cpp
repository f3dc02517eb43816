#include "forms/formgenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "tests/forms/formsfixture.h"
#include "forms/hunspelldata.h"

namespace slovar::forms {
namespace {

using slovar::test::cp;
using slovar::test::utf8;

std::vector<std::string> inUtf8(const std::vector<std::string>& forms) {
    std::vector<std::string> out;
    for (const std::string& form : forms)
        out.push_back(utf8(form));
    return out;
}

TEST(FormGenerator, UnitesTheFormsOfEveryLineOfTheHeadwordsLetters) {
    const FormGenerator generator = FormGenerator::fromText(test::kAff, test::kDic);
    const struct {
        const char* headword;
        std::vector<std::string> forms;  // crossword forms, byte order
    } cases[] = {
        // сталь/N and the name Сталь/K are one lemma of the letters СТАЛЬ.
        {"сталь", {"СТАЛЕЙ", "СТАЛИ", "СТАЛЬ", "СТАЛЬОМ", "СТАЛЬЮ"}},
        {"СТАТЬ", {"СТАЛ", "СТАЛА", "СТАЛИ", "СТАТЬ"}},
        // ёжик and ежик: one lemma whichever way it is written.
        {"ёжик", {"ЕЖИК", "ЕЖИКА", "ЕЖИКИ", "ЕЖИКОМ"}},
        {"Ежик", {"ЕЖИК", "ЕЖИКА", "ЕЖИКИ", "ЕЖИКОМ"}},
        {"книга", {"КНИГА"}},  // listed without flags: the lemma alone
        {"стол", {}},          // not listed
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inUtf8(generator.formsOf(cp(c.headword))), c.forms) << c.headword;
        EXPECT_EQ(inUtf8(generator.formsOfUtf8(c.headword)), c.forms) << c.headword;
    }
    // әлем has a letter outside Windows-1251: its line is not kept.
    EXPECT_EQ(generator.lineCount(), 6u);
    EXPECT_EQ(generator.lemmaCount(), 4u);
}

TEST(FormGenerator, RussianWordListGivesTheFormsReadersMeet) {
    const auto generator = FormGenerator::installed();
    if (!generator)
        GTEST_SKIP() << "the Russian hunspell word list (hunspell-ru) is not installed";
    const struct {
        const char* headword;
        const char* form;
    } cases[] = {
        {"сталь", "СТАЛИ"}, {"стать", "СТАЛИ"}, {"книга", "КНИГОЙ"},
        {"дом", "ДОМАМИ"},  {"зверь", "ЗВЕРИ"}, {"ёжик", "ЕЖИКОМ"},
    };
    for (const auto& c : cases) {
        const auto forms = inUtf8(generator->formsOfUtf8(c.headword));
        EXPECT_NE(std::find(forms.begin(), forms.end(), c.form), forms.end()) << c.headword << " " << c.form;
    }
}

}  // namespace
}  // namespace slovar::forms
