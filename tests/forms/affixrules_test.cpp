#include "forms/affixrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/cp1251text.h"

namespace slovar::forms {
namespace {

using test::cp;
using test::utf8;

std::vector<std::string> expanded(const AffixRules& rules, std::string_view word, std::string_view flags) {
    std::vector<std::string> forms;
    for (const auto& form : rules.expand(cp(word), flags))
        forms.push_back(utf8(form));
    return forms;
}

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

TEST(AffixRules, ExpandsBySuffixConditionAndStrip) {
    const AffixRules rules = AffixRules::parse(kAff);
    struct Case {
        const char* word;
        const char* flags;
        std::vector<std::string> forms;
    };
    const std::vector<Case> cases = {
        {"тень", "N", {"теней", "тени", "тенью"}},  // byte order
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

// Prefixes with and without the cross product, a suffix whose continuation
// class allows a second suffix, and one that is not used on its own.
constexpr std::string_view kPrefixesAndSuffixes =
    "SET UTF-8\n"
    "PFX P Y 1\n"
    "PFX P   0    пере   .\n"
    "PFX Q N 1\n"
    "PFX Q   0    недо   .\n"
    "SFX S Y 1\n"
    "SFX S   ть   л      ть\n"
    "SFX T N 1\n"
    "SFX T   ть   в      ть\n"
    "SFX D Y 1\n"
    "SFX D   0    ик/E   [^ь]\n"
    "SFX E Y 1\n"
    "SFX E   0    а      к\n";

TEST(AffixRules, PrefixesCrossProductsAndContinuationClasses) {
    const AffixRules rules = AffixRules::parse(kPrefixesAndSuffixes);
    const struct {
        const char* word;
        const char* flags;
        std::vector<std::string> forms;  // byte order
    } cases[] = {
        // S and P both allow the cross product; T and Q do not.
        {"писать", "PQST", {"недописать", "переписал", "переписать", "писав", "писал"}},
        {"писать", "PT", {"переписать", "писав"}},
        {"писать", "Q", {"недописать"}},
        // D's continuation class E adds a second suffix to D's form only.
        {"дом", "D", {"домик", "домика"}},
        {"дом", "E", {}},   // E's condition wants a final к
        {"конь", "D", {}},  // D's condition excludes a final ь
    };
    for (const auto& c : cases)
        EXPECT_EQ(expanded(rules, c.word, c.flags), c.forms) << c.word << "/" << c.flags;
    EXPECT_EQ(rules.ruleCount(), 6);
}

TEST(AffixRules, ReadsEveryFlagTypeAndFlagAliases) {
    const struct {
        const char* aff;
        const char* flags;
    } cases[] = {
        {"SFX A Y 1\nSFX A 0 а .\nSFX B Y 1\nSFX B 0 ом .\n", "AB"},
        {"FLAG long\nSFX Aa Y 1\nSFX Aa 0 а .\nSFX Bb Y 1\nSFX Bb 0 ом .\n", "AaBb"},
        {"FLAG num\nSFX 12 Y 1\nSFX 12 0 а .\nSFX 305 Y 1\nSFX 305 0 ом .\n", "12,305"},
        {"FLAG UTF-8\nSFX Ж Y 1\nSFX Ж 0 а .\nSFX Ф Y 1\nSFX Ф 0 ом .\n", "ЖФ"},
        {"AF 2\nAF B\nAF AB # 2\nSFX A Y 1\nSFX A 0 а .\nSFX B Y 1\nSFX B 0 ом .\n", "2"},
    };
    for (const auto& c : cases) {
        const AffixRules rules = AffixRules::parse(c.aff);
        EXPECT_EQ(expanded(rules, "дом", c.flags), (std::vector<std::string>{"дома", "домом"})) << c.aff;
    }
}

}  // namespace
}  // namespace slovar::forms
