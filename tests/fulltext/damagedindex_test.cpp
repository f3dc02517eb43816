// A damaged, truncated or foreign index is refused with a message that
// names it, never a crash: its files are checked against their manifest
// before Xapian reads any. The searcher's errors are its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fulltext/fulltexterror.h"
#include "tests/fulltext/fulltextfixture.h"
#include "fulltext/fulltextindexwriter.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// Overwrites bytes of a file from offset on with a pattern.
void garble(const fs::path& file, std::uintmax_t offset, std::size_t count) {
    // Opening for both reading and writing keeps the existing contents; opening for writing alone
    // would empty the file first.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    // The cast keeps the low byte, so the pattern starts A5, 80, EF.
    for (std::size_t i = 0; i < count; ++i)
        out.put(static_cast<char>(0xA5 ^ (i * 37)));
}

// Inverts bytes of a file from offset on, keeping its size.
void flip(const fs::path& file, std::uintmax_t offset, std::size_t count) {
    // Inverting changes each byte for certain, 0F to F0 for example, where a fixed pattern could
    // happen to match what is there. The range must lie inside the file.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    for (std::size_t i = 0; i < count; ++i) {
        io.seekg(static_cast<std::streamoff>(offset + i));
        const int byte = io.get();
        // Reading moved the position on by one, so it is set back to hit the same byte; a file
        // stream also needs a seek between a read and a write.
        io.seekp(static_cast<std::streamoff>(offset + i));
        io.put(static_cast<char>(~byte));
    }
}

// The index is built once, and each damage is applied to a fresh copy of it. Both opening and
// searching may raise the refusal, but it must be a FullTextError whose text contains the copy's
// path; another exception type escapes the handler and fails the test.
TEST(DamagedIndex, IsRefusedWithAMessageThatNamesIt) {
    test::DictionaryFolder volume;
    test::writeFixtureVolume(volume);
    const std::string built = volume.path() + "built/";
    ASSERT_TRUE(test::buildFixtureIndex(volume.appDir(), built).completed);
    // Another index, of other articles, for its manifest.
    const std::string other = volume.path() + "other/";
    {
        // This manifest is well formed in itself and wrong only for the files it is put beside.
        FullTextIndexWriter writer(other);
        writer.addArticle(0, "РЕКА", "РЕКА — водный поток.");
        writer.commit();
    }

    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
    };
    // clang-format off
    const Damage damages[] = {
        {"six bytes of the term table changed", [](const fs::path& d) {
             // The size stays the same, so only a check of the contents can notice this.
             flip(d / "postlist.glass", fs::file_size(d / "postlist.glass") / 2, 6); }},
        {"64 bytes of the term table changed", [](const fs::path& d) { flip(d / "postlist.glass", 0, 64); }},
        {"a byte of the texts changed", [](const fs::path& d) {
             flip(d / "articles.dat", fs::file_size(d / "articles.dat") - 3, 1); }},
        {"the manifest gone", [](const fs::path& d) { fs::remove(d / "manifest"); }},
        {"the manifest of another index", [&](const fs::path& d) {
             // Without the overwrite option the copy would throw, because the target already has a
             // manifest.
             fs::copy_file(other + "manifest", d / "manifest", fs::copy_options::overwrite_existing); }},
        {"the manifest cut short", [](const fs::path& d) {
             fs::resize_file(d / "manifest", fs::file_size(d / "manifest") - 4); }},
        {"a file added", [](const fs::path& d) { std::ofstream(d / "termlist.glass") << "x"; }},
        {"a file made a link", [](const fs::path& d) {
             // The link leads to the very same bytes, so comparing what is read through it would
             // show no difference.
             fs::rename(d / "iamglass", d / "iamglass.real");
             fs::create_symlink(d / "iamglass.real", d / "iamglass"); }},
        {"the term table truncated to half", [](const fs::path& d) {
             fs::resize_file(d / "postlist.glass", fs::file_size(d / "postlist.glass") / 2); }},
        {"the term table emptied", [](const fs::path& d) { fs::resize_file(d / "postlist.glass", 0); }},
        {"the term table garbled", [](const fs::path& d) {
             // Covers the full length from offset 0: the size is kept while the contents are
             // replaced.
             garble(d / "postlist.glass", 0, static_cast<std::size_t>(fs::file_size(d / "postlist.glass"))); }},
        {"the term table gone", [](const fs::path& d) { fs::remove(d / "postlist.glass"); }},
        {"the version file garbled", [](const fs::path& d) { garble(d / "iamglass", 0, 40); }},
        {"the version file gone", [](const fs::path& d) { fs::remove(d / "iamglass"); }},
        {"the texts truncated", [](const fs::path& d) {
             fs::resize_file(d / "articles.dat", fs::file_size(d / "articles.dat") - 10); }},
        {"the texts' table garbled", [](const fs::path& d) { garble(d / "articles.dat", 12, 16); }},
        {"the texts gone", [](const fs::path& d) { fs::remove(d / "articles.dat"); }},
        {"nothing in the folder", [](const fs::path& d) {
             // The folder itself exists here but is empty, unlike in the next case, where it is
             // gone.
             fs::remove_all(d); fs::create_directory(d); }},
        {"no folder", [](const fs::path& d) { fs::remove_all(d); }},
    };
    // clang-format on
    for (const Damage& damage : damages) {
        const std::string copy = volume.path() + "copy/";
        // The previous round left a damaged copy, or none. Copying over leftover files would
        // throw, and added files would carry over into the next case.
        fs::remove_all(copy);
        fs::copy(built, copy);
        // Stands outside the try block, so a copy that is refused already fails the test instead
        // of passing for noticed damage.
        FullTextSearcher::open(copy);  // whole before the damage
        damage.apply(copy);
        try {
            FullTextSearcher searcher = FullTextSearcher::open(copy);
            // A plain word, a phrase and an exclusion, so that damage which opening lets through
            // still has three kinds of search to show itself in.
            for (const char* query : {"река", "\"маленькая река\"", "лес -дерево"})
                searcher.search(query, 50);
            // Reached only when neither opening nor searching threw.
            ADD_FAILURE() << damage.name << ": not noticed";
        } catch (const FullTextError& e) {
            EXPECT_NE(std::string(e.what()).find(copy), std::string::npos) << damage.name << ": " << e.what();
        }
    }
}

// An empty result must stay distinct from an error: an index committed without articles opens,
// counts 0 and answers a search with no hits.
TEST(DamagedIndex, AnIndexOfNoArticlesIsNotDamaged) {
    TempDir folder;
    {
        // The block ends the writer's life before the searcher opens the same folder.
        FullTextIndexWriter writer(folder.path() + "index");
        writer.commit();
    }
    FullTextSearcher searcher = FullTextSearcher::open(folder.path() + "index");
    EXPECT_EQ(searcher.articleCount(), 0u);
    EXPECT_TRUE(searcher.search("река", 10).empty());
}

}  // namespace
}  // namespace slovar::fulltext
