#include "import/writer/importheap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "base/largepages.h"

namespace slovar::import {
namespace {

// The allocator's defaults, to which an import returns it.
constexpr int kDefaultThreshold = 128 * 1024;
// Blocks up to this size come from the heap (the most the allocator takes).
constexpr int kHeapBlocks = 32 << 20;
// The heap is grown by at least this much at a time once it is past what was
// set aside.
constexpr int kHeapStep = 32 << 20;
// What is set aside at the start: never less, never more.
constexpr std::size_t kLeastSetAside = std::size_t{64} << 20;
constexpr std::size_t kMostSetAside = std::size_t{1} << 30;

}  // namespace

ImportHeap::ImportHeap(std::size_t expectedBytes) {
#ifdef __GLIBC__
    active_ = mallopt(M_MMAP_THRESHOLD, kHeapBlocks) == 1 && mallopt(M_TRIM_THRESHOLD, kMostSetAside) == 1 &&
              mallopt(M_TOP_PAD, kHeapStep) == 1;
    if (!active_)
        return;
    // Blocks as large as the import are taken and given back at once: they
    // join the heap's free top, advised, for the import's blocks to be cut
    // from.
    const std::size_t bytes = std::clamp(expectedBytes, kLeastSetAside, kMostSetAside);
    constexpr std::size_t kPiece = kHeapBlocks / 2;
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

ImportHeap::~ImportHeap() {
#ifdef __GLIBC__
    if (!active_)
        return;
    mallopt(M_TOP_PAD, kDefaultThreshold);
    mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
    mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
#endif
}

}  // namespace slovar::import
