#pragma once
// The allocator's heap while an import runs. An import makes millions of
// small blocks (entries, their forms, article text) and frees most of them
// again; taking their memory a 4 KB page at a time, one page fault each,
// cost about as much as building them. While an ImportHeap lives, the heap
// is grown at once to about what the import will use and that memory is
// asked to come in 2 MB pages; blocks of up to 32 MiB come from it, and what
// is freed stays in it to be used again instead of being given back to the
// system and faulted in anew. Memory that is never touched costs nothing.

#include <cstddef>

namespace slovar::import {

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

}  // namespace slovar::import
