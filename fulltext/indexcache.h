#pragma once
// The index cache's folder ($XDG_CACHE_HOME/slovar/fulltext/, see
// indexlocation.h) as its builds leave it. For a key K (a volume's folder
// and the state of its files) it holds:
//   K/          the index, whole: moved there once its manifest is written
//   K.lock      the lock of a build of K, there while it is held (keylock.h)
//   K.work/     a build's lasting work, taken up by the next build of K
//   K.partial/  the index while it is compacted, moved to K when whole
// Nothing in it is ever followed: a link, or a file where a folder belongs,
// is removed as the link or file it is, so nothing outside the cache
// folder is ever touched.

#include <string>

namespace slovar::fulltext {

inline constexpr const char* kLockSuffix = ".lock";
inline constexpr const char* kWorkSuffix = ".work";
inline constexpr const char* kPartialSuffix = ".partial";

// Whether path (no '/' at its end) is a folder itself, not a link to one.
bool isOwnFolder(const std::string& path);

// Removes what stands at path (no '/' at its end) as what it is: a link or
// a file as such, a folder with all it holds, links in it as links.
void removeAsItIs(const std::string& path);

// Clears the keys of cacheFolder that start with prefix but are not key
// (the older states of one volume's files), with whatever their builds
// left, each under its lock: a key that a live process builds is left
// alone.
void clearOtherKeys(const std::string& cacheFolder, const std::string& prefix, const std::string& key);

// Clears what dead builds of the key at keyPath (its index folder, no '/'
// at its end) left but its lasting work, which is taken up: the partial
// index, and the work folders of builds before there was lasting work.
// K.work is left a folder of its own, or nothing. The caller holds the
// key's lock.
void clearDeadBuilds(const std::string& keyPath);

}  // namespace slovar::fulltext
