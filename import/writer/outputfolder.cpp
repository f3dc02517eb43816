#include "import/writer/outputfolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "index/layout/dictionarylayout.h"

namespace slovar::import {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::strerror(error); }

// Opens a staging folder's marker and takes its lock; -1 when the marker is
// not there or another import holds the lock.
int lockMarker(const fs::path& staging, int flags) {
    const int fd =
        ::open((staging / OutputFolder::kStagingMarker).c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

OutputFolder::OutputFolder(const std::string& outDir, bool force) : outDirShown_(outDir) {
    if (outDir.empty())
        throw WriteError("the output folder is an empty name");
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(outDir), ec).lexically_normal();
    if (ec)
        throw WriteError(outDir + ": " + ec.message());
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();  // "out/" names "out"
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::exists(status)) {
        // A link to a folder: work beside the folder it names, so that
        // moving the result in stays a rename within one file system.
        path = fs::canonical(path, ec);
        if (ec)
            throw WriteError(outDir + ": " + ec.message());
        if (!fs::is_directory(path))
            throw WriteError(outDir + ": exists and is not a folder");
        outDirExisted_ = true;
        // A swap that was cut short is finished before anything is looked at.
        const layout::SwapRecovery swap = layout::recoverInterruptedSwap(path.string());
        if (swap.outcome == layout::SwapRecovery::Outcome::NotFinished ||
            swap.outcome == layout::SwapRecovery::Outcome::Busy)
            throw WriteError("cannot replace the dictionary in " + outDir + ": " + swap.reason);
        const bool empty = fs::is_empty(path, ec);
        if (ec)
            throw WriteError(outDir + ": " + ec.message());
        if (!empty && !force)
            throw WriteError(outDir + ": the folder is not empty; use --force to replace the dictionary in it");
    }
    if (path == path.root_path())
        throw WriteError(outDir + ": the root folder cannot be the output folder");
    outDir_ = path;
    const fs::path parent = path.parent_path();
    if (!fs::is_directory(parent, ec))
        throw WriteError(outDir + ": its parent folder " + parent.string() + " does not exist");

    layout::removeAbandonedStaging(path);
    makeStaging(parent / layout::stagingFolderPrefix(path.filename().string()));
}

void OutputFolder::makeStaging(const fs::path& prefix) {
    // Another opening of the folder removes an empty staging folder, which
    // this one is until its mark is made: then it makes another.
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        std::string pattern = prefix.string() + "XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw WriteError("cannot create a folder beside " + outDirShown_ + ": " + reason(errno));
        markerFd_ = lockMarker(pattern, O_CREAT | O_EXCL);
        if (markerFd_ >= 0) {
            staging_ = pattern;
            return;
        }
        const int error = errno;
        ::rmdir(pattern.c_str());
        if (error != ENOENT || attempt == kTries)
            throw WriteError("cannot write beside " + outDirShown_ + ": " + reason(error));
    }
}

OutputFolder::~OutputFolder() {
    if (!staging_.empty())
        layout::removeStagingFolder(staging_);
    if (markerFd_ >= 0)
        ::close(markerFd_);
}

std::string OutputFolder::shown(const std::string& relative) const {
    std::string s = outDirShown_;
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s + relative;
}

void OutputFolder::makeFolder(const std::string& relative) {
    std::error_code ec;
    fs::create_directories(staging_ / relative, ec);
    if (ec)
        throw WriteError("cannot create " + shown(relative) + ": " + ec.message());
}

void OutputFolder::writeFile(const std::string& relative, std::string_view bytes) {
    const std::string path = (staging_ / relative).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw WriteError("cannot write " + shown(relative) + ": " + reason(errno));
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            throw WriteError("cannot write " + shown(relative) + ": " + reason(error));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        throw WriteError("cannot write " + shown(relative) + ": " + reason(errno));
}

bool OutputFolder::mayReplace(const std::string& path) const {
    if (!outDirExisted_)
        return false;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::path(path), ec);
    if (ec)
        return false;
    const fs::path inside = file.lexically_relative(outDir_);
    if (inside.empty() || inside.begin() == inside.end())
        return false;
    const std::string first = inside.begin()->string();
    return first == layout::kIndexFolder || first == layout::kPageFolder || layout::isVolumeName(first);
}

std::vector<std::string> OutputFolder::existingVolumes() const {
    std::vector<std::string> volumes;
    if (!outDirExisted_)
        return volumes;
    std::error_code ec;
    for (fs::directory_iterator it(outDir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (layout::isVolumeName(name) && it->is_directory())
            volumes.push_back(name);
    }
    return volumes;
}

namespace {

// Everything written on the file system of folder, the staging folder's files
// and folders among it, in one call rather than one a file.
void syncFileSystem(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

}  // namespace

void OutputFolder::commit(const std::vector<std::string>& names, const std::vector<std::string>& alsoRemove) {
    // The new dictionary is on disk before the swap, so that a crash after
    // it never finds the new names over missing bytes.
    syncFileSystem(staging_);
    if (!outDirExisted_) {
        // The staging folder becomes the output folder, with the permissions
        // a folder created now would get, in one rename. Its mark goes after
        // it: a kill in between leaves a mark whose lock is free, which the
        // next opening removes.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(staging_.c_str(), 0777 & ~mask);
        if (::rename(staging_.c_str(), outDir_.c_str()) != 0) {
            const int error = errno;
            throw WriteError("cannot create " + outDirShown_ + ": " + reason(error));
        }
        ::unlink((outDir_ / kStagingMarker).c_str());
        layout::syncFolder(outDir_);
        layout::syncFolder(outDir_.parent_path());
        committed_ = true;
        staging_.clear();
        return;
    }

    // The old dictionary goes into the staging folder, removed with it; the
    // new one takes its place.
    layout::SwapPlan plan;
    plan.staging = staging_.filename().string();
    plan.newParts = names;
    std::vector<std::string> replaced = names;
    replaced.insert(replaced.end(), alsoRemove.begin(), alsoRemove.end());
    for (const std::string& name : replaced) {
        struct stat st;
        if (::lstat((outDir_ / name).c_str(), &st) == 0 &&
            std::find(plan.oldParts.begin(), plan.oldParts.end(), name) == plan.oldParts.end())
            plan.oldParts.push_back(name);
    }
    try {
        layout::swapDictionary(outDir_.string(), plan);
    } catch (const layout::SwapError& e) {
        throw WriteError("cannot replace the dictionary in " + outDirShown_ + ": " + e.what());
    }
    committed_ = true;
}

}  // namespace slovar::import
