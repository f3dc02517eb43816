#pragma once
// Memory for big buffers: the text of a big page, the importer's card
// blocks. A page of 100 MB fills a few hundred megabytes of fresh memory
// while it is read, and taking that memory a 4 KB page at a time (one page
// fault each) cost more than reading the page did. Blocks of a few megabytes
// and more are asked to come in 2 MB pages, where the system offers them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace slovar {

// Asks for 2 MB pages under [data, data + bytes) where the range is large
// enough to hold one; a hint, which the system may ignore.
void adviseLargePages(void* data, std::size_t bytes);

// Makes room in text for at least `size` characters, advised as above when
// it is large: a big text grows by doubling, each new block advised before
// it is written.
void reserveBigText(std::u16string& text, std::size_t size);
void reserveBigText(std::string& text, std::size_t size);

// While one lives, the allocator's heap grows in large steps, and what it
// gains is advised as above: a reader that makes a big page's millions of
// small blocks (paragraphs, runs) calls grown() now and then, which advises
// what the heap gained since. Without it every 4 KB of them cost a page
// fault, which took longer than the reading itself. Only for big pages.
class LargePageHeap {
public:
    explicit LargePageHeap(std::size_t expectedBytes);
    ~LargePageHeap();
    LargePageHeap(const LargePageHeap&) = delete;
    LargePageHeap& operator=(const LargePageHeap&) = delete;

    void grown();

private:
    bool active_ = false;
    std::uintptr_t advisedEnd_ = 0;
};

}  // namespace slovar
