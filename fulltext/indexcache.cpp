/*
 * Removes what is no longer needed from the index cache, telling from a name alone which key it
 * belongs to: the part before the first dot is the key, the rest a suffix. clearOtherKeys takes
 * each key's lock itself, while clearDeadBuilds relies on the one its caller holds. Clearing is
 * best effort: a folder that cannot be listed or a name that cannot be removed raises no error
 * here.
 */
#include "fulltext/indexcache.h"

#include <filesystem>
#include <map>
#include <vector>

#include "fulltext/folderpath.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/keylock.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// The names in folder that start with prefix.
std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder gives no names. The list is complete before a caller removes anything, so
    // no removal disturbs the iteration.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

bool isOwnFolder(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

void removeAsItIs(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void clearOtherKeys(const std::string& cacheFolder, const std::string& prefix, const std::string& key) {
    const std::string cache = withSlash(cacheFolder);
    // Each key's names: its index, its lock, its work folders.
    std::map<std::string, std::vector<std::string>> keys;
    for (std::string& name : namesStartingWith(cache, prefix)) {
        // With no dot, find gives npos and the whole name is the key: both "ab-12" and
        // "ab-12.lock" go under "ab-12".
        std::string other = name.substr(0, name.find('.'));
        if (other != key)
            keys[std::move(other)].push_back(std::move(name));
    }
    auto lockOf = [&](const std::string& other) -> std::optional<KeyLock> {
        // A throw becomes "no lock", so one key's trouble does not keep the others from being
        // cleared.
        try {
            return KeyLock::tryTake(cache + other);
        } catch (const FullTextError&) {
            return std::nullopt;
        }
    };
    for (const auto& [other, names] : keys) {
        std::optional<KeyLock> lock = lockOf(other);
        if (!lock)
            continue;  // a live build, or a lock that cannot be made: left for a later look
        // The lock is held until this key's names are gone, so its own file is passed over.
        for (const std::string& name : names)
            if (name != other + kLockSuffix)
                removeAsItIs(cache + name);
    }
}

void clearDeadBuilds(const std::string& keyPath) {
    const fs::path key(keyPath);
    const std::string cache = withSlash(key.parent_path().string());
    const std::string name = key.filename().string();
    // The dot keeps the finished index, named just K, out of the list.
    for (const std::string& left : namesStartingWith(cache, name + '.'))
        if (left != name + kLockSuffix && left != name + kWorkSuffix)
            removeAsItIs(cache + left);
    const std::string work = keyPath + kWorkSuffix;
    std::error_code error;
    // Looking at the link itself also finds one whose target is gone, which would still occupy the
    // name.
    if (fs::exists(fs::symlink_status(work, error)) && !isOwnFolder(work))
        removeAsItIs(work);
}

}  // namespace slovar::fulltext
