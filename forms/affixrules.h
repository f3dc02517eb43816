#pragma once
// The affix rules of a hunspell .aff file and the word forms they give.
//
// What is read: the suffix (SFX) and prefix (PFX) classes with their
// cross-product mark, strip, affix, condition and continuation classes; the
// flag types (FLAG char, the default, long, num and UTF-8) and flag aliases
// (AF). A word's forms are its suffixed forms, a second suffix where the first
// one's continuation classes allow it, its prefixed forms, and the prefixed
// forms of its suffixed forms where both classes allow the cross product, as
// hunspell's own expansion makes them. The texts are UTF-8, as the Russian
// word list's "SET UTF-8" declares, and the forms Windows-1251.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace slovar::forms {

class AffixRules {
public:
    using Flag = std::uint32_t;

    // Parses the .aff text. Rules whose strip, affix or condition hold a
    // letter Windows-1251 cannot hold are left out and counted in skippedRules().
    static AffixRules parse(std::string_view affUtf8);

    // The flags of a .dic line's flag field (after the '/'), as this file's
    // flag type and aliases read it.
    std::vector<Flag> flagsOf(std::string_view flagField) const;

    // Calls form for every affixed form of a word (Windows-1251) with the flag
    // field of its .dic line; a form may come more than once, and the word
    // itself comes only when a rule gives it.
    void forEachForm(std::string_view word, std::string_view flagField,
                     const std::function<void(const std::string& form)>& form) const;

    // Every form the rules give, without duplicates and without the word
    // itself, in byte order.
    std::vector<std::string> expand(std::string_view word, std::string_view flagField) const;

    int ruleCount() const;
    int skippedRules() const { return skipped_; }

private:
    enum class FlagType { Char, Long, Number, Utf8 };
    struct Rule {
        std::string strip;
        std::string affix;
        std::vector<std::bitset<256>> condition;  // one byte set per character
        std::vector<Flag> continuation;
    };
    struct AffixClass {
        bool prefix = false;
        bool crossProduct = false;
        std::size_t rulesToCome = 0;  // while parsing: rule lines its header announced
        std::vector<Rule> rules;
    };

    using FormCallback = std::function<void(const std::string& form)>;

    // One SFX or PFX line of the .aff: a class's header or one of its rules.
    void readAffixLine(const std::vector<std::string_view>& fields);
    std::vector<Flag> parseFlags(std::string_view text) const;
    const AffixClass* affixClass(Flag flag) const;
    // The forms the continuation classes of a rule make of what the rule
    // made (affixed): suffixes, and prefixes too where prefixesToo.
    void continuationForms(const Rule& rule, const std::string& affixed, bool prefixesToo,
                           const FormCallback& form) const;
    // The cross products of a word's suffixed form with its prefixes.
    void crossProducts(std::string_view word, const std::string& suffixed,
                       const std::vector<const AffixClass*>& prefixes, const FormCallback& form) const;
    static bool suffixApplies(const Rule& rule, std::string_view word);
    static bool prefixApplies(const Rule& rule, std::string_view word);

    std::unordered_map<Flag, AffixClass> classes_;
    FlagType flagType_ = FlagType::Char;
    std::vector<std::string> aliases_;  // AF lines, alias n at n - 1
    int skipped_ = 0;
};

}  // namespace slovar::forms
