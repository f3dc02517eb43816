#pragma once
// The program's memory tricks, each kept because a benchmark shows it pays,
// and by how much (CPU time, user and system, on a 2-core Debian machine;
// "1.31 x" is the CPU a run takes without the trick, against with it):
// the allocator's settings for the viewer and the importer, 2 MB pages for
// big buffers, and memory whose pages are made at once.
//
// glibc's allocator raises its mmap and trim thresholds as large blocks come
// and go; setting M_MMAP_THRESHOLD, M_TRIM_THRESHOLD or M_TOP_PAD turns that
// off for the rest of the process (mallopt(3)), whatever is set later.

#include <cstddef>
#include <cstdint>
#include <string>

namespace slovar {

// The viewer's allocator, set once at its start: blocks of 4 MiB and more
// come straight from the system and go back to it when freed, so the text of
// a big page's document grows without being copied (glibc keeps blocks of up
// to 32 MiB on its heap and copies one to grow it). Below that size the heap
// stays: the layout's own blocks come and go too often. The longest stall of
// the event loop while a 100 MB page of RTF is laid out (viewer_bench
// BM_HugePage): 77 ms of CPU with glibc's defaults, 30 ms with this; 5 MB of
// one line of words is laid out in 5.7 s of CPU against 5.6 s by default
// (7.4 s from 1 MiB).
void takeBigBlocksFromTheSystem();

// Asks for 2 MB pages under [data, data + bytes) where the range is large
// enough to hold one; a hint, which the system may ignore. Fresh memory
// taken a 4 KB page (one page fault) at a time cost more than reading a big
// page did: the plain text of an 80 MB page of RTF takes 1.56 x the CPU
// without it (reserveBigText and LargePageHeap below); an import of an
// 81 MB TSV 1.42 x without it on the card blocks and on a room's articles
// kept in memory.
void adviseLargePages(void* data, std::size_t bytes);

// Makes room in text for at least `size` characters, advised as above when
// it is large: a big text grows by doubling, each new block advised before
// it is written.
void reserveBigText(std::u16string& text, std::size_t size);
void reserveBigText(std::string& text, std::size_t size);

// While one lives, the allocator's heap grows in steps of 32 MiB, and what
// it gains is advised as above: a reader that makes a big page's millions of
// small blocks (paragraphs, runs) calls grown() now and then, which advises
// what the heap gained since. Only for pages of 8 MB and more. The plain
// text of an 80 MB page of RTF takes 1.31 x the CPU without it.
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

// The allocator's heap while an import runs. An import makes millions of
// small blocks (entries, their forms, article text) and frees most of them
// again; taking their memory a 4 KB page at a time, one page fault each,
// cost about as much as building them. While an ImportHeap lives, the heap
// is grown at once to about what the import will use and that memory is
// advised as above; blocks of up to 32 MiB come from it, and what is freed
// stays in it to be used again instead of being given back to the system
// and faulted in anew. Memory that is never touched costs nothing. An import
// of the Littré (104 MB of StarDict) takes 1.29 x the CPU without it, of an
// 81 MB TSV 1.26 x.
class ImportHeap {
public:
    // expectedBytes: about the most the import will hold at once.
    explicit ImportHeap(std::size_t expectedBytes);
    ~ImportHeap();
    ImportHeap(const ImportHeap&) = delete;
    ImportHeap& operator=(const ImportHeap&) = delete;

private:
    bool active_ = false;
};

// Memory whose pages are all made at once (MAP_POPULATE), for a buffer that
// is written whole right away: a fault a page costs more than the writing.
// Loading the word index of a 44,000-entry volume takes 1.24 x the CPU
// without it on its tables of line ends (mapped, as slovar-query reads it;
// 1.06 x copied, as the viewer reads it), and reading a volume's full-text
// article texts at once 1.42 x. nullptr when the system refuses; the memory
// goes back with unmapMemory.
void* mapPrefilledMemory(std::size_t bytes);
void unmapMemory(const void* data, std::size_t bytes);

// A file's bytes mapped read-only with their pages made at once: after the
// first run they are in the page cache, and populating the mapping spares a
// fault per page (the mapped word index above loads in 1.06 x the CPU
// without it). nullptr when the file cannot be mapped.
const char* mapPrefilledFile(int fd, std::size_t bytes);

}  // namespace slovar
