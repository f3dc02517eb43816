/*
 * Reads a hunspell affix text into classes of strip-and-add rules keyed by flag, then applies them
 * to single words. parse walks the lines once and decodes flags as it meets them, so a FLAG line
 * has to come before the class lines, and AF lines before the rules whose continuation uses them.
 * After that the object is only read: forEachForm turns a word's flag field into suffix and prefix
 * classes, tests their rules and hands the results to a callback, through which expand collects a
 * sorted list. Words, strips, affixes and conditions are compared as Windows-1251 bytes, one per
 * letter.
 */
#include "forms/affixrules.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/cp1251.h"
#include "base/linereader.h"
#include "base/utf.h"

namespace slovar::forms {

namespace {

// The fields are views into line, so they last only as long as the text behind it. A run of blanks
// and tabs is one separator, and a line of nothing else gives no fields.
std::vector<std::string_view> splitBlanks(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(line.substr(start, end - start));
        pos = end;
    }
    return fields;
}

// "0" stands for the empty string in strip and affix fields.
std::string_view emptyIfZero(std::string_view field) { return field == "0" ? std::string_view() : field; }

// The whole text has to be a number: "12a" fails the end check, and an empty text or a value too
// large for size_t gives an error code.
std::optional<std::size_t> number(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A condition such as "[^цжшщч]иться" or "." as one byte set per character.
std::optional<std::vector<std::bitset<256>>> parseCondition(std::string_view cp1251) {
    std::vector<std::bitset<256>> sets;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        std::bitset<256> set;
        const char c = cp1251[i];
        if (c == '.') {
            set.set();
        } else if (c == '[') {
            // A bracket group takes one position however many letters it lists, so "[^цжшщч]иться"
            // gives six sets. A '[' that is never closed makes the whole condition invalid.
            const std::size_t close = cp1251.find(']', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            std::size_t j = i + 1;
            // '^' negates only right after the '['; further on it is an ordinary member of the
            // set.
            const bool negate = j < close && cp1251[j] == '^';
            if (negate)
                ++j;
            for (; j < close; ++j)
                set.set(static_cast<unsigned char>(cp1251[j]));
            if (negate)
                set.flip();
            i = close;
        } else {
            set.set(static_cast<unsigned char>(c));
        }
        sets.push_back(set);
    }
    return sets;
}

// text must be at least as long as the condition; suffixApplies and prefixApplies compare the
// sizes before they call this.
bool conditionHolds(const std::vector<std::bitset<256>>& condition, std::string_view text) {
    for (std::size_t i = 0; i < condition.size(); ++i) {
        if (!condition[i].test(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

}  // namespace

AffixRules AffixRules::parse(std::string_view affUtf8) {
    AffixRules result;
    std::size_t aliasesToCome = 0;
    LineReader lines(affUtf8);
    std::string_view line;
    while (lines.next(line)) {
        const auto fields = splitBlanks(line);
        if (fields.size() < 2)
            continue;
        const std::string_view keyword = fields[0];
        if (keyword == "FLAG") {
            if (fields[1] == "long")
                result.flagType_ = FlagType::Long;
            else if (fields[1] == "num")
                result.flagType_ = FlagType::Number;
            else if (fields[1] == "UTF-8")
                result.flagType_ = FlagType::Utf8;
            continue;
        }
        if (keyword == "AF") {
            // "AF 5" announces five alias lines; each "AF flags" then names alias 1, 2, ...
            if (result.aliases_.empty() && aliasesToCome == 0 && number(fields[1])) {
                // With numeric flags an alias can look like a count. In "AF 2", "AF 7", "AF 7,9"
                // only the first line is the count; the 7 becomes alias 1 because aliasesToCome is
                // no longer zero.
                aliasesToCome = *number(fields[1]);
            } else if (aliasesToCome > 0) {
                // Stored undecoded; flagsOf decodes the text at each use.
                result.aliases_.emplace_back(fields[1]);
                --aliasesToCome;
            }
            continue;
        }
        if (keyword == "SFX" || keyword == "PFX")
            result.readAffixLine(fields);
    }
    return result;
}

void AffixRules::readAffixLine(const std::vector<std::string_view>& fields) {
    const auto flags = parseFlags(fields[1]);
    if (flags.size() != 1 || fields.size() < 4)
        return;
    // The first header creates the class. Header and rule lines are told apart only by the
    // countdown: at zero, the next line of this flag is a header.
    AffixClass& affixClass = classes_[flags.front()];
    if (affixClass.rulesToCome == 0) {
        // The header: "SFX F Y 25", cross product Y or N, then the number of rules.
        affixClass.prefix = fields[0] == "PFX";
        affixClass.crossProduct = fields[2] == "Y";
        // A count that is not a number becomes 0, so the next line of this flag is read as a
        // header again.
        affixClass.rulesToCome = number(fields[3]).value_or(0);
        return;
    }
    // Counted down before the rule is checked, so a skipped rule still uses up its place and the
    // next header is recognised.
    --affixClass.rulesToCome;
    // "SFX F strip affix[/continuation] [condition [morphology...]]"
    const std::string_view affixField = fields[3];
    // For "ать/AB" the affix is "ать" and the continuation "AB"; without a slash, npos makes
    // substr take the whole field.
    const std::size_t slash = affixField.find('/');
    const auto strip = cp1251::fromUtf8(emptyIfZero(fields[2]));
    const auto affix = cp1251::fromUtf8(emptyIfZero(affixField.substr(0, slash)));
    const auto conditionText = cp1251::fromUtf8(fields.size() >= 5 ? fields[4] : ".");
    std::optional<std::vector<std::bitset<256>>> condition;
    if (conditionText)
        condition = parseCondition(*conditionText);
    // An unclosed '[' in the condition ends here too, not only a letter Windows-1251 lacks.
    if (!strip || !affix || !condition) {
        ++skipped_;
        return;
    }
    Rule rule{*strip, *affix, std::move(*condition), {}};
    if (slash != std::string_view::npos)
        rule.continuation = flagsOf(affixField.substr(slash + 1));
    affixClass.rules.push_back(std::move(rule));
}

std::vector<AffixRules::Flag> AffixRules::parseFlags(std::string_view text) const {
    std::vector<Flag> flags;
    switch (flagType_) {
    case FlagType::Char:
        // The cast keeps bytes from 0x80 up from turning into huge 32-bit flags where char is
        // signed.
        for (char c : text)
            flags.push_back(static_cast<unsigned char>(c));
        break;
    case FlagType::Long:
        // Two bytes make one flag, the first in the high byte: "Aa" gives 0x41 << 8 | 0x61 =
        // 0x4161. A single byte left at the end is dropped.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            flags.push_back(static_cast<Flag>(static_cast<unsigned char>(text[i])) << 8 |
                            static_cast<unsigned char>(text[i + 1]));
        break;
    case FlagType::Number:
        // Entries that are not numbers are passed over: "12,,7" gives 12 and 7.
        for (std::size_t start = 0; start < text.size();) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string_view::npos)
                comma = text.size();
            if (const auto value = number(text.substr(start, comma - start)))
                flags.push_back(static_cast<Flag>(*value));
            start = comma + 1;
        }
        break;
    case FlagType::Utf8:
        for (std::size_t i = 0; i < text.size();)
            flags.push_back(utf::nextCodePoint(text, i));
        break;
    }
    return flags;
}

std::vector<AffixRules::Flag> AffixRules::flagsOf(std::string_view flagField) const {
    if (!aliases_.empty()) {
        // Once there are aliases, a plain number in their range is an alias even if flags are
        // numeric: "3" is then the third alias, while "3,5" or a number past the list is decoded
        // as flags.
        const auto alias = number(flagField);
        if (alias && *alias >= 1 && *alias <= aliases_.size())
            return parseFlags(aliases_[*alias - 1]);
    }
    return parseFlags(flagField);
}

const AffixRules::AffixClass* AffixRules::affixClass(Flag flag) const {
    const auto found = classes_.find(flag);
    return found == classes_.end() ? nullptr : &found->second;
}

// Something of the word stays when the strip is taken off, and the condition
// holds at the word's end.
bool AffixRules::suffixApplies(const Rule& rule, std::string_view word) {
    // The condition is tested on the word before the strip is removed: with 6 letters and a
    // condition of 3, from offset 3. The size test has to come first, or that offset would wrap
    // below zero.
    return word.size() > rule.strip.size() && word.size() >= rule.condition.size() && word.ends_with(rule.strip) &&
           conditionHolds(rule.condition, word.substr(word.size() - rule.condition.size()));
}

bool AffixRules::prefixApplies(const Rule& rule, std::string_view word) {
    return word.size() > rule.strip.size() && word.size() >= rule.condition.size() && word.starts_with(rule.strip) &&
           conditionHolds(rule.condition, word);
}

namespace {

// Only the strip's length is used, so suffixApplies must have held: "мама" with strip "а" and
// affix "ы" gives "мамы".
std::string withSuffix(std::string_view word, const std::string& strip, const std::string& affix) {
    std::string form(word.substr(0, word.size() - strip.size()));
    form += affix;
    return form;
}

std::string withPrefix(std::string_view word, const std::string& strip, const std::string& affix) {
    std::string form = affix;
    form += word.substr(strip.size());
    return form;
}

}  // namespace

void AffixRules::forEachForm(std::string_view word, std::string_view flagField,
                             const std::function<void(const std::string& form)>& form) const {
    const std::vector<Flag> flags = flagsOf(flagField);
    std::vector<const AffixClass*> prefixes;
    std::vector<const AffixClass*> suffixes;
    // Flags without a class are ignored. A flag listed twice brings its class in twice, which is
    // one way a form can repeat.
    for (Flag flag : flags) {
        if (const AffixClass* found = affixClass(flag))
            (found->prefix ? prefixes : suffixes).push_back(found);
    }

    for (const AffixClass* suffixClass : suffixes) {
        for (const Rule& suffix : suffixClass->rules) {
            if (!suffixApplies(suffix, word))
                continue;
            const std::string suffixed = withSuffix(word, suffix.strip, suffix.affix);
            form(suffixed);
            // A second suffix, or a prefix, that the first one's continuation classes name.
            continuationForms(suffix, suffixed, true, form);
            // Only the form with the first suffix enters the cross product, not those with a
            // second one.
            if (suffixClass->crossProduct)
                crossProducts(word, suffixed, prefixes, form);
        }
    }

    // A prefix on the bare word needs no cross-product mark.
    for (const AffixClass* prefixClass : prefixes) {
        for (const Rule& prefix : prefixClass->rules) {
            if (!prefixApplies(prefix, word))
                continue;
            const std::string prefixed = withPrefix(word, prefix.strip, prefix.affix);
            form(prefixed);
            // Suffixes that the prefix's continuation classes name, on the word.
            continuationForms(prefix, prefixed, false, form);
        }
    }
}

void AffixRules::continuationForms(const Rule& rule, const std::string& affixed, bool prefixesToo,
                                   const FormCallback& form) const {
    // Strips and conditions are tested on the affixed text, not the original word. The
    // continuation of the second rule is not followed, so this ends even when classes name each
    // other.
    for (Flag next : rule.continuation) {
        const AffixClass* nextClass = affixClass(next);
        if (nextClass == nullptr || (nextClass->prefix && !prefixesToo))
            continue;
        for (const Rule& more : nextClass->rules) {
            if (nextClass->prefix ? prefixApplies(more, affixed) : suffixApplies(more, affixed))
                form(nextClass->prefix ? withPrefix(affixed, more.strip, more.affix)
                                       : withSuffix(affixed, more.strip, more.affix));
        }
    }
}

// The cross product: the prefix's condition holds for the word, and its
// strip is still there in front of the suffixed form.
void AffixRules::crossProducts(std::string_view word, const std::string& suffixed,
                               const std::vector<const AffixClass*>& prefixes, const FormCallback& form) const {
    for (const AffixClass* prefixClass : prefixes) {
        // The suffix class's own mark was already checked by forEachForm.
        if (!prefixClass->crossProduct)
            continue;
        for (const Rule& prefix : prefixClass->rules) {
            // The suffix rule may have shortened the word, so the strip has to be found again in
            // the suffixed form, with at least one letter left after it.
            if (prefixApplies(prefix, word) && suffixed.size() > prefix.strip.size() &&
                std::string_view(suffixed).starts_with(prefix.strip))
                form(withPrefix(suffixed, prefix.strip, prefix.affix));
        }
    }
}

std::vector<std::string> AffixRules::expand(std::string_view word, std::string_view flagField) const {
    std::vector<std::string> forms;
    forEachForm(word, flagField, [&](const std::string& form) {
        if (form != word)
            forms.push_back(form);
    });
    // unique drops only equal neighbours, so the sort has to come first.
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

int AffixRules::ruleCount() const {
    int count = 0;
    for (const auto& [flag, affixClass] : classes_)
        count += static_cast<int>(affixClass.rules.size());
    return count;
}

}  // namespace slovar::forms
