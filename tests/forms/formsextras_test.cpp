/*
 * Writes small dictionaries to a temporary folder with forms extras attached, then loads the word
 * index back and queries the forms file against it. The forms come from a generator over the
 * fixture word list, from a callback, or from nowhere. The index has to be loaded before the forms
 * file is opened, because that file is checked against the index and answers with its entry
 * numbers.
 */
#include "import/extras/formsextras.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "index/layout/dictionarylayout.h"
#include "import/writer/dictionarywriter.h"
#include "forms/formsfile.h"
#include "tests/forms/formsfixture.h"
#include "index/loadwordindex.h"
#include "import/writer/outputfolder.h"
#include "tests/common/tempdir.h"

namespace slovar::forms {
namespace {

using slovar::test::cp;
using slovar::test::utf8;

import::Source sourceOf(const std::vector<std::string>& headwords){import::Source source;
for (const std::string& headword : headwords)
    source.cards.push_back(import::Card{{{headword, ""}}, {{0, {{"article", {}}}}}, 1});
return source;
}  // namespace

// Writes the headwords as a dictionary in dir/out with the extras; returns "…/out/".
std::string writeWith(const TempDir& dir, const std::vector<std::string>& headwords, FormsExtras& extras) {
    // The folder is opened without a final slash, but the returned path has one because callers
    // append file names to it directly.
    const std::string out = dir.path() + "out";
    import::OutputFolder folder(out, false);
    const import::Source source = sourceOf(headwords);
    const import::DictionaryWriter writer(source);
    import::WriteOptions options;
    // The extras are passed by address, so the caller can read their counters once the write is
    // done.
    options.extras = &extras;
    folder.commit(writer.write(folder, options).written);
    return out + "/";
}

TEST(FormsExtras, WritesTheVolumesFormsFileBesideItsIndex) {
    FormsExtras extras(FormGenerator::fromText(test::kAff, test::kDic));
    ASSERT_TRUE(extras.writes());
    TempDir dir;
    const std::string out = writeWith(dir, {"сталь", "кот", "книга", "стать", "Ёжик"}, extras);

    WordIndex index;
    LoadWordIndex(out, index);
    const FormsFile file(out + layout::kWordFormsFile, index);
    EXPECT_EQ(file.state(), FormsFile::State::Ready) << file.problem();  // made for the index written
    const auto displays = [&](const std::string& typed) {
        std::vector<std::string> found;
        // Each lemma is an entry number, which serves as the row in the index that was just
        // loaded.
        for (std::uint32_t entry : file.lemmasOf(cp(typed)))
            found.push_back(utf8(index.text(entry, Column::DisplayText)));
        return found;
    };
    // One form can belong to two entries: стали is a form of the noun and also of the verb.
    EXPECT_EQ(displays("стали"), (std::vector<std::string>{"СТАЛЬ", "СТАТЬ"}));
    EXPECT_EQ(displays("ежиком"), std::vector<std::string>{"ЁЖИК"});
    EXPECT_EQ(displays("кот"), std::vector<std::string>());  // not in the word list
    EXPECT_EQ(extras.filesWritten(), 1u);
    // Four of the five headwords count. книга is listed without flags but still has itself as a
    // form, while кот is not listed at all.
    EXPECT_EQ(extras.entriesWithForms(), 4u);
    // Pairs of entry and form are counted, so СТАЛИ counts twice, once for each of its lemmas.
    EXPECT_EQ(extras.formsWritten(), file.pairCount());
}

// The demo builder declines nouns the word list gives bare (ёж: ежа, ежом)
// and hands those forms in itself.
TEST(FormsExtras, WritesTheFormsItIsHanded) {
    // The callback compares the crossword form, in capitals with Е for Ё, so ёж arrives as ЕЖ.
    FormsExtras extras([](const import::WrittenEntry& entry) {
        return entry.cross == cp("ЕЖ") ? std::vector<std::string>{cp("ежа"), cp("ежом"), cp("ежи")}
                                       : std::vector<std::string>();
    });
    TempDir dir;
    const std::string out = writeWith(dir, {"кот", "ёж"}, extras);
    WordIndex index;
    LoadWordIndex(out, index);
    const FormsFile file(out + layout::kWordFormsFile, index);
    // ёж was given second but is entry 0, as the written index puts it before кот.
    EXPECT_EQ(file.lemmasOf(cp("ежом")), std::vector<std::uint32_t>{0});
    EXPECT_EQ(file.lemmasOf(cp("ёж")), std::vector<std::uint32_t>{0});
    EXPECT_EQ(file.lemmasOf(cp("кот")), std::vector<std::uint32_t>());
    // The three forms handed in plus ЕЖ itself make four. кот adds nothing, not even itself,
    // because its list is empty.
    EXPECT_EQ(extras.formsWritten(), 4u);
}

TEST(FormsExtras, WithoutAWordListWritesNothing) {
    FormsExtras extras(std::nullopt);
    EXPECT_FALSE(extras.writes());
    TempDir dir;
    const std::string out = writeWith(dir, {"сталь", "стать"}, extras);
    // The index must exist, which shows that the dictionary was written and only the forms file
    // was left out.
    EXPECT_TRUE(std::filesystem::exists(out + layout::kCrossIndexFile));
    EXPECT_FALSE(std::filesystem::exists(out + layout::kWordFormsFile));
    EXPECT_EQ(extras.filesWritten(), 0u);
}

}  // namespace slovar::forms
}  // namespace slovar::forms
