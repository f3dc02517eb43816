/*
 * Answers a query from each volume's full-text index and merges the hits into one list by
 * relevance. Each volume has a slot that index() fills on first use, and search() skips those
 * whose state is not Ready. A job from indexJob() builds an index; indexBuilt() must then empty
 * the slot, since index() locates a file only while the state is NotOpened.
 */
#include "session/fulltextsearch.h"

#include <algorithm>
#include <optional>

#include "forms/crosswordform.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexlocation.h"
#include "session/searchstrategy.h"
#include "fulltext/snippet.h"
#include "forms/volumeforms.h"
#include "fulltext/volumeindexer.h"

namespace slovar {

struct FullTextSearch::Volume {
    VolumeTextIndex index;
    std::optional<fulltext::FullTextSearcher> searcher;
};

FullTextSearch::FullTextSearch(const Library& library) : library_(library) {}
FullTextSearch::~FullTextSearch() = default;

// Needed after each load: volume() notices only a changed number of volumes, so another library of
// the same size would be answered from the old indexes.
void FullTextSearch::reset() { volumes_.clear(); }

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
    fulltext::IndexLocation location = fulltext::locateIndex(library_[v].folder);
    opened.index.path = location.path;
    opened.index.damage = location.damage;
    opened.searcher = std::move(location.searcher);
    opened.index.state = location.needsBuild ? VolumeTextIndex::State::NeedsBuild : VolumeTextIndex::State::Ready;
    return opened.index;
}

FullTextSearch::Job FullTextSearch::indexJob(std::size_t v) const {
    const slovar::Volume& source = library_[v];
    // Copied into the job, which therefore never touches volumes_ from its own thread. The source
    // volume is held by reference and must outlive the job.
    const std::string destination = index(v).path;
    return [&source, destination](const std::function<void(std::size_t, std::size_t)>& progress,
                                  const std::atomic<bool>& cancel, std::string& problem) {
        try {
            const fulltext::BuildReport report =
                fulltext::buildIndexForVolume(source.folder, source.index, source.pages, destination, progress, cancel);
            // A build that stops without completing returns false with problem untouched; only a
            // thrown Error fills it.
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
            // These entry numbers come from the volume's forms, so one beyond the word index's
            // count is dropped instead of written past the table.
            if (entry < fits.size())
                fits[entry] = true;
        });
    }
    return fits;
}

std::string snippetText(const fulltext::Snippet& snippet) {
    return fulltext::markedText(snippet, std::string_view(&FullTextSearch::kMarkOpen, 1),
                                std::string_view(&FullTextSearch::kMarkClose, 1));
}

}  // namespace

SearchResult FullTextSearch::search(std::string_view queryUtf8, const FullTextOptions& options) const {
    struct Ranked {
        double relevance;
        Hit hit;
        std::string snippet;
    };
    std::vector<Ranked> ranked;
    std::size_t allMatches = 0;
    for (std::size_t v = 0; v < library_.size(); ++v) {
        if (index(v).state != VolumeTextIndex::State::Ready)
            continue;
        Volume& opened = volume(v);
        fulltext::FullTextSearcher::Accept accept;
        std::vector<bool> fits;
        if (!options.pattern.empty()) {
            fits = fittingEntries(library_, v, options);
            // With no fitting entry the volume is not searched and adds nothing to the match
            // count.
            if (std::find(fits.begin(), fits.end(), true) == fits.end())
                continue;
            // Holds fits by reference, so both are declared inside the loop body and last for this
            // volume's search. Without a pattern accept stays empty.
            accept = [&fits](std::uint32_t entry) { return entry < fits.size() && fits[entry]; };
        }
        try {
            std::size_t matches = 0;
            // Each volume is asked for the full limit, because the best hits may all lie in one:
            // three volumes at limit 50 can give 150 candidates, cut to 50 after sorting.
            for (fulltext::FullTextHit& found : opened.searcher->search(queryUtf8, options.limit, accept, &matches)) {
                ranked.push_back({found.relevance,
                                  Hit{static_cast<std::uint32_t>(v), found.entry, Hit::Kind::Article, 0},
                                  snippetText(found.snippet)});
            }
            allMatches += matches;
        } catch (const Error& error) {
            // Damage that showed only now: the volume is left out from here on.
            opened.searcher.reset();
            // Later searches skip the volume until reset() or indexBuilt() returns it to
            // NotOpened.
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
    result.matches = allMatches;
    for (Ranked& r : ranked) {
        // Snippets get their numbers only after the cut, so texts holds none for dropped hits;
        // until here each hit's text is a placeholder 0.
        r.hit.text = result.addText(std::move(r.snippet));
        result.hits.push_back(r.hit);
    }
    return result;
}

}  // namespace slovar
