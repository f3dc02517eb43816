#include "fulltext/lemmaterms.h"

#include <algorithm>
#include <optional>

#include "base/cp1251.h"
#include "forms/crosswordform.h"
#include "forms/volumeforms.h"
#include "fulltext/indexformat.h"
#include "fulltext/russianstemmer.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {

LemmaTerms::LemmaTerms(std::vector<const forms::VolumeForms*> volumes) : volumes_(std::move(volumes)) {}

void LemmaTerms::lookUp(std::string_view folded) {
    joined_.clear();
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
        if (cache_.size() == kCachedWords)
            cache_.clear();
        joined = &cache_.emplace(key, joined_).first->second;
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < joined->size(); ++count) {
        const std::size_t end = joined->find('\0', at);
        if (count == terms_.size())
            terms_.emplace_back();
        terms_[count].assign(*joined, at, end - at);
        at = end + 1;
    }
    terms_.resize(count);
    return terms_;
}

void LemmaTerms::findRegularLemmas() {
    // Each lemma's first stem, or "" once a form of another stem was met.
    std::unordered_map<std::string, std::string> stems;
    RussianStemmer stemmer;
    for (const forms::VolumeForms* volume : volumes_) {
        if (volume->source() != forms::VolumeForms::Source::FormsFile)
            continue;
        const WordIndex& index = volume->index();
        for (std::size_t length = 1; length <= kMaxWordLength; ++length) {
            volume->matchingForms(std::string(length, '+'), [&](std::uint32_t entry, std::string_view form) {
                if (entry >= index.entryCount())
                    return;
                const std::string& stem = stemmer.term(foldedWord(cp1251::toUtf16(form)));
                const auto [kept, added] =
                    stems.try_emplace(forms::crosswordForm(index.text(entry, Column::CrossForm)), stem);
                if (!added && kept->second != stem)
                    kept->second.clear();
            });
        }
    }
    regular_.emplace();
    for (auto& [lemma, stem] : stems)
        if (!stem.empty())
            regular_->insert(kLemmaPrefix + lemma);
}

bool LemmaTerms::stemFindsEveryForm(std::string_view term) {
    if (!regular_)
        findRegularLemmas();
    return regular_->count(std::string(term)) != 0;
}

}  // namespace slovar::fulltext
