#pragma once
// Full-text search over every volume's articles, as a strategy of the
// session: each volume answers from its full-text index (the importer's, or
// one built into the user's cache on first use), and the hits of all volumes
// are ranked together, best first. With a crossword pattern only the entries
// that fit it (and, with forms, those with a form that fits it) are hits:
// the clue search.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/hit.h"
#include "session/library.h"

namespace slovar {

struct FullTextOptions {
    std::size_t limit = 50;  // hits at most
    std::string pattern;     // Windows-1251; empty: no pattern
    bool withForms = false;  // the pattern also takes entries with a fitting form
};

// A volume's full-text index, opened on first use.
struct VolumeTextIndex {
    enum class State {
        NotOpened,
        Ready,
        NeedsBuild,  // none that can be used yet: build one (indexJob)
        Unusable,    // found damaged by a search: problem says why
    };
    State state = State::NotOpened;
    std::string path;     // where it is, or is to be built
    std::string problem;  // for Unusable
    // The importer's index in the volume, found damaged and passed over
    // for the cache's: why, to be told once.
    std::string damage;
};

class FullTextSearch {
public:
    explicit FullTextSearch(const Library& library);
    ~FullTextSearch();

    // Forgets every opened index: a library was loaded anew.
    void reset();

    // The hits of a query (UTF-8), Article hits whose text is their snippet
    // with its matched words between the bytes kMarkOpen and kMarkClose,
    // and how many articles match in all (SearchResult::matches), however
    // few of them the limit lets be listed. Volumes whose index is not
    // ready give no hits.
    SearchResult search(std::string_view queryUtf8, const FullTextOptions& options) const;

    // The state of volume v's index, opening it if nothing has yet.
    const VolumeTextIndex& index(std::size_t v) const;

    // Builds volume v's index where locate put it, on any thread: it reads
    // only the volume's files and its word index, which nothing changes while
    // the library is open. progress(done, total) after each page; cancel
    // stops it. Returns false when cancelled or failed (problem then).
    using Job = std::function<bool(const std::function<void(std::size_t, std::size_t)>& progress,
                                   const std::atomic<bool>& cancel, std::string& problem)>;
    Job indexJob(std::size_t v) const;
    // After a job: the index is opened anew on the next search.
    void indexBuilt(std::size_t v);

    static constexpr char kMarkOpen = '\x01';
    static constexpr char kMarkClose = '\x02';

private:
    struct Volume;
    Volume& volume(std::size_t v) const;

    const Library& library_;
    mutable std::vector<std::unique_ptr<Volume>> volumes_;
};

}  // namespace slovar
