#pragma once
// A small lexicon in the layout az ships (words.dawg, paradigms.array and the
// JSON files), built from a few paradigms and stems, so that the reader is
// tested without the real 11 MB of data. buildDawg is a minimal dawgdic
// builder: a trie (a DAWG need not be minimal to be read) laid out as a
// double array with its guide.

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/utf.h"

namespace lexicontest {

// Little-endian bytes of an unsigned number.
inline void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct TrieNode {
    std::map<unsigned char, std::size_t> children;
    bool terminal = false;
};

inline std::vector<TrieNode> trieOf(const std::set<std::string>& keys) {
    std::vector<TrieNode> trie(1);
    for (const std::string& key : keys) {
        std::size_t node = 0;
        for (const char c : key) {
            auto [it, added] = trie[node].children.try_emplace(static_cast<unsigned char>(c), trie.size());
            if (added)
                trie.emplace_back();
            node = it->second;
        }
        trie[node].terminal = true;
    }
    return trie;
}

// Lays a trie out as dawgdic's double array. A node's children lie at
// base ^ label and its value at base ^ 0; no two nodes share a base, so a
// label followed from one node never lands on another node's child.
class DoubleArray {
public:
    explicit DoubleArray(const std::vector<TrieNode>& trie) {
        std::vector<std::pair<std::size_t, std::uint32_t>> pending{{0, 0}};  // trie node, its unit
        while (!pending.empty()) {
            const auto [node, at] = pending.back();
            pending.pop_back();
            place(trie[node], at, pending);
        }
    }

    // The units, then the guide, as dawgdic writes them.
    std::string bytes() const {
        std::string out;
        appendLittleEndian(out, static_cast<std::uint32_t>(units_.size()), 4);
        for (const std::uint32_t unit : units_)
            appendLittleEndian(out, unit, 4);
        appendLittleEndian(out, static_cast<std::uint32_t>(units_.size()), 4);
        out.append(guide_.begin(), guide_.end());
        return out;
    }

private:
    void place(const TrieNode& node, std::uint32_t at, std::vector<std::pair<std::size_t, std::uint32_t>>& pending) {
        std::vector<unsigned char> labels;
        if (node.terminal)
            labels.push_back(0);
        for (const auto& [label, child] : node.children)
            labels.push_back(label);
        const std::uint32_t base = freeBase(labels);
        for (const unsigned char label : labels)
            take(base ^ label);
        units_[at] |= ((base ^ at) << 10) | (node.terminal ? 1u << 8 : 0u);
        if (node.terminal)
            units_[base] = 1u << 31;  // the value unit: a leaf holding 0
        unsigned char previous = 0;
        for (const auto& [label, child] : node.children) {
            units_[base ^ label] = label;
            if (previous == 0)
                guide_[2 * at] = label;  // the first child
            else
                guide_[2 * (base ^ previous) + 1] = label;  // the next sibling
            previous = label;
            pending.emplace_back(child, base ^ label);
        }
    }

    std::uint32_t freeBase(const std::vector<unsigned char>& labels) {
        for (std::uint32_t base = 1;; ++base) {
            bool fits = !bases_.count(base);
            for (const unsigned char label : labels) {
                const std::uint32_t at = base ^ label;
                fits = fits && at != 0 && (at >= used_.size() || !used_[at]);
            }
            if (fits) {
                bases_.insert(base);
                return base;
            }
        }
    }

    void take(std::uint32_t at) {
        if (at >= used_.size()) {
            used_.resize(at + 1, false);
            units_.resize(at + 1, 0);
            guide_.resize(2 * (at + 1), 0);
        }
        used_[at] = true;
    }

    std::vector<std::uint32_t> units_ = {0};
    std::vector<unsigned char> guide_ = {0, 0};
    std::vector<bool> used_ = {true};  // the root's unit
    std::set<std::uint32_t> bases_;
};

inline std::string buildDawg(const std::set<std::string>& keys) { return DoubleArray(trieOf(keys)).bytes(); }

// A words DAWG key: the word (UTF-8 here, Windows-1251 in the key), the
// separator, then the paradigm and form numbers in az's coding.
inline std::string wordKey(const std::string& word, std::uint16_t paradigm, std::uint16_t form) {
    std::string key = slovar::cp1251::fromUtf8(word).value();
    key += '\x01';
    for (const std::uint16_t n : {paradigm, form}) {
        key += static_cast<char>((n >> 6) ^ 1);
        key += static_cast<char>(((n & 63) << 1) | 1);
    }
    return key;
}

// A JSON string; every character past ASCII written as \uXXXX when escaped.
inline std::string jsonString(const std::string& utf8, bool escaped = false) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = slovar::utf::nextCodePoint(utf8, pos);
        if (escaped && c >= 0x80) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
        } else {
            out.append(utf8, start, pos - start);
        }
    }
    return out + "\"";
}

inline std::string jsonList(const std::vector<std::string>& items, bool escaped = false) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + jsonString(items[i], escaped);
    return out + "]";
}

struct FixtureForm {
    int prefix;  // 0 "", 1 "по", 2 "наи"
    std::string suffix;
    std::string tag;
};

struct FixtureLexeme {
    std::uint16_t paradigm;
    std::string stem;
};

