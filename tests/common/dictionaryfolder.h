#pragma once
// A dictionary folder for one test, laid out as the viewer and the commands
// read it (dictionarylayout.h): the folder holds the word index, text/text.cd,
// text/cross.cd and text/page.cd (Windows-1251, line k of each belongs to
// entry k, every line ended by CR LF as the importer writes them), and the
// pages in data/.
// Fixture text is given in UTF-8 and written in Windows-1251. Nothing exists
// until a test writes it, so a missing file or folder is a test's choice; the
// folder goes with everything in it when the fixture does.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "index/layout/dictionarylayout.h"
#include "tests/common/tempdir.h"

namespace slovar::test {

// The index files, relative to the folder.
inline constexpr const char* kTextCd = layout::kTextIndexFile;
inline constexpr const char* kCrossCd = layout::kCrossIndexFile;
inline constexpr const char* kPageCd = layout::kPageIndexFile;

// One entry of the index in UTF-8: display text, crossword form, page number.
struct IndexEntry {
    std::string display;
    std::string cross;
    std::string page;
};

// UTF-8 lines as the bytes of an index file.
inline std::string indexFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes.append(cp(line)).append(layout::kLineEnd);
    return bytes;
}

// "W0", "W1", ... each followed by lineEnd: an index file of count lines.
inline std::string numberedLines(int count, const char* lineEnd = layout::kLineEnd) {
    std::string bytes;
    for (int k = 0; k < count; ++k)
        bytes.append(1, 'W').append(std::to_string(k)).append(lineEnd);
    return bytes;
}

class DictionaryFolder : public TempDir {
public:
    // The folder, ending with '/'.
    const std::string& appDir() const { return path(); }
    // A file in data/, as the viewer names it in its messages.
    std::string dataPath(const std::string& name) const { return layout::pageFolder(path()) + name; }

    // The three index files, line k of each from entries[k].
    void writeIndex(const std::vector<IndexEntry>& entries) const {
        std::vector<std::string> text, cross, page;
        for (const IndexEntry& e : entries) {
            text.push_back(e.display);
            cross.push_back(e.cross);
            page.push_back(e.page);
        }
        writeIndexFiles(indexFile(text), indexFile(cross), indexFile(page));
    }
    // The three index files' bytes as they stand, or the same bytes in all three.
    void writeIndexFiles(const std::string& text, const std::string& cross, const std::string& page) const {
        write(kTextCd, text);
        write(kCrossCd, cross);
        write(kPageCd, page);
    }
    void writeIndexFiles(const std::string& bytes) const { writeIndexFiles(bytes, bytes, bytes); }

    // A page in data/: its bytes as they stand (an RTF page, or anything a
    // test puts in its place).
    void writePage(const std::string& name, const std::string& bytes) const {
        write(std::string(layout::kPageFolder) + '/' + name, bytes);
    }
    // A plain-text page: UTF-8 text written in Windows-1251.
    void writeTextPage(const std::string& name, const std::string& utf8Text) const { writePage(name, cp(utf8Text)); }

    // An empty folder, such as text/ before any index is written.
    void makeFolder(const std::string& relative) const { std::filesystem::create_directories(path() + relative); }
    // Removes a file, or a folder with everything in it.
    void remove(const std::string& relative) const { std::filesystem::remove_all(path() + relative); }
};

}  // namespace slovar::test
