#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>

#include "tests/common/dictionaryfolder.h"
#include "base/errors.h"
#include "pages/qt/pagelisting.h"

using namespace slovar;
using test::DictionaryFolder;

namespace {

TEST(ListPages, SortedIgnoringCaseFilesOnly) {
    DictionaryFolder dir;
    for (const char* name :
         {"0061.rtf", "b1.txt", "0010.rtf", "A2.txt", "0020.RTF", ".hidden.rtf", "0060.rtf", "readme"})
        dir.writePage(name, "x");
    dir.makeFolder("data/0015.rtf");  // a folder
    const std::vector<std::string> expected = {"0010.rtf", "0020.RTF", "0060.rtf", "0061.rtf",
                                               "A2.txt",   "b1.txt",   "readme"};
    EXPECT_EQ(listPages(dir.dataPath("")), expected);
}

TEST(ListPages, EqualButForCaseInAFixedOrder) {
    DictionaryFolder dir;
    dir.writePage("a.rtf", "x");
    dir.writePage("A.rtf", "x");
    EXPECT_EQ(listPages(dir.appDir() + "data"), (std::vector<std::string>{"A.rtf", "a.rtf"}));
}

// Sets the default locale for one test and restores it afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// The C locale's collation too ignores case, and paging's comparison agrees
// with the listing's order, whatever the user's locale.
TEST(ListPages, IgnoresCaseInEveryLocaleAndAgreesWithTheComparison) {
    DictionaryFolder dir;
    for (const char* name : {"c.txt", "B.txt", "a.txt", "0010.rtf", "Z1", "y2"})
        dir.writePage(name, "x");
    const std::vector<std::string> expected = {"0010.rtf", "a.txt", "B.txt", "c.txt", "y2", "Z1"};
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const DefaultLocale scoped(locale);
        const std::vector<std::string> listing = listPages(dir.dataPath(""));
        EXPECT_EQ(listing, expected) << locale.name().toStdString();
        EXPECT_TRUE(std::is_sorted(listing.begin(), listing.end(), [](const std::string& a, const std::string& b) {
            return comparePageNames(a, b) < 0;
        })) << locale.name().toStdString();
    }
}

TEST(ListPages, EmptyFolder) {
    DictionaryFolder dir;
    dir.makeFolder("data");
    EXPECT_TRUE(listPages(dir.dataPath("")).empty());
}

TEST(ListPages, MissingFolderIsAnInvalidFilename) {
    DictionaryFolder dir;
    dir.write("file", "x");
    for (const std::string& path : {dir.dataPath(""), dir.appDir() + "file/"}) {
        try {
            listPages(path);
            ADD_FAILURE() << "listed " << path;
        } catch (const IoError& e) {
            EXPECT_EQ(e.code(), 3);
            EXPECT_STREQ(e.what(), "Invalid filename");
        }
    }
}

TEST(ComparePageNames, OrdersLikeTheListing) {
    EXPECT_LT(comparePageNames("0010.rtf", "0020.rtf"), 0);
    EXPECT_LT(comparePageNames("a2", "B1"), 0);
    EXPECT_LT(comparePageNames("9.rtf", "a.rtf"), 0);
    EXPECT_NE(comparePageNames("a.rtf", "A.rtf"), 0);
    EXPECT_EQ(comparePageNames("a.rtf", "a.rtf"), 0);
}

}  // namespace
