/*
 * Turns suffix rules into word forms by working on Windows-1251 bytes, so that one byte is one
 * letter and suffix lengths can be counted directly. Parsing converts each rule's three texts and
 * stores it under its flag character. Expanding looks up each flag of a word, tests that flag's
 * rules against the word's ending, and swaps the stripped ending for the affix. The word passed in
 * must therefore already be Windows-1251, while the rule text is UTF-8.
 */
#include "affixrules.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "cp1251.h"
#include "alphabeticalorder.h"

namespace slovar::demodict {

namespace {

std::vector<std::string> splitBlanks(std::string_view line) {
    std::vector<std::string> fields;
    std::istringstream in{std::string(line)};
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

// "0" stands for the empty string in strip and affix fields.
std::string emptyIfZero(std::string field) { return field == "0" ? std::string() : field; }

// A condition such as "[^цжшщч]иться" or "." as one byte set per character.
std::optional<std::vector<std::bitset<256>>> parseCondition(std::string_view cp1251) {
    std::vector<std::bitset<256>> sets;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        std::bitset<256> set;
        const char c = cp1251[i];
        if (c == '.') {
            set.set();
        } else if (c == '[') {
            // An unclosed bracket gives no condition at all, which makes the parser count the rule
            // as skipped.
            const std::size_t close = cp1251.find(']', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            std::size_t j = i + 1;
            const bool negate = j < close && cp1251[j] == '^';
            if (negate)
                ++j;
            for (; j < close; ++j)
                set.set(static_cast<unsigned char>(cp1251[j]));
            // The flip covers all 256 byte values, so a negated set also accepts hyphens and Latin
            // letters.
            if (negate)
                set.flip();
            // Resumes after the bracket, so the whole group fills one position: "[^цжшщч]иться"
            // yields six sets.
            i = close;
        } else {
            set.set(static_cast<unsigned char>(c));
        }
        sets.push_back(set);
    }
    return sets;
}

}  // namespace

AffixRules AffixRules::parse(std::string_view affUtf8) {
    AffixRules result;
    std::size_t pos = 0;
    while (pos < affUtf8.size()) {
        std::size_t end = affUtf8.find('\n', pos);
        if (end == std::string_view::npos)
            end = affUtf8.size();
        std::string_view line = affUtf8.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const auto fields = splitBlanks(line);
        // A rule line has five fields or more (morphology may follow); the
        // header "SFX F Y 4" has four.
        if (fields.size() < 5 || fields[0] != "SFX" || fields[1].size() != 1)
            continue;
        std::string affix = fields[3];
        // Cut before the zero test, so that "0/AB" still becomes an empty affix.
        affix = affix.substr(0, affix.find('/'));  // continuation classes are not used
        const auto strip = cp1251::fromUtf8(emptyIfZero(fields[2]));
        const auto add = cp1251::fromUtf8(emptyIfZero(affix));
        const auto conditionText = cp1251::fromUtf8(fields[4]);
        std::optional<std::vector<std::bitset<256>>> condition;
        if (conditionText)
            condition = parseCondition(*conditionText);
        if (!strip || !add || !condition) {
            ++result.skipped_;
            continue;
        }
        result.rules_[fields[1][0]].push_back(Rule{*strip, *add, std::move(*condition)});
    }
    return result;
}

bool AffixRules::matches(const Rule& rule, std::string_view word) {
    // The strip must be shorter than the word, so at least one letter of the stem remains.
    if (word.size() < rule.condition.size() || word.size() <= rule.strip.size())
        return false;
    if (!word.ends_with(rule.strip))
        return false;
    // Aligns the condition with the word's end. For "учиться" and the six sets of "[^цжшщч]иться",
    // start is 7 - 6 = 1, and ч fails the first set; "бриться" passes with р.
    const std::size_t start = word.size() - rule.condition.size();
    for (std::size_t i = 0; i < rule.condition.size(); ++i) {
        if (!rule.condition[i].test(static_cast<unsigned char>(word[start + i])))
            return false;
    }
    return true;
}

std::vector<std::string> AffixRules::expand(std::string_view word, std::string_view flags) const {
    std::vector<std::string> forms;
    for (char flag : flags) {
        const auto found = rules_.find(flag);
        if (found == rules_.end())
            continue;
        for (const Rule& rule : found->second) {
            if (!matches(rule, word))
                continue;
            // With strip "а" and affix "и", "книга" is cut to "книг" and becomes "книги".
            std::string form(word.substr(0, word.size() - rule.strip.size()));
            form += rule.affix;
            if (form != word)
                forms.push_back(std::move(form));
        }
    }
    // Different flags can give the same form, and unique drops only neighbouring duplicates, so
    // sorting has to come first.
    std::sort(forms.begin(), forms.end(), import::AlphabeticalOrder::less);
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

int AffixRules::ruleCount() const {
    int count = 0;
    for (const auto& [flag, rules] : rules_)
        count += static_cast<int>(rules.size());
    return count;
}

}  // namespace slovar::demodict
