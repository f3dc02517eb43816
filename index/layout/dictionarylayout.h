#pragma once
// The layout of a dictionary folder, as the viewer, slovar-query, slovar-import
// and the demo builder all read and write it.
//
//   FOLDER/text/text.cd    the index: display texts (headwords as printed)
//   FOLDER/text/cross.cd   the index: crossword forms
//   FOLDER/text/page.cd    the index: the page name of each entry
//   FOLDER/text/forms.dat  the word forms of the entries
//   FOLDER/text/fulltext/  the full-text index of the pages
//   FOLDER/data/NNNN.rtf   the article pages (letterpages.h names them)
//
// Index files are Windows-1251 text with one entry per line; line k of each
// belongs to entry k. A line ends at CR or CR LF (a lone LF is part of the
// text), the first Ctrl-Z byte ends the file, and an index holds at most
// 50,000 entries: lines past that are not read. Writers end every line with
// CR LF.
//
// A volume set is a folder of numbered volumes 1/, 2/, 3/, ..., each a
// dictionary folder of its own: a dictionary of more entries than one index
// holds is written so.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::layout {

// Folders and files, relative to the dictionary folder.
inline constexpr char kIndexFolder[] = "text";
inline constexpr char kPageFolder[] = "data";
inline constexpr char kTextIndexFile[] = "text/text.cd";
inline constexpr char kCrossIndexFile[] = "text/cross.cd";
inline constexpr char kPageIndexFile[] = "text/page.cd";
inline constexpr char kWordFormsFile[] = "text/forms.dat";
inline constexpr char kFullTextFolder[] = "text/fulltext";
// The dictionary's own name as its source gives it: one line of UTF-8 ending
// with a line feed; not there when the source names none.
inline constexpr char kNameFile[] = "text/name.txt";
// A page file's name is its page name (page.cd's line) followed by this.
inline constexpr char kPageSuffix[] = ".rtf";

// The index files' code page and lines.
inline constexpr std::uint32_t kMaxEntries = 50000;  // entries one index holds
inline constexpr char kLineEnd[] = "\r\n";           // what writers end a line with
inline constexpr char kEndOfFile = 0x1A;             // Ctrl-Z: the file ends before it

// The path of the pages folder under a dictionary folder that ends with '/'
// (so "" is the current folder): "data/" after it.
std::string pageFolder(const std::string& dictionaryFolder);
// A page's file name: "0010" -> "0010.rtf".
std::string pageFileName(std::string_view pageName);
// The page name of a page file's name, or empty when it has not the page suffix.
std::string_view pageNameOfFile(std::string_view fileName);

// Appends one index line, ended as writers end it.
void appendIndexLine(std::string& file, std::string_view line);

// Volume sets. Volume i (from 1) is the folder named by its number.
std::string volumeName(std::size_t i);
// Whether a name is a volume's: a number from 1 written without leading zeros,
// at most six digits.
bool isVolumeName(std::string_view name);
// The volume folders of a folder in their order (1/, 2/, ... 10/), as paths
// under folder each ending with '/'; empty when the folder holds a single
// dictionary (its text/ folder), holds no volume or cannot be read.
std::vector<std::string> volumeFolders(const std::string& folder);

}  // namespace slovar::layout
