#include "affixrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1251text.h"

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
