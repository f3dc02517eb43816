#include "fulltext/indexlocation.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "index/layout/dictionarylayout.h"
#include "fulltext/folderpath.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexcache.h"
#include "fulltext/indexformat.h"
#include "fulltext/indexmanifest.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

constexpr const char* kIndexFiles[] = {layout::kTextIndexFile, layout::kCrossIndexFile, layout::kPageIndexFile};

// FNV-1a: a stable hash, the same in every build and on every machine.
class Fingerprint {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes)
            hash_ = (hash_ ^ c) * 0x100000001B3ull;
        add(std::uint64_t{bytes.size()});
    }
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i)
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

struct SourceFile {
    std::string name;  // relative to the volume
    std::uint64_t size = 0;
    std::uint64_t modified = 0;  // nanoseconds since the epoch
};

// The index files and every page of data/, sorted by name; a missing file
// is left out (and so changes the key when it appears).
std::vector<SourceFile> sourceFiles(const std::string& volumeFolder) {
    std::vector<SourceFile> files;
    auto add = [&](const std::string& relative) {
        struct stat info {};
        if (::stat((volumeFolder + relative).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return;
        files.push_back({relative, static_cast<std::uint64_t>(info.st_size),
                         static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000ull +
                             static_cast<std::uint64_t>(info.st_mtim.tv_nsec)});
    };
    for (const char* name : kIndexFiles)
        add(name);
    std::error_code error;
    std::vector<std::string> pages;
    const std::string pageFolder = layout::pageFolder(volumeFolder);
    for (fs::directory_iterator it(pageFolder, error), end; !error && it != end; it.increment(error))
        pages.push_back(pageFolder.substr(volumeFolder.size()) + it->path().filename().string());
    std::sort(pages.begin(), pages.end());
    for (const std::string& page : pages)
        add(page);
    return files;
}

// The importer's index of the volume, when it opens and was made from the
// files the volume holds now; location.damage says why when it is damaged.
bool takeVolumeIndex(const std::string& volume, IndexLocation& location) {
    const std::string inVolume = volume + layout::kFullTextFolder + '/';
    std::error_code error;
    if (!fs::exists(inVolume + kManifestFile, error))
        return false;  // none, or an unchecked one from before manifests
    try {
        FullTextSearcher searcher = FullTextSearcher::open(inVolume);
        if (searcher.sourceKey() != volumeSourceKey(volume))
            return false;
        location.path = inVolume;
        location.inVolume = true;
        location.searcher.emplace(std::move(searcher));
        return true;
    } catch (const FullTextError& e) {
        location.damage = e.what();
        return false;
    }
}

// The cached index at keyPath, opened, when it opens; anything else at its
// name is removed, for the index to be built there.
std::optional<FullTextSearcher> openCached(const std::string& keyPath) {
    if (isOwnFolder(keyPath)) {
        try {
            return FullTextSearcher::open(keyPath + '/');
        } catch (const FullTextError&) {}
    }
    removeAsItIs(keyPath);
    return std::nullopt;
}

}  // namespace

std::string defaultCacheFolder() {
    std::string root;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
        root = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : "/tmp";
        }
        root = std::string(home) + "/.cache";
    }
    return withSlash(root) + "slovar/fulltext/";
}

std::string volumeSourceKey(const std::string& volumeFolder) {
    Fingerprint fingerprint;
    fingerprint.add(std::string_view(kFormatVersion));
    for (const SourceFile& file : sourceFiles(withSlash(volumeFolder))) {
        fingerprint.add(file.name);
        fingerprint.add(file.size);
    }
    return fingerprint.hex();
}

IndexLocation locateIndex(const std::string& volumeFolder, const std::string& cacheFolder) {
    const std::string volume = withSlash(volumeFolder);
    IndexLocation location;
    if (takeVolumeIndex(volume, location))
        return location;

    std::error_code error;
    std::string absolute = fs::weakly_canonical(fs::absolute(volume, error), error).string();
    Fingerprint folder;
    folder.add(absolute);
    Fingerprint state;
    state.add(std::string_view(kFormatVersion));
    for (const SourceFile& file : sourceFiles(volume)) {
        state.add(file.name);
        state.add(file.size);
        state.add(file.modified);
    }
    const std::string prefix = folder.hex() + '-';
    const std::string key = prefix + state.hex();
    const std::string cache = withSlash(cacheFolder);

    // The folder's other keys no longer match its files: let them go.
    clearOtherKeys(cache, prefix, key);
    location.path = cache + key + '/';
    location.searcher = openCached(cache + key);
    location.needsBuild = !location.searcher.has_value();
    return location;
}

}  // namespace slovar::fulltext
