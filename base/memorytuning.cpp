#include "base/memorytuning.h"

#include <sys/mman.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace slovar {
namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Below this a text is left to the allocator as it comes.
constexpr std::size_t kBigBytes = std::size_t{4} << 20;

// glibc's starting values of M_MMAP_THRESHOLD, M_TRIM_THRESHOLD and
// M_TOP_PAD (mallopt(3)).
constexpr int kStartingThreshold = 128 * 1024;
constexpr int kStartingTopPad = 128 * 1024;

// The viewer's blocks from this size on come from the system.
constexpr int kViewerMappedBlocks = 4 << 20;

// The heap's step while a big page is read or an import runs.
constexpr int kHeapStep = 32 << 20;
// Pages below this many bytes are read with the heap as it is.
constexpr std::size_t kLargePageHeapFrom = std::size_t{8} << 20;

// An import's blocks up to this size come from the heap (the most the
// allocator takes there).
constexpr int kImportHeapBlocks = 32 << 20;
// What an import sets aside at the start: never less, never more.
constexpr std::size_t kLeastSetAside = std::size_t{64} << 20;
constexpr std::size_t kMostSetAside = std::size_t{1} << 30;

template <typename String>
void reserveBig(String& text, std::size_t size) {
    if (size <= text.capacity())
        return;
    // At least double, as the string itself would, so that appending stays linear.
    const std::size_t wanted = std::max(size, text.capacity() * 2);
    text.reserve(wanted);
    const std::size_t bytes = text.capacity() * sizeof(typename String::value_type);
    if (bytes >= kBigBytes)
        adviseLargePages(text.data(), bytes);
}

}  // namespace

void takeBigBlocksFromTheSystem() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kViewerMappedBlocks);
#endif
}

void adviseLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void reserveBigText(std::u16string& text, std::size_t size) { reserveBig(text, size); }
void reserveBigText(std::string& text, std::size_t size) { reserveBig(text, size); }

LargePageHeap::LargePageHeap(std::size_t expectedBytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (expectedBytes < kLargePageHeapFrom)
        return;
    active_ = mallopt(M_TOP_PAD, kHeapStep) == 1;
    advisedEnd_ = reinterpret_cast<std::uintptr_t>(sbrk(0));
#else
    (void)expectedBytes;
#endif
}

// The heap's pad goes back to glibc's starting value; the dynamic thresholds
// stay off for good (see memorytuning.h).
LargePageHeap::~LargePageHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (active_)
        mallopt(M_TOP_PAD, kStartingTopPad);
#endif
}

void LargePageHeap::grown() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!active_)
        return;
    // sbrk(0) only reads the break the allocator keeps.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (end <= advisedEnd_)
        return;
    adviseLargePages(reinterpret_cast<void*>(advisedEnd_), end - advisedEnd_);
    advisedEnd_ = end;
#endif
}

ImportHeap::ImportHeap(std::size_t expectedBytes) {
#ifdef __GLIBC__
    active_ = mallopt(M_MMAP_THRESHOLD, kImportHeapBlocks) == 1 && mallopt(M_TRIM_THRESHOLD, kMostSetAside) == 1 &&
              mallopt(M_TOP_PAD, kHeapStep) == 1;
    if (!active_)
        return;
    // Blocks as large as the import are taken and given back at once: they
    // join the heap's free top, advised, for the import's blocks to be cut
    // from.
    const std::size_t bytes = std::clamp(expectedBytes, kLeastSetAside, kMostSetAside);
    constexpr std::size_t kPiece = kImportHeapBlocks / 2;
    void* pieces[kMostSetAside / kPiece];
    std::size_t taken = 0;
    for (; taken * kPiece < bytes; ++taken)
        if (!(pieces[taken] = std::malloc(kPiece)))
            break;
    if (taken > 0) {
        const auto [first, last] = std::minmax_element(pieces, pieces + taken);
        adviseLargePages(*first, static_cast<char*>(*last) + kPiece - static_cast<char*>(*first));
    }
    for (std::size_t k = 0; k < taken; ++k)
        std::free(pieces[k]);
#else
    (void)expectedBytes;
#endif
}

// The three settings go back to glibc's starting values, but the allocator
// does not become what it was before the import: its dynamic thresholds stay
// off (see memorytuning.h), so from here on every block of 128 KiB and more
// is mapped from the system and given back when freed, and the heap's free
// top is given back past 128 KiB.
ImportHeap::~ImportHeap() {
#ifdef __GLIBC__
    if (!active_)
        return;
    mallopt(M_TOP_PAD, kStartingTopPad);
    mallopt(M_MMAP_THRESHOLD, kStartingThreshold);
    mallopt(M_TRIM_THRESHOLD, kStartingThreshold);
#endif
}

void* mapPrefilledMemory(std::size_t bytes) {
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
}

void unmapMemory(const void* data, std::size_t bytes) { ::munmap(const_cast<void*>(data), bytes); }

const char* mapPrefilledFile(int fd, std::size_t bytes) {
    void* data = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    return data == MAP_FAILED ? nullptr : static_cast<const char*>(data);
}

}  // namespace slovar
