#pragma once
// Where a volume's full-text index lives.
//
// The importer writes it into the volume (layout::kFullTextFolder). A volume
// without one (made by hand, or imported before there were indexes) gets
// one in the user's cache, $XDG_CACHE_HOME/slovar/fulltext/<key> (by
// default ~/.cache/...), built by buildIndexForVolume; the key names the
// volume's folder and the sizes and modification times of its index files
// and pages, so an index that no longer matches them is never used: a
// changed volume gets a new key, and the older keys of the same folder are
// removed (indexcache.h tells what the cache holds). The volume's own folder
// is only ever read, so a read-only dictionary is served from the cache.
//
// An index is taken only when its files match its manifest
// (indexmanifest.h). The importer's index before there were manifests is
// not damaged, only unchecked: the cache serves instead, without a word,
// until the dictionary is imported again.

#include <optional>
#include <string>

#include "fulltext/fulltextsearcher.h"

namespace slovar::fulltext {

struct IndexLocation {
    std::string path;         // the index's folder, ending with '/'
    bool needsBuild = false;  // nothing usable there yet: build it (buildIndexForVolume)
    bool inVolume = false;    // the importer's index, inside the volume
    // The index, opened, when it is usable: checked here once, not again
    // by whoever searches it.
    std::optional<FullTextSearcher> searcher;
    // Why the importer's index was passed over, when it is damaged (the
    // error's message): the cache serves instead.
    std::string damage;
};

// $XDG_CACHE_HOME/slovar/fulltext/ (when that is an absolute path), else
// the same under ~/.cache/.
std::string defaultCacheFolder();

// Where volumeFolder's index is, or is to be built. The importer's index is
// taken when it opens and was made from the files the volume holds now
// (volumeSourceKey); otherwise the cache's, when it opens. A cached index
// that does not open (or anything else at its name) is removed, to be built
// again; so are the other keys of the same folder, unless a live process
// builds them. Both folders end with '/'.
IndexLocation locateIndex(const std::string& volumeFolder, const std::string& cacheFolder = defaultCacheFolder());

// What the importer records in its index of a volume: the names and sizes
// of the index files and pages (not their times, which a copy changes).
std::string volumeSourceKey(const std::string& volumeFolder);

}  // namespace slovar::fulltext
