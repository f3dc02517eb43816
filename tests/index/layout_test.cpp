// The dictionary folder's layout: page names, the letter buttons' page
// numbers and volume sets.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "index/layout/dictionarylayout.h"
#include "index/layout/letterpages.h"
#include "tests/common/tempdir.h"

using namespace slovar;

namespace {

TEST(PageNames, FourDigitsWhileTheNumbersHoldThePagesThenSixDigits) {
    EXPECT_EQ(pageNames(10, 10, 1), (std::vector<std::string>{"0010"}));
    EXPECT_EQ(pageNames(10, 10, 10).back(), "0019");
    // With more pages than numbers, every number serves 100 pages before the next is used: 0010,
    // then 001001 to 001099, then 0011.
    const std::vector<std::string> over = pageNames(10, 10, 102);
    EXPECT_EQ(over[0], "0010");
    EXPECT_EQ(over[1], "001001");
    EXPECT_EQ(over[99], "001099");
    EXPECT_EQ(over[100], "0011");
    EXPECT_EQ(over[101], "001101");

    EXPECT_EQ(pageNames(60, 1, 3), (std::vector<std::string>{"0060", "006001", "006002"}));
    // One number gives its four-digit name and 99 names with a suffix, so page 101 cannot be named
    // and pageNames throws.
    EXPECT_EQ(pageNameCapacity(1), 100u);
    EXPECT_EQ(pageNames(60, 1, 100).back(), "006099");
    EXPECT_THROW(pageNames(60, 1, 101), std::logic_error);
}

TEST(LetterPages, EachButtonOwnsTheNumbersUpToTheNextButtonsPage) {
    // Button 5 owns only 60, because button 6 starts at 61 and owns the nine numbers to 69. An
    // index outside the buttons, such as 30 or -1, gives no numbers and an empty file name instead
    // of an error.
    const std::pair<int, int> numbers[] = {{0, 10}, {5, 1}, {6, 9}, {26, 10}, {27, 10}, {29, 10}, {30, 0}, {-1, 0}};
    for (const auto& [button, count] : numbers)
        EXPECT_EQ(letterPageNumbers(button), count) << button;
    EXPECT_EQ(letterPageFile(0), "0010.rtf");
    EXPECT_EQ(letterPageFile(6), "0061.rtf");
    EXPECT_EQ(letterPageFile(30), "");
}

TEST(DictionaryLayout, PageFilesAndIndexLines) {
    EXPECT_EQ(layout::pageFolder("/d/"), "/d/data/");
    EXPECT_EQ(layout::pageFileName("006001"), "006001.rtf");
    EXPECT_EQ(layout::pageNameOfFile("0010.rtf"), "0010");
    // A file that is no page, by its extension or for want of a name before it, gives an empty
    // name.
    EXPECT_EQ(layout::pageNameOfFile("0010.txt"), "");
    EXPECT_EQ(layout::pageNameOfFile(".rtf"), "");
    std::string file;
    layout::appendIndexLine(file, "A");
    // An empty text still takes a line of its own, which keeps the following lines at their
    // entries' positions.
    layout::appendIndexLine(file, "");
    EXPECT_EQ(file, "A\r\n\r\n");
}

TEST(VolumeSets, VolumeFoldersInNumberOrder) {
    const TempDir dir;
    // The valid folders are written out of order, since 10 sorts before 2 as text but must come
    // after it as a number. A leading zero, the number 0, a letter or a seventh digit rules a
    // folder out.
    for (const char* folder : {"10/", "2/", "1/", "01/", "0/", "x/", "1234567/"})
        dir.write(std::string(folder) + "text/text.cd", "");
    dir.write("3", "a file, not a volume");
    EXPECT_EQ(layout::volumeFolders(dir.path()),
              (std::vector<std::string>{dir.path() + "1/", dir.path() + "2/", dir.path() + "10/"}));
    // The same without the trailing separator.
    std::string bare = dir.path();
    bare.pop_back();
    EXPECT_EQ(layout::volumeFolders(bare).size(), 3u);
    EXPECT_EQ(layout::volumeName(2), "2");
    for (const char* name : {"1", "99", "123456"})
        EXPECT_TRUE(layout::isVolumeName(name)) << name;
    for (const char* name : {"", "0", "01", "1234567", "1a", "text"})
        EXPECT_FALSE(layout::isVolumeName(name)) << name;
}

TEST(VolumeSets, ASingleDictionaryOrAMissingFolderIsNoVolumeSet) {
    const TempDir dir;
    dir.write("text/text.cd", "");
    // The folder 1 would count as a volume by itself, but text/text.cd beside it makes the whole a
    // single dictionary.
    dir.write("1/text/text.cd", "");
    EXPECT_TRUE(layout::volumeFolders(dir.path()).empty());
    EXPECT_TRUE(layout::volumeFolders(dir.path() + "none/").empty());
}

}  // namespace
