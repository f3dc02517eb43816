#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/common/cp1251text.h"
#include "tests/common/tempdir.h"
#include "base/errors.h"
#include "pages/pageload.h"
#include "pages/rtfreader.h"

using namespace slovar;
using namespace slovar::test;

namespace {

TEST(SafePageName, Table) {
    // clang-format off
    const std::pair<std::string, bool> table[] = {
        {"0010.rtf", true}, {".rtf", true}, {"..rtf", true}, {"a b.rtf", true},
        {"", false},        {".", false},   {"..", false},   {"../0010.rtf", false},
        {"sub/0010.rtf", false}, {"..\\text\\page.cd", false}, {"/etc/passwd", false},
        {std::string("0010\0.rtf", 9), false},
    };
    // clang-format on
    for (const auto& [name, safe] : table)
        EXPECT_EQ(isSafePageName(name), safe) << '"' << name << '"';
}

std::string loadError(const std::string& dir, const std::string& name) {
    try {
        loadPageFile(dir, name);
    } catch (const Error& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(LoadPageFile, ReadsRichAndPlainPages) {
    TempDir dir;
    dir.write("data/0010.rtf", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1\\par x}");
    dir.write("data/notes.txt", "\xc0\xe1\r\nx");
    EXPECT_EQ(utf8(loadPageFile(dir.path() + "data/", "0010.rtf").plainText()), "Аб\r\nx");
    EXPECT_EQ(utf8(loadPageFile(dir.path() + "data/", "notes.txt").plainText()), "Аб\r\nx");
}

// A plain page is held as its text, not as paragraphs, but gives the same text
// and paragraphs as the rich-text reader's paragraphs would: every CR LF, lone
// CR and lone LF ends one, a final break leaves an empty last paragraph.
TEST(LoadPageFile, PlainPageBreaks) {
    const std::string cases[] = {
        "", "x", "a\r\nb\rc\nd", "\r\n", "\n\r", "\r\r\n\n", "end\r", std::string(70000, '\xe0') + "\n",
    };
    TempDir dir;
    for (const std::string& bytes : cases) {
        dir.write("data/plain.txt", bytes);
        const RichDocument page = loadPageFile(dir.path() + "data/", "plain.txt");
        const RichDocument byParagraph = readRichText(bytes);
        const std::string shown = bytes.substr(0, 20);
        ASSERT_TRUE(page.plainPage) << '"' << shown << '"';
        EXPECT_TRUE(page.paragraphs.empty());
        EXPECT_EQ(page.plainText(), byParagraph.plainText()) << '"' << shown << '"';
        EXPECT_EQ(page.paragraphLengths(), byParagraph.paragraphLengths()) << '"' << shown << '"';
    }
}

TEST(LoadPageFile, FailuresNameTheFullPath) {
    TempDir dir;
    const std::string data = dir.path() + "data/";
    dir.write("data/0010.rtf", "{\\rtf1 x}");
    dir.write("secret.rtf", "{\\rtf1 s}");
    std::filesystem::create_directories(data + "0020.rtf");
    // A named pipe with no writer and a device that never ends are refused at
    // once rather than waited on or read without end.
    ASSERT_EQ(::mkfifo((data + "0030.rtf").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", data + "0040.rtf");
    for (const char* name : {"0001.rtf", ".rtf", "0020.rtf", "../secret.rtf", "..", "0030.rtf", "0040.rtf"})
        EXPECT_EQ(loadError(data, name), "Cannot open file " + data + name);
}

// A page over 100 MiB is refused by its size, before a byte of it is read:
// the files are sparse, so reading them would take the time of their size.
TEST(LoadPageFile, PagesOver100MiBAreRefused) {
    TempDir dir;
    const std::string data = dir.path() + "data/";
    dir.write("data/0010.rtf", "");
    dir.write("data/0020.rtf", "");
    std::filesystem::resize_file(data + "0010.rtf", (100 << 20) + 1);
    std::filesystem::resize_file(data + "0020.rtf", std::uintmax_t{4} << 30);
    for (const char* name : {"0010.rtf", "0020.rtf"}) {
        EXPECT_EQ(loadError(data, name), "Failed to Load Stream") << name;
        try {
            loadPagePlainText(data, name);
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Failed to Load Stream") << name;
        }
    }
}

}  // namespace
