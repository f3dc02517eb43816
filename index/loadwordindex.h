#pragma once
// Reads text/text.cd, text/cross.cd and text/page.cd under appDir into the index.

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "wordindex.h"

namespace slovar {

// appDir ends with '/'. advance is called after entry 10,000 and entry 20,000
// of each file are stored and after each file is closed (at most nine times).
// Throws IoError; an error stops the loading where it arose and what was stored
// before it stays.
void LoadWordIndex(const std::string& appDir, WordIndex& index,
                   const std::function<void()>& advance = {});

// The line splitting of one file's bytes: CR or CR LF end a line, a lone LF is
// text, the first 0x1A ends the file, no empty line after a final line end.
// Calls onLine for each line, in order.
void splitIndexLines(std::string_view bytes,
                     const std::function<void(std::string_view line)>& onLine);

// The same splitting fed block by block, so a file is read once in large
// blocks and a line (or a CR LF pair) may straddle two blocks. onText gets the
// bytes of the current line, possibly in several pieces; onEnd ends the line.
class LineSplitter {
public:
    // Returns false once the logical end of file (the first 0x1A) has been
    // reached; the caller then stops reading.
    template <class OnText, class OnEnd>
    bool feed(std::string_view block, OnText&& onText, OnEnd&& onEnd);

    // The physical end of file: a last line without a line end is still a line.
    template <class OnEnd>
    void finish(OnEnd&& onEnd);

private:
    static constexpr char kEndOfFile = 0x1A;
    bool afterCr_ = false;  // the last block ended in CR: an LF opening the next belongs to it
    bool open_ = false;     // bytes of a line not yet ended have been seen
    bool ended_ = false;
};

namespace detail {

// Calls f with the offset of every CR in data, in order. Lines are short, so
// the bytes are tested sixteen at a time rather than with a call per line.
template <class F>
inline void forEachCr(const char* data, std::size_t size, F&& f) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        while (mask != 0) {
            f(i + static_cast<std::size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\r') f(i);
    }
}

}  // namespace detail

template <class OnText, class OnEnd>
bool LineSplitter::feed(std::string_view block, OnText&& onText, OnEnd&& onEnd) {
    if (ended_) return false;
    const void* endOfFile = std::memchr(block.data(), kEndOfFile, block.size());
    if (endOfFile != nullptr) block = block.substr(0, static_cast<const char*>(endOfFile) - block.data());

    std::size_t pos = 0;
    if (afterCr_ && !block.empty()) {
        if (block[0] == '\n') pos = 1;
        afterCr_ = false;
    }
    detail::forEachCr(block.data(), block.size(), [&](std::size_t at) {
        if (at > pos) onText(std::string_view(block.data() + pos, at - pos));
        onEnd();
        open_ = false;
        pos = at + 1;
        if (pos < block.size() && block[pos] == '\n') ++pos;
    });
    if (pos < block.size()) {
        onText(std::string_view(block.data() + pos, block.size() - pos));
        open_ = true;
    } else if (!block.empty() && block.back() == '\r') {
        afterCr_ = true;  // an LF opening the next block belongs to this line end
    }
    if (endOfFile != nullptr) {
        finish(onEnd);
        return false;
    }
    return true;
}

template <class OnEnd>
void LineSplitter::finish(OnEnd&& onEnd) {
    if (open_ && !ended_) onEnd();
    open_ = false;
    ended_ = true;
}

}  // namespace slovar
