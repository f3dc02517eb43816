#include "session/fulltextsearch.h"

#include <algorithm>
#include <optional>

#include "base/cp1251.h"
#include "base/russianletters.h"
#include "forms/hunspelllemmas.h"
#include "forms/volumeforms.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextquery.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexlocation.h"
#include "fulltext/lemmaterms.h"
#include "fulltext/snippet.h"
#include "fulltext/volumeindexer.h"
#include "session/formsearch.h"
#include "session/searchstrategy.h"

namespace slovar {

struct FullTextSearch::Volume {
    VolumeTextIndex index;
    std::optional<fulltext::FullTextSearcher> searcher;
};

FullTextSearch::FullTextSearch(const Library& library) : library_(library) {}
FullTextSearch::~FullTextSearch() = default;

void FullTextSearch::reset() {
    volumes_.clear();
    lemmaTerms_.reset();
}

fulltext::LemmaTerms& FullTextSearch::lemmaTerms() const {
    if (!lemmaTerms_) {
        std::vector<const forms::VolumeForms*> forms;
        for (std::size_t v = 0; v < library_.size(); ++v)
            forms.push_back(&library_[v].forms());
        lemmaTerms_ = std::make_unique<fulltext::LemmaTerms>(std::move(forms));
    }
    return *lemmaTerms_;
}

FullTextSearch::Volume& FullTextSearch::volume(std::size_t v) const {
    if (volumes_.size() != library_.size()) {
        volumes_.clear();
        for (std::size_t i = 0; i < library_.size(); ++i)
            volumes_.push_back(std::make_unique<Volume>());
    }
    return *volumes_[v];
}

const VolumeTextIndex& FullTextSearch::index(std::size_t v) const {
    Volume& opened = volume(v);
    if (opened.index.state != VolumeTextIndex::State::NotOpened)
        return opened.index;
    const fulltext::IndexLocation location = fulltext::locateIndex(library_[v].folder);
    opened.index.path = location.path;
    if (location.needsBuild) {
        opened.index.state = VolumeTextIndex::State::NeedsBuild;
        return opened.index;
    }
    try {
        opened.searcher.emplace(fulltext::FullTextSearcher::open(location.path));
        opened.searcher->setLemmaTerms(&lemmaTerms());
        opened.index.state = VolumeTextIndex::State::Ready;
    } catch (const Error& error) {
        opened.index.state = VolumeTextIndex::State::Unusable;
        opened.index.problem = error.what();
    }
    return opened.index;
}

FullTextSearch::Job FullTextSearch::indexJob(std::size_t v) const {
    const slovar::Volume& source = library_[v];
    const std::string destination = index(v).path;
    std::vector<const slovar::Volume*> volumes;
    for (std::size_t i = 0; i < library_.size(); ++i)
        volumes.push_back(&library_[i]);
    return [&source, volumes, destination](const std::function<void(std::size_t, std::size_t)>& progress,
                                           const std::atomic<bool>& cancel, std::string& problem) {
        try {
            // Word forms of the job's own: the session's serve its thread.
            const forms::HunspellLemmas hunspell;
            std::vector<std::unique_ptr<forms::VolumeForms>> forms;
            std::vector<const forms::VolumeForms*> formsOfVolumes;
            for (const slovar::Volume* volume : volumes) {
                forms.push_back(std::make_unique<forms::VolumeForms>(volume->folder, volume->index, &hunspell));
                formsOfVolumes.push_back(forms.back().get());
            }
            fulltext::LemmaTerms lemmas(std::move(formsOfVolumes));
            if (!lemmas.readForms(cancel))
                return false;
            const fulltext::BuildReport report = fulltext::buildIndexForVolume(
                source.folder, source.index, source.pages, destination, progress, cancel, &lemmas);
            return report.completed;
        } catch (const Error& error) {
            problem = error.what();
            return false;
        }
    };
}

void FullTextSearch::indexBuilt(std::size_t v) {
    Volume& built = volume(v);
    built.searcher.reset();
    built.index = VolumeTextIndex{};
}

namespace {

// The entries of one volume that a pattern lets through, as a table by entry.
std::vector<bool> fittingEntries(const Library& library, std::size_t v, const FullTextOptions& options) {
    const slovar::Volume& volume = library[v];
    std::vector<bool> fits(volume.index.entryCount(), false);
    // The crossword search of this one volume, with its reading of Ё.
    SearchResult headwords;
    CrosswordSearch().searchVolume(volume, static_cast<std::uint32_t>(v), options.pattern, headwords);
    for (const Hit& hit : headwords.hits)
        fits[hit.entry] = true;
    if (options.withForms) {
        volume.forms().matchingForms(options.pattern, [&](std::uint32_t entry, std::string_view) {
            if (entry < fits.size())
                fits[entry] = true;
        });
    }
    return fits;
}

// The entries of each volume that hits of a search name.
std::vector<std::vector<std::uint32_t>> entriesByVolume(const SearchResult& result, std::size_t volumes) {
    std::vector<std::vector<std::uint32_t>> entries(volumes);
    for (const Hit& hit : result.hits)
        entries[hit.volume].push_back(hit.entry);
    return entries;
}

std::string snippetText(const fulltext::Snippet& snippet) {
    return fulltext::markedText(snippet, std::string_view(&FullTextSearch::kMarkOpen, 1),
                                std::string_view(&FullTextSearch::kMarkClose, 1));
}

}  // namespace

std::vector<std::vector<std::uint32_t>> FullTextSearch::clueWords(std::string_view queryUtf8) const {
    const fulltext::FullTextQuery query = fulltext::parseQuery(queryUtf8);
    std::vector<std::string> words = query.words;
    for (const std::vector<std::string>& phrase : query.phrases)
        words.insert(words.end(), phrase.begin(), phrase.end());
    SearchResult found;
    for (const std::string& word : words)
        if (const std::optional<std::string> typed = cp1251::fromUtf8(word))
            LemmaSearch().search(library_, *typed, found);
    return entriesByVolume(found, library_.size());
}

SearchResult FullTextSearch::search(std::string_view queryUtf8, const FullTextOptions& options) const {
    struct Ranked {
        double relevance;
        Hit hit;
        std::string snippet;
    };
    std::vector<Ranked> ranked;
    std::vector<std::vector<std::uint32_t>> clue;
    if (!options.pattern.empty())
        clue = clueWords(queryUtf8);
    for (std::size_t v = 0; v < library_.size(); ++v) {
        if (index(v).state != VolumeTextIndex::State::Ready)
            continue;
        Volume& opened = volume(v);
        fulltext::FullTextSearcher::Accept accept;
        std::vector<bool> fits;
        if (!options.pattern.empty()) {
            fits = fittingEntries(library_, v, options);
            for (const std::uint32_t entry : clue[v])
                if (entry < fits.size())
                    fits[entry] = false;
            if (std::find(fits.begin(), fits.end(), true) == fits.end())
                continue;
            accept = [&fits](std::uint32_t entry) { return entry < fits.size() && fits[entry]; };
        }
        try {
            const auto ranking = options.pattern.empty() ? fulltext::FullTextSearcher::Ranking::Relevance
                                                         : fulltext::FullTextSearcher::Ranking::Lead;
            for (fulltext::FullTextHit& found : opened.searcher->search(queryUtf8, options.limit, accept, ranking)) {
                ranked.push_back({found.relevance,
                                  Hit{static_cast<std::uint32_t>(v), found.entry, Hit::Kind::Article, 0},
                                  snippetText(found.snippet)});
            }
        } catch (const Error& error) {
            // Damage that showed only now: the volume is left out from here on.
            opened.searcher.reset();
            opened.index.state = VolumeTextIndex::State::Unusable;
            opened.index.problem = error.what();
        }
    }
    // Best first across the volumes; equal ones in dictionary order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.relevance > b.relevance; });
    if (ranked.size() > options.limit)
        ranked.resize(options.limit);
    SearchResult result;
    for (Ranked& r : ranked) {
        r.hit.text = result.addText(std::move(r.snippet));
        result.hits.push_back(r.hit);
    }
    return result;
}

}  // namespace slovar