// The grammemes the fixture's tags use, [name, parent] as grammemes.json
// lists them (voct below nomn, as OpenCorpora has it).
inline const std::vector<std::pair<std::string, std::string>> kFixtureGrammemes = {
    {"POST", ""},     {"NOUN", "POST"}, {"ADJF", "POST"}, {"COMP", "POST"}, {"VERB", "POST"}, {"INFN", "POST"},
    {"PRTF", "POST"}, {"ANim", ""},     {"anim", "ANim"}, {"inan", "ANim"}, {"GNdr", ""},     {"masc", "GNdr"},
    {"femn", "GNdr"}, {"NMbr", ""},     {"sing", "NMbr"}, {"plur", "NMbr"}, {"CAse", ""},     {"nomn", "CAse"},
    {"gent", "CAse"}, {"voct", "nomn"}, {"Qual", ""},     {"Cmp2", ""},     {"ASpc", ""},     {"perf", "ASpc"},
    {"TRns", ""},     {"intr", "TRns"}, {"TEns", ""},     {"past", "TEns"}, {"MOod", ""},     {"indc", "MOod"},
    {"VOic", ""},     {"actv", "VOic"},
};

class LexiconFixture {
public:
    std::vector<std::vector<FixtureForm>> paradigms;
    std::vector<FixtureLexeme> lexemes;
    // Keys added as they stand (see wordKey), for a damaged DAWG.
    std::vector<std::string> extraKeys;

    // The files of the lexicon folder, by name.
    std::map<std::string, std::string> files() const {
        std::vector<std::string> suffixes, tags;
        const auto numberOf = [](std::vector<std::string>& list, const std::string& item) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == item)
                    return static_cast<std::uint16_t>(i);
            }
            list.push_back(item);
            return static_cast<std::uint16_t>(list.size() - 1);
        };
        std::string paradigmBytes;
        appendLittleEndian(paradigmBytes, static_cast<std::uint32_t>(paradigms.size()), 2);
        for (const auto& forms : paradigms) {
            appendLittleEndian(paradigmBytes, static_cast<std::uint32_t>(3 * forms.size()), 2);
            for (const auto& form : forms)
                appendLittleEndian(paradigmBytes, numberOf(suffixes, form.suffix), 2);
            for (const auto& form : forms)
                appendLittleEndian(paradigmBytes, numberOf(tags, form.tag), 2);
            for (const auto& form : forms)
                appendLittleEndian(paradigmBytes, static_cast<std::uint32_t>(form.prefix), 2);
        }
        return {
            {"words.dawg", buildDawg(keys())},
            {"paradigms.array", paradigmBytes},
            {"suffixes.json", jsonList(suffixes, true)},
            {"gramtab-opencorpora-int.json", jsonList(tags)},
            {"grammemes.json", grammemesJson()},
            {"meta.json", R"([["format_version", "2.4"], ["compile_options", {"max_suffix_length": 5,
                "paradigm_prefixes": ["", "по", "наи"], "min_ending_freq": 2}]])"},
        };
    }

private:
    std::set<std::string> keys() const {
        static const char* const kPrefixes[] = {"", "по", "наи"};
        std::set<std::string> keys(extraKeys.begin(), extraKeys.end());
        for (const auto& lexeme : lexemes) {
            const auto& forms = paradigms[lexeme.paradigm];
            for (std::size_t f = 0; f < forms.size(); ++f) {
                const std::string word = kPrefixes[forms[f].prefix] + lexeme.stem + forms[f].suffix;
                keys.insert(wordKey(word, lexeme.paradigm, static_cast<std::uint16_t>(f)));
            }
        }
        return keys;
    }

    static std::string grammemesJson() {
        std::string out = "[";
        for (const auto& [name, parent] : kFixtureGrammemes)
            out += (out.size() > 1 ? ", [" : "[") + jsonString(name) + ", " + jsonString(parent) + ", \"\", \"\"]";
        return out + "]";
    }
};

// Two nouns on one paradigm (сталь, даль), a verb whose forms are a past
// tense and a participle (стать), an adjective whose comparatives share no
// stem with it and take a prefix (хороший, лучше, получше), and a noun whose
// lemma has ё and its other form е (ёж, ежа).
inline LexiconFixture smallLexicon() {
    LexiconFixture fixture;
    fixture.paradigms = {
        {{0, "ь", "NOUN,inan,femn sing,nomn"},
         {0, "и", "NOUN,inan,femn sing,gent"},
         {0, "и", "NOUN,inan,femn plur,nomn"}},
        {{0, "ть", "INFN,perf,intr"},
         {0, "ли", "VERB,perf,intr plur,past,indc"},
         {0, "вший", "PRTF,perf,intr,past,actv masc,sing,nomn"}},
        {{0, "хороший", "ADJF,Qual masc,sing,nomn"}, {0, "лучше", "COMP,Qual"}, {1, "лучше", "COMP,Qual Cmp2"}},
        {{0, "ёж", "NOUN,anim,masc sing,nomn"}, {0, "ежа", "NOUN,anim,masc sing,gent"}},
    };
    fixture.lexemes = {{0, "стал"}, {0, "дал"}, {1, "ста"}, {2, ""}, {3, ""}};
    return fixture;
}

}  // namespace lexicontest
