#pragma once
// The suffix rules of a hunspell .aff file and the word forms they give.
// Russian needs suffixes only; prefix rules are read past and not applied.

#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::demodict {

class AffixRules {
public:
    // Parses the .aff text (UTF-8, as "SET UTF-8" declares). Rules whose strip,
    // affix or condition hold a letter Windows-1251 cannot hold are left out
    // and counted in skippedRules().
    static AffixRules parse(std::string_view affUtf8);

    // Every form that the rules of the flags give for the word, in
    // Windows-1251, without duplicates and without the word itself, in
    // alphabetical order. Flags are single characters, as the file uses them.
    std::vector<std::string> expand(std::string_view word, std::string_view flags) const;

    int ruleCount() const;
    int skippedRules() const { return skipped_; }

private:
    struct Rule {
        std::string strip;
        std::string affix;
        std::vector<std::bitset<256>> condition;  // one byte set per final character
    };
    static bool matches(const Rule& rule, std::string_view word);

    std::map<char, std::vector<Rule>> rules_;
    int skipped_ = 0;
};

}  // namespace slovar::demodict
