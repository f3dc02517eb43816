#include "fulltext/indexlocation.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "index/layout/dictionarylayout.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexformat.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// A build that was left half-done (its process ended) is cleared away
// after this long; younger ones may still be under way in another viewer.
constexpr auto kAbandonedBuildAge = std::chrono::hours(24);

// The word forms count too: they give the index its lemma terms.
constexpr const char* kIndexFiles[] = {layout::kTextIndexFile, layout::kCrossIndexFile, layout::kPageIndexFile,
                                       layout::kWordFormsFile};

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

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

bool opens(const std::string& path, std::string* sourceKey = nullptr) {
    try {
        FullTextSearcher searcher = FullTextSearcher::open(path);
        if (sourceKey)
            *sourceKey = searcher.sourceKey();
        return true;
    } catch (const FullTextError&) {
        return false;
    }
}

bool olderThan(const fs::path& path, std::chrono::hours age) {
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    return !error && fs::file_time_type::clock::now() - written > age;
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
    const std::string inVolume = volume + layout::kFullTextFolder + '/';
    std::error_code error;
    if (fs::is_directory(inVolume, error)) {
        std::string key;
        if (opens(inVolume, &key) && key == volumeSourceKey(volume))
            return {inVolume, false, true};
    }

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
    const std::string name = prefix + state.hex();
    const std::string cache = withSlash(cacheFolder);

    // The folder's other keys no longer match its files: let them go, with
    // builds of them that were abandoned long ago.
    for (fs::directory_iterator it(cache, error), end; !error && it != end; it.increment(error)) {
        const std::string other = it->path().filename().string();
        if (other.rfind(prefix, 0) != 0 || other == name)
            continue;
        const bool underWay = other.find('.') != std::string::npos;
        if (!underWay || olderThan(it->path(), kAbandonedBuildAge)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }

    const std::string path = cache + name + '/';
    if (fs::is_directory(path, error)) {
        if (opens(path))
            return {path, false, false};
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    return {path, true, false};
}

}  // namespace slovar::fulltext
