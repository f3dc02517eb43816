#include "forms/hunspelllemmas.h"

#include <hunspell.hxx>

#include <algorithm>

#include "base/cp1251.h"
#include "base/russianletters.h"

namespace slovar::forms {

namespace {

// A typed word gets its Е read as Ё one place at a time, up to this many places.
constexpr std::size_t kMaxYoTries = 8;

}  // namespace

struct HunspellLemmas::Loaded {
    std::unique_ptr<Hunspell> hunspell;
    bool utf8 = true;  // the word list's encoding: UTF-8, else Windows-1251

    // The stems of a word (Windows-1251) as crossword forms. Hunspell finds a
    // word in capitals as it is listed, in small letters or as a name.
    void stems(const std::string& word, std::vector<std::string>& out) const {
        std::string asListed = utf8 ? cp1251::toUtf8(word) : word;
        for (const std::string& stem : hunspell->stem(asListed)) {
            const auto cp = utf8 ? cp1251::fromUtf8(stem) : std::optional<std::string>(stem);
            if (cp) {
                std::string form = russian::crosswordForm(*cp);
                if (!form.empty())
                    out.push_back(std::move(form));
            }
        }
    }
};

HunspellLemmas::HunspellLemmas() : HunspellLemmas(HunspellFiles::installedRussian()) {}

HunspellLemmas::HunspellLemmas(std::optional<HunspellFiles> files) : files_(std::move(files)) {}

HunspellLemmas::~HunspellLemmas() = default;
HunspellLemmas::HunspellLemmas(HunspellLemmas&&) noexcept = default;
HunspellLemmas& HunspellLemmas::operator=(HunspellLemmas&&) noexcept = default;

bool HunspellLemmas::available() const { return files_ && files_->present(); }

std::vector<std::string> HunspellLemmas::lemmasOf(std::string_view typedCp1251) const {
    std::vector<std::string> lemmas;
    if (!loaded_) {
        if (!available())
            return lemmas;
        loaded_ = std::make_unique<Loaded>();
        loaded_->hunspell = std::make_unique<Hunspell>(files_->aff.c_str(), files_->dic.c_str());
        const std::string encoding = loaded_->hunspell->get_dict_encoding();
        loaded_->utf8 = encoding == "UTF-8" || encoding == "utf-8";
        if (!loaded_->utf8 && encoding != "microsoft-cp1251" && encoding != "cp1251" && encoding != "CP1251")
            loaded_->hunspell.reset();  // an encoding the typed word cannot be given in
    }
    if (!loaded_->hunspell)
        return lemmas;

    const std::string word = cp1251::upperCase(typedCp1251);
    if (russian::crosswordForm(word).empty())
        return lemmas;
    loaded_->stems(word, lemmas);
    if (lemmas.empty()) {
        // The word list may spell the word with Ё where it was typed with Е.
        std::size_t tries = 0;
        for (std::size_t i = 0; i < word.size() && tries < kMaxYoTries; ++i) {
            if (static_cast<unsigned char>(word[i]) != russian::kCapitalIe)
                continue;
            ++tries;
            std::string withYo = word;
            withYo[i] = static_cast<char>(russian::kCapitalYo);
            loaded_->stems(withYo, lemmas);
        }
    }
    std::sort(lemmas.begin(), lemmas.end());
    lemmas.erase(std::unique(lemmas.begin(), lemmas.end()), lemmas.end());
    return lemmas;
}

std::vector<std::uint32_t> HunspellLemmas::entriesOf(const WordIndex& index, std::string_view typedCp1251) const {
    return entriesWithCrossForm(index, lemmasOf(typedCp1251));
}

std::vector<std::uint32_t> entriesWithCrossForm(const WordIndex& index, const std::vector<std::string>& crossForms) {
    std::vector<std::uint32_t> entries;
    if (crossForms.empty())
        return entries;
    index.store(Column::CrossForm).forEachLine([&](std::size_t entry, std::string_view form) {
        if (std::find(crossForms.begin(), crossForms.end(), form) != crossForms.end())
            entries.push_back(static_cast<std::uint32_t>(entry));
    });
    return entries;
}

}  // namespace slovar::forms
