/*
 * Looks up typed word forms against one small shared word index and checks which entry numbers
 * come back. The lookups go first through hunspell alone, then through a volume that chooses
 * between its forms file and hunspell. Expected numbers are positions in that index, so its order
 * is part of each expectation. Tests that need the installed Russian word list are skipped without
 * it, while the one for a missing list runs everywhere.
 */
#include "forms/hunspelllemmas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "forms/formgenerator.h"
#include "forms/formswriter.h"
#include "tests/common/tempdir.h"
#include "forms/volumeforms.h"

namespace slovar::forms {
namespace {

using slovar::test::cp;
using Entries = std::vector<std::uint32_t>;

// A volume's word index: crossword forms as the index files hold them.
WordIndex indexOf(const std::vector<const char*>& crossForms) {
    // One value goes into each column per form, so the same position in the three columns
    // describes one entry.
    WordIndex index;
    for (const char* form : crossForms) {
        index.append(Column::DisplayText, cp(form));
        index.append(Column::CrossForm, cp(form));
        index.append(Column::PageNumber, "0010");
    }
    return index;
}

// Entries are numbered from 0 in this order: КНИГА is 0, ЗВЕРЬ is 5. СТАЛЬ stands at 1 and again
// at 6, apart from its twin, so a lookup that stops at the first match or checks only neighbours
// fails. Append new words at the end, or the numbers in the tests shift.
const WordIndex& volumeIndex() {
    static const WordIndex index = indexOf({"КНИГА", "СТАЛЬ", "СТАТЬ", "ЕЖИК", "ДОМ", "ЗВЕРЬ", "СТАЛЬ"});
    return index;
}

TEST(HunspellLemmas, FindsTheEntriesOfATypedFormsLemmas) {
    const HunspellLemmas lemmas;
    if (!lemmas.available())
        GTEST_SKIP() << "the Russian hunspell word list (hunspell-ru) is not installed";
    // The empty results differ in cause: "столом" is a real form whose lemma is not in the index,
    // while "" and "+-+" hold no word.
    const struct {
        const char* typed;
        Entries entries;
    } cases[] = {
        {"стали", {1, 2, 6}},  // сталь (twice in the index) and стать
        {"СТАЛИ", {1, 2, 6}}, {"книгой", {0}}, {"домами", {4}}, {"звери", {5}}, {"ёжиком", {3}},
        {"ежиком", {3}},      {"столом", {}},  {"", {}},        {"+-+", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lemmas.entriesOf(volumeIndex(), cp(c.typed)), c.entries) << c.typed;
}

TEST(HunspellLemmas, WithoutTheWordListFindsNothing) {
    const HunspellLemmas none(std::nullopt);
    // Paths that lead nowhere must behave like no paths at all: construction succeeds, and lookups
    // return an empty list.
    const HunspellLemmas missing(HunspellFiles{"/nonexistent/ru_RU.aff", "/nonexistent/ru_RU.dic"});
    for (const HunspellLemmas* lemmas : {&none, &missing}) {
        EXPECT_FALSE(lemmas->available());
        EXPECT_EQ(lemmas->entriesOf(volumeIndex(), cp("стали")), Entries());
    }
}

// A volume answers from its forms file while it has a sound one, else
// through hunspell; crossword over forms needs the file.
TEST(VolumeForms, UsesItsFormsFileElseHunspell) {
    const HunspellLemmas hunspell;
    if (!hunspell.available())
        GTEST_SKIP() << "the Russian hunspell word list (hunspell-ru) is not installed";
    TempDir dir;
    const VolumeForms withoutFile(dir.path(), volumeIndex(), &hunspell);
    EXPECT_EQ(withoutFile.source(), VolumeForms::Source::Hunspell);
    EXPECT_EQ(withoutFile.lemmasOf(cp("стали")), (Entries{1, 2, 6}));
    // The counter is shared with the later search through the file, whose expected 1 relies on
    // this one adding nothing.
    int hits = 0;
    withoutFile.matchingForms(cp("ст+л+"), [&](std::uint32_t, std::string_view) { ++hits; });
    EXPECT_EQ(hits, 0);
    const VolumeForms neither(dir.path(), volumeIndex(), nullptr);
    EXPECT_EQ(neither.source(), VolumeForms::Source::None);
    EXPECT_EQ(neither.lemmasOf(cp("стали")), Entries());

    FormsWriter writer;
    // Hunspell gives 1, 2 and 6 for this form, so an answer of 2 alone can come only from the
    // file.
    writer.add(2, cp("СТАЛИ"));  // the file answers, not hunspell
    std::filesystem::create_directories(dir.path() + "text");
    // The key is taken from the same index the volume is opened with below.
    writer.write(dir.path() + "text/forms.dat", format::IndexKey::of(volumeIndex()));
    const VolumeForms withFile(dir.path(), volumeIndex(), &hunspell);
    EXPECT_EQ(withFile.source(), VolumeForms::Source::FormsFile);
    EXPECT_EQ(withFile.lemmasOf(cp("стали")), Entries{2});
    withFile.matchingForms(cp("ст+л+"), [&](std::uint32_t, std::string_view) { ++hits; });
    EXPECT_EQ(hits, 1);

    // The fallback must give hunspell's full answer again and also leave a problem text, so the
    // damage does not pass silently.
    dir.write("text/forms.dat", "damaged");
    const VolumeForms damaged(dir.path(), volumeIndex(), &hunspell);
    EXPECT_EQ(damaged.lemmasOf(cp("стали")), (Entries{1, 2, 6}));
    EXPECT_EQ(damaged.source(), VolumeForms::Source::Hunspell);
    EXPECT_NE(damaged.problem(), "");
}

}  // namespace
}  // namespace slovar::forms
