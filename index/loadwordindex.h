#pragma once
// Reads text/text.cd, text/cross.cd and text/page.cd under appDir into the index.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "index/wordindex.h"

namespace slovar {

// How the index holds a file's bytes. The viewer runs for hours while another
// program may rewrite or truncate the files, and a mapped file that shrinks
// faults on access: it keeps a copy. A command that runs for a moment maps the
// files and reads them in place; anything that is not a regular file is
// copied all the same.
enum class IndexStorage { Copy, Map };

// appDir ends with '/'. advance is called after entry 10,000 and entry 20,000
// of each file are stored and after each file is closed (at most nine times).
// Throws IoError; an error stops the loading where it arose and what was stored
// before it stays.
void LoadWordIndex(const std::string& appDir, WordIndex& index, const std::function<void()>& advance = {},
                   IndexStorage storage = IndexStorage::Copy);

// The line splitting of one file's bytes: CR or CR LF end a line, a lone LF is
// text, the first 0x1A ends the file, no empty line after a final line end.
// Calls onLine for each line kept (the first 50,000), in order.
void splitIndexLines(std::string_view bytes, const std::function<void(std::string_view line)>& onLine);

// Fills one column from a file's bytes as they arrive, block by block, so a
// file is read once in large blocks. The bytes are read straight into the
// column's arena, and every CR there ends a line: the line's text ends at the
// CR, and the next line starts behind it and behind an LF directly after it.
// So a line, or a CR LF pair, may straddle two blocks.
class ColumnReader {
public:
    // advance is called after entry 10,000 and after entry 20,000 is stored.
    ColumnReader(WordIndex::ColumnStore& store, const std::function<void()>& advance);

    // Where the next block, of at most size bytes, is to be read. Throws
    // IoError when the column would grow past what it can hold.
    char* block(std::size_t size);
    // Takes the n bytes read into that block. Returns false once the logical
    // end of file (the first 0x1A) has been reached; nothing more is read then.
    bool take(std::size_t n);
    // The physical end of file: a last line without a line end is still a line.
    void finish();

private:
    // Advances the splash when the line just stored is entry 10,000 or 20,000.
    void progress();

    WordIndex::ColumnStore& store_;
    const std::function<void()>& advance_;
    bool ended_ = false;
};

}  // namespace slovar
