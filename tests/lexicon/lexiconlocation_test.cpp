/*
 * Pins down the order in which lexicon folders are tried and which one is picked, changing the
 * process environment through scope guards that put each variable back, so one test's settings do
 * not reach the next.
 */
#include "import/lexicon/lexiconlocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/common/tempdir.h"

namespace {

using namespace slovar::lexicon;
using Paths = std::vector<std::filesystem::path>;

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied at once, since the setenv or unsetenv that follows may invalidate the pointer
        // from getenv; a variable that was not set stays nullopt and is unset again at the end.
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    // Not copied, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LexiconLocation, TriesTheOwnFolderThenTheUsersThenTheSystems) {
    {
        ScopedVariable own("SLOVAR_LEXICON_DIR", "/opt/lexicon");
        // An empty value counts as unset, so the user's folder comes from HOME.
        ScopedVariable dataHome("XDG_DATA_HOME", "");
        ScopedVariable home("HOME", "/home/reader");
        // Of the three entries, relative/b is skipped because it is not absolute.
        ScopedVariable dataDirs("XDG_DATA_DIRS", "/a:relative/b:/c/");
        EXPECT_EQ(lexiconSearchPath(), (Paths{"/opt/lexicon", "/home/reader/.local/share/slovar/lexicon",
                                              "/a/slovar/lexicon", "/c/slovar/lexicon"}));
    }
    ScopedVariable own("SLOVAR_LEXICON_DIR", std::nullopt);
    ScopedVariable dataHome("XDG_DATA_HOME", "/data");
    ScopedVariable dataDirs("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(lexiconSearchPath(),
              (Paths{"/data/slovar/lexicon", "/usr/local/share/slovar/lexicon", "/usr/share/slovar/lexicon"}));
}

TEST(LexiconLocation, FindsTheFirstFolderThatHoldsTheWords) {
    TempDir root;
    root.write("first/slovar/lexicon/meta.json", "[]");  // an unfinished install
    root.write("second/slovar/lexicon/words.dawg", "");
    root.write("third/slovar/lexicon/words.dawg", "");
    ScopedVariable own("SLOVAR_LEXICON_DIR", std::nullopt);
    ScopedVariable dataHome("XDG_DATA_HOME", root.path() + "first");
    {
        ScopedVariable dataDirs("XDG_DATA_DIRS", root.path() + "second:" + root.path() + "third");
        EXPECT_EQ(findLexiconFolder(), std::filesystem::path(root.path() + "second/slovar/lexicon"));
    }
    // Set rather than unset, so that a lexicon in the default system folders cannot be found.
    ScopedVariable dataDirs("XDG_DATA_DIRS", root.path() + "none");
    EXPECT_EQ(findLexiconFolder(), std::nullopt);
}

}  // namespace
