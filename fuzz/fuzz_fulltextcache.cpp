// libFuzzer entry for the index cache as locateIndex finds it and a build
// clears it: whatever names and kinds lie in the cache (folders, files,
// links to a folder or a file outside it, dangling links, the locks of a
// live build), the volume's index is built and found, nothing outside the
// cache changes, and what a live build holds stays.
//
// The input is a list of entries, each a kind byte, a length byte and a
// name. A name starting with '@' stands for the volume's key there ("@",
// "@.work", "@.partial-x"), one starting with '#' for the prefix of the
// volume's keys ("#older", "#older.work"); '/' and NUL are dropped.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fulltext/fulltexterror.h"
#include "fulltext/indexcache.h"
#include "fulltext/indexlocation.h"
#include "fulltext/keylock.h"
#include "fulltext/volumeindexer.h"
#include "fuzz/fuzzindex.h"
#include "tests/common/folderfiles.h"

namespace {

namespace fs = std::filesystem;
using namespace slovar::fulltext;

constexpr std::size_t kEntriesAtMost = 24;

struct Place {
    TempDir scratch;
    std::string volume = scratch.path() + "volume/";
    std::string cache = scratch.path() + "cache/";
    std::string outside = scratch.path() + "outside/";
    std::string key;     // the volume's key
    std::string prefix;  // of its keys
    Place() {
        fs::create_directories(volume + "text");
        key = fs::path(locateIndex(volume, cache).path).parent_path().filename().string();
        prefix = key.substr(0, key.find('-') + 1);
    }
};

// The entry's name in the cache, or "" for none.
std::string nameOf(std::string_view raw, const Place& place) {
    std::string name;
    if (!raw.empty() && (raw.front() == '@' || raw.front() == '#')) {
        name = raw.front() == '@' ? place.key : place.prefix;
        raw.remove_prefix(1);
    }
    for (char c : raw)
        if (c != '/' && c != '\0')
            name.push_back(c);
    return name == "." || name == ".." ? std::string() : name;
}

// Lays out one entry; a lock is held in held.
void layOut(int kind, const std::string& name, const Place& place, std::vector<KeyLock>& held,
            std::vector<std::string>& heldNames) {
    const std::string path = place.cache + name;
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        return;
    switch (kind) {
    case 0:
        fs::create_directory(path, error), std::ofstream(path + "/file") << "x";
        break;
    case 1:
        std::ofstream(path) << "x";
        break;
    case 2:
        fs::create_directory_symlink(place.outside + "folder", path, error);
        break;
    case 3:
        fs::create_symlink(place.outside + "file", path, error);
        break;
    case 4:
        fs::create_symlink(place.scratch.path() + "nowhere", path, error);
        break;
    default: {
        const std::string key = name.substr(0, name.find('.'));
        if (key == place.key)
            return;  // the volume's own key is never held here: the build would wait for ever
        try {
            if (std::optional<KeyLock> lock = KeyLock::tryTake(place.cache + key))
                held.push_back(std::move(*lock));
        } catch (const FullTextError&) {
            return;
        }
        if (name != key + kLockSuffix && fs::create_directory(path, error))
            heldNames.push_back(name);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Place place;
    fs::remove_all(place.cache);
    fs::remove_all(place.outside);
    fs::create_directories(place.cache);
    fs::create_directories(place.outside + "folder");
    std::ofstream(place.outside + "file") << "outside";
    std::ofstream(place.outside + "folder/file") << "outside too";
    const auto outside = slovar::test::snapshot(place.outside);

    std::vector<KeyLock> held;
    std::vector<std::string> heldNames;
    for (std::size_t at = 0, entries = 0; at + 2 <= size && entries < kEntriesAtMost; ++entries) {
        const int kind = data[at] % 6;
        const std::size_t length = std::min<std::size_t>(data[at + 1] % 64, size - at - 2);
        const std::string name = nameOf(std::string_view(reinterpret_cast<const char*>(data) + at + 2, length), place);
        at += 2 + length;
        if (!name.empty())
            layOut(kind, name, place, held, heldNames);
    }

    const IndexLocation location = locateIndex(place.volume, place.cache);
    if (location.needsBuild) {
        const std::atomic<bool> cancel{false};
        require(buildIndexForVolume(place.volume, slovar::WordIndex{}, {}, location.path, {}, cancel).completed);
    }
    require(slovar::test::snapshot(place.outside) == outside);
    require(!locateIndex(place.volume, place.cache).needsBuild);
    for (const std::string& name : heldNames)
        require(fs::is_directory(fs::symlink_status(place.cache + name)));
    return 0;
}
