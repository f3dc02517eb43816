/*
 * Turns a folded word into the lemma terms its forms give, and works out which lemmas the index
 * can leave to the stem term alone. A word goes from the cache, or through a fresh look-up in each
 * volume that leaves its result in joined_, to the strings of terms_, which the next call
 * overwrites. The set of regular lemmas is made at most once, by whichever caller first needs it;
 * until then regular_ is unset, which is not the same as an empty set.
 */
#include "fulltext/lemmaterms.h"

#include <algorithm>
#include <optional>

#include "base/cp1251.h"
#include "base/russianletters.h"
#include "forms/volumeforms.h"
#include "fulltext/indexformat.h"
#include "fulltext/russianstemmer.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {

LemmaTerms::LemmaTerms(std::vector<const forms::VolumeForms*> volumes) : volumes_(std::move(volumes)) {}

void LemmaTerms::lookUp(std::string_view folded) {
    joined_.clear();
    // A word refused here leaves joined_ empty, and that empty answer is cached like another.
    if (volumes_.empty() || std::any_of(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const std::optional<std::string> word = cp1251::fromUtf8(folded);
    if (!word)
        return;
    std::vector<std::string> lemmas;
    for (const forms::VolumeForms* volume : volumes_) {
        std::vector<std::string> found = volume->lemmaForms(*word);
        lemmas.insert(lemmas.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    // Two volumes may give the same lemma; sorting puts the copies side by side, as std::unique
    // needs.
    std::sort(lemmas.begin(), lemmas.end());
    lemmas.erase(std::unique(lemmas.begin(), lemmas.end()), lemmas.end());
    for (const std::string& lemma : lemmas)
        joined_.append(1, kLemmaPrefix).append(lemma).push_back('\0');
}

const std::vector<std::string>& LemmaTerms::of(std::string_view folded) {
    const std::string key(folded);
    const std::string* joined = nullptr;
    if (const auto found = cache_.find(key); found != cache_.end()) {
        joined = &found->second;
    } else {
        lookUp(folded);
        // Emptied before the new entry goes in, so the pointer taken next stays good.
        if (cache_.size() == kCachedWords)
            cache_.clear();
        joined = &cache_.emplace(key, joined_).first->second;
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < joined->size(); ++count) {
        const std::size_t end = joined->find('\0', at);
        // Strings of earlier answers are reused. For "ab\0cd\0" at goes 0, 3, 6 and count ends at
        // 2; the resize then drops what a longer answer left.
        if (count == terms_.size())
            terms_.emplace_back();
        terms_[count].assign(*joined, at, end - at);
        at = end + 1;
    }
    terms_.resize(count);
    return terms_;
}

bool LemmaTerms::findRegularLemmas(const std::atomic<bool>* cancel) {
    // Each lemma's first stem, or "" once a form of another stem was met.
    std::unordered_map<std::string, std::string> stems;
    RussianStemmer stemmer;
    std::u16string form16;
    for (const forms::VolumeForms* volume : volumes_) {
        // Libhunspell may take a word for a form of any lemma: every lemma
        // then keeps its terms.
        if (volume->source() == forms::VolumeForms::Source::Hunspell) {
            // An empty set, even if earlier volumes had regular lemmas: no term is then found in
            // it.
            regular_.emplace();
            return true;
        }
        if (volume->source() != forms::VolumeForms::Source::FormsFile)
            continue;
        const WordIndex& index = volume->index();
        // The same for each entry first, then for its crossword form.
        std::vector<std::string> entryStems(index.entryCount());
        std::vector<bool> irregular(index.entryCount(), false);
        // Going length by length gives a place to look at cancel between the calls.
        for (std::size_t length = 1; length <= kMaxWordLength; ++length) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return false;
            volume->matchingForms(std::string(length, '+'), [&](std::uint32_t entry, std::string_view form) {
                if (entry >= entryStems.size() || irregular[entry])
                    return;
                form16.resize(form.size());
                cp1251::toUtf16(form, form16.data());
                const std::string& stem = stemmer.term(foldedWord(form16));
                if (entryStems[entry].empty())
                    entryStems[entry] = stem;
                else if (entryStems[entry] != stem)
                    irregular[entry] = true;
            });
        }
        for (std::uint32_t entry = 0; entry < entryStems.size(); ++entry) {
            if (entryStems[entry].empty())
                continue;
            const std::string stem = irregular[entry] ? std::string() : entryStems[entry];
            // Entries with the same crossword form share one record. Stems "a" and "b" clear it,
            // and a later "a" differs from "" and clears it again, so it never recovers.
            const auto [kept, added] =
                stems.try_emplace(russian::crosswordForm(index.text(entry, Column::CrossForm)), stem);
            if (!added && kept->second != stem)
                kept->second.clear();
        }
    }
    regular_.emplace();
    // The prefix is added so that a term from of() can be looked up unchanged.
    for (auto& [lemma, stem] : stems)
        if (!stem.empty())
            regular_->insert(kLemmaPrefix + lemma);
    return true;
}

bool LemmaTerms::readForms(const std::atomic<bool>& cancel) { return regular_ || findRegularLemmas(&cancel); }

bool LemmaTerms::stemFindsEveryForm(std::string_view term) {
    // Without a cancel flag the search cannot stop early, so regular_ is set afterwards.
    if (!regular_)
        findRegularLemmas(nullptr);
    return regular_->count(std::string(term)) != 0;
}

}  // namespace slovar::fulltext
