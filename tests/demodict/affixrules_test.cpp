#include "affixrules.h"

#include <gtest/gtest.h>

#include <vector>

#include "cp1251text.h"

namespace slovar::demodict {
namespace {

using test::cp;
using test::utf8;

// Rules in the shapes the Russian .aff uses: "0" for an empty strip, negated
// classes, ".", a condition longer than some words, a header per flag.
constexpr std::string_view kAff =
    "SET UTF-8\n"
    "TRY абв\n"
    "\n"
    "SFX N Y 3\n"
    "SFX N   ь    и    ь\n"
    "SFX N   ь    ей   [^жшщч]ь\n"
    "SFX N   ь    ью   ь\n"
    "\n"
    "SFX K Y 3\n"
    "SFX K   0    а    [^ь]\n"
    "SFX K   0    ом   .\n"
    "SFX K   0    и    [^ь]\n"
    "\n"
    "SFX Z Y 1\n"
    "SFX Z   ый   о    [лнртв]ый\n"
    "\n"
    "SFX Q Y 2\n"
    "SFX Q   ь    ә    ь\n"
    "SFX Q   ь    ём   ь\n";

std::vector<std::string> expanded(const AffixRules& rules, std::string_view word, std::string_view flags) {
    std::vector<std::string> forms;
    for (const auto& form : rules.expand(cp(word), flags))
        forms.push_back(utf8(form));
    return forms;
}

TEST(AffixRules, ExpandsBySuffixConditionAndStrip) {
    const AffixRules rules = AffixRules::parse(kAff);
    struct Case {
        const char* word;
        const char* flags;
        std::vector<std::string> forms;
    };
    const std::vector<Case> cases = {
        {"тень", "N", {"теней", "тени", "тенью"}},  // alphabetical order
        {"мышь", "N", {"мыши", "мышью"}},           // [^жшщч]ь excludes -шь
        {"стол", "K", {"стола", "столи", "столом"}},
        {"конь", "K", {"коньом"}},  // "." matches any letter
        {"белый", "Z", {"бело"}},
        {"синий", "Z", {}},  // condition not met
        {"ый", "Z", {}},     // strip would leave nothing
        {"стол", "", {}},
        {"стол", "X", {}},  // unknown flag
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expanded(rules, c.word, c.flags), c.forms) << c.word << "/" << c.flags;
    }
}

TEST(AffixRules, MergesFormsOfSeveralFlagsAndLeavesOutTheWordItself) {
    const AffixRules rules = AffixRules::parse(
        "SFX A Y 2\nSFX A 0 а .\nSFX A 0 0 .\n"
        "SFX B Y 1\nSFX B 0 а .\n");
    EXPECT_EQ(expanded(rules, "дом", "AB"), std::vector<std::string>{"дома"});
}

TEST(AffixRules, LeavesOutRulesOutsideWindows1251AndCountsThem) {
    const AffixRules rules = AffixRules::parse(kAff);
    EXPECT_EQ(rules.skippedRules(), 1);
    EXPECT_EQ(rules.ruleCount(), 8);
    EXPECT_EQ(expanded(rules, "день", "Q"), std::vector<std::string>{"денём"});
}

}  // namespace
}  // namespace slovar::demodict
