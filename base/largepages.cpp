#include "base/largepages.h"

#include <sys/mman.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>

namespace slovar {
namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Below this a text is left to the allocator as it comes.
constexpr std::size_t kBigBytes = std::size_t{4} << 20;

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

namespace {

// The heap's step while a big page is read, and the pad the allocator has
// by default, to which it returns.
constexpr int kHeapStep = 32 << 20;
constexpr int kDefaultTopPad = 128 * 1024;
// Pages below this many bytes are read with the heap as it is.
constexpr std::size_t kLargePageHeapFrom = std::size_t{8} << 20;

}  // namespace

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

LargePageHeap::~LargePageHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (active_)
        mallopt(M_TOP_PAD, kDefaultTopPad);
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

void reserveBigText(std::u16string& text, std::size_t size) { reserveBig(text, size); }
void reserveBigText(std::string& text, std::size_t size) { reserveBig(text, size); }

}  // namespace slovar
