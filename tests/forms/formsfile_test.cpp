#include "forms/formsfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/cp1251.h"
#include "tests/common/cp1251text.h"
#include "forms/formgenerator.h"
#include "tests/forms/formsfixture.h"
#include "forms/formsformat.h"
#include "forms/formsreader.h"
#include "forms/formswriter.h"
#include "forms/volumeforms.h"
#include "tests/common/tempdir.h"

namespace slovar::forms {
namespace {

using slovar::test::cp;
using slovar::test::utf8;
using Pairs = std::vector<std::pair<std::uint32_t, std::string>>;

constexpr IndexStorage kStorages[] = {IndexStorage::Copy, IndexStorage::Map};

Pairs matching(const FormsFile& file, std::string_view pattern) {
    Pairs hits;
    file.matchingForms(pattern, [&](std::uint32_t entry, std::string_view form) { hits.emplace_back(entry, form); });
    return hits;
}

// The word index of the headwords, each on its page.
WordIndex indexOf(const std::vector<std::string>& headwords) {
    WordIndex index;
    for (const std::string& headword : headwords) {
        index.append(Column::DisplayText, cp(headword.c_str()));
        index.append(Column::CrossForm, cp(headword.c_str()));
        index.append(Column::PageNumber, "0180");
    }
    return index;
}

const WordIndex& fixtureIndex() {
    static const WordIndex index = indexOf({"СТАЛЬ", "СТАТЬ", "ЁЖИК", "КНИГА"});
    return index;
}

// Entries 0 СТАЛЬ, 1 СТАТЬ, 2 ЁЖИК, 3 КНИГА with the fixture word list's
// forms, for the word index of those entries.
std::string fixtureFile(const WordIndex& madeFor = fixtureIndex()) {
    const FormGenerator generator = FormGenerator::fromText(test::kAff, test::kDic);
    FormsWriter writer;
    std::uint32_t entry = 0;
    for (const char* headword : {"СТАЛЬ", "СТАТЬ", "ЁЖИК", "КНИГА"})
        writer.add(entry++, generator.formsOf(cp(headword)));
    return writer.bytes(format::IndexKey::of(madeFor));
}

TEST(FormsFile, FindsTheLemmasOfAFormAndTheFormsOfAPattern) {
    TempDir dir;
    dir.write("forms.dat", fixtureFile());
    for (IndexStorage storage : kStorages) {
        const FormsFile file(dir.path() + "forms.dat", fixtureIndex(), storage);
        const struct {
            const char* typed;
            std::vector<std::uint32_t> entries;
        } lemmas[] = {
            {"стали", {0, 1}},  // a form of two lemmas
            {"СТАЛИ", {0, 1}}, {"сталь", {0}}, {"стала", {1}}, {"ёжиком", {2}}, {"ежиком", {2}},    {"ЕЖИК", {2}},
            {"книга", {3}},    {"кни", {}},    {"книгой", {}}, {"", {}},        {"ст-али", {0, 1}},  // compared in the
                                                                                                     // crossword form:
                                                                                                     // letters only
        };
        for (const auto& c : lemmas)
            EXPECT_EQ(file.lemmasOf(cp(c.typed)), c.entries) << c.typed;

        const struct {
            const char* pattern;
            Pairs hits;
        } patterns[] = {
            // Entry order, then the forms of an entry in byte order.
            {"ст+л+", {{0, cp("СТАЛИ")}, {0, cp("СТАЛЬ")}, {1, cp("СТАЛА")}, {1, cp("СТАЛИ")}}},
            {"ёж+к", {{2, cp("ЕЖИК")}}},
            {"+++++",
             {{0, cp("СТАЛИ")},
              {0, cp("СТАЛЬ")},
              {1, cp("СТАЛА")},
              {1, cp("СТАЛИ")},
              {1, cp("СТАТЬ")},
              {2, cp("ЕЖИКА")},
              {2, cp("ЕЖИКИ")},
              {3, cp("КНИГА")}}},
            {"++++++++++++", {}},
            {"", {}},
        };
        for (const auto& c : patterns)
            EXPECT_EQ(matching(file, cp(c.pattern)), c.hits) << c.pattern;
        EXPECT_EQ(file.state(), FormsFile::State::Ready);
        EXPECT_EQ(file.problem(), "");
    }
}

// Many entries with forms over four letters, so forms share long beginnings,
// sections hold many restart points, forms belong to several entries and
// entry numbers take three bytes: the file answers as a plain model does.
TEST(FormsFile, RoundTripAnswersAsTheFormsWritten) {
    std::mt19937 random(20240611);
    const std::string letters = cp("АБВЕ");
    std::map<std::string, std::set<std::uint32_t>> model;
    FormsWriter writer;
    for (std::uint32_t entry = 0; entry < 50000; entry += 1 + random() % 30) {
        const int count = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < count; ++k) {
            std::string form(1 + random() % 9, ' ');
            for (char& c : form)
                c = letters[random() % letters.size()];
            writer.add(entry, form);
            writer.add(entry, form);  // kept once
            model[form].insert(entry);
        }
    }
    TempDir dir;
    const WordIndex index = indexOf(std::vector<std::string>(50000, "СЛОВО"));
    writer.write(dir.path() + "forms.dat", format::IndexKey::of(index));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "forms.dat.part"));
    EXPECT_THROW(writer.write(dir.path() + "no-such-folder/forms.dat", format::IndexKey::of(index)), FormsWriteError);

    for (IndexStorage storage : kStorages) {
        const FormsFile file(dir.path() + "forms.dat", index, storage);
        std::size_t pairs = 0;
        for (const auto& [form, entries] : model) {
            ASSERT_EQ(file.lemmasOf(form), std::vector<std::uint32_t>(entries.begin(), entries.end())) << utf8(form);
            pairs += entries.size();
        }
        EXPECT_EQ(file.pairCount(), pairs);
        for (const char* absent : {"Г", "ААААААААААА", "ЕЕЕЕЕЕЕЕЕЕ", "ЖЖ"})
            EXPECT_EQ(file.lemmasOf(cp(absent)), std::vector<std::uint32_t>()) << absent;

        for (const char* pattern : {"+", "++++", "а+б+", "ЕЕ+", "+++е", "в++++++++", "ббб", "+++++++++++"}) {
            const std::string upper = cp1251::upperCase(cp(pattern));
            Pairs expected;
            for (const auto& [form, entries] : model) {
                bool agrees = form.size() == upper.size();
                for (std::size_t i = 0; agrees && i < upper.size(); ++i)
                    agrees = upper[i] == '+' || upper[i] == form[i];
                for (std::uint32_t entry : agrees ? entries : std::set<std::uint32_t>())
                    expected.emplace_back(entry, form);
            }
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(matching(file, cp(pattern)), expected) << pattern;
        }
    }
}

TEST(FormsFile, OpensOnTheFirstQueryAndToleratesNoFile) {
    TempDir dir;
    const FormsFile file(dir.path() + "forms.dat", fixtureIndex());
    dir.write("forms.dat", fixtureFile());  // written after the object was made: nothing was read yet
    EXPECT_EQ(file.lemmasOf(cp("стали")), (std::vector<std::uint32_t>{0, 1}));

    const FormsFile absent(dir.path() + "none.dat", fixtureIndex());
    EXPECT_EQ(absent.lemmasOf(cp("стали")), std::vector<std::uint32_t>());
    EXPECT_EQ(absent.state(), FormsFile::State::Absent);
    EXPECT_EQ(absent.problem(), "");

    dir.write("folder/inside", "");
    const FormsFile folder(dir.path() + "folder", fixtureIndex());
    EXPECT_EQ(folder.state(), FormsFile::State::Unusable);
    EXPECT_NE(folder.problem(), "");
}

// Asks the reader for the forms of every length: every section is read.
void readEverySection(const FormsReader& reader) {
    for (std::size_t length = 1; length <= 12; ++length)
        reader.matchingForms(std::string(length, '+'), [](std::uint32_t, std::string_view) {});
}

// A file cut short, or with any one byte changed, is refused: when it is
// opened, or when the section that holds the change is first read.
TEST(FormsFile, RefusesADamagedFile) {
    const std::string good = fixtureFile();
    EXPECT_NO_THROW(readEverySection(FormsReader(good)));
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_THROW(FormsReader(std::string_view(good).substr(0, size)), DamagedFormsFile) << "cut at " << size;
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x24);
        EXPECT_THROW(readEverySection(FormsReader(bytes)), DamagedFormsFile) << "byte " << at << " changed";
    }
}

// A forms file that cannot serve the volume's index is set aside, with one
// notice naming it and saying why, however often it is asked; the volume
// then answers as one without a forms file.
TEST(FormsFile, AFileOfAnotherIndexOrDamagedIsSetAsideWithOneNotice) {
    const std::string good = fixtureFile();
    std::string version1 = good;
    format::putU32(version1, format::kVersionAt, 1);
    std::string damagedSection = good;  // a letter of the forms of five letters
    damagedSection[good.find(cp("ЕЖИКА"))] ^= 0x01;
    // The index of the dictionary with one line put in at the top of its files.
    const WordIndex moved = indexOf({"КНЕХТ", "СТАЛЬ", "СТАТЬ", "ЁЖИК", "КНИГА"});
    const struct {
        const char* what;
        std::string bytes;
        std::size_t size;  // the file's size, when it is larger than its bytes
        const char* said;
    } cases[] = {
        {"made for the index before a line was put in", fixtureFile(moved), 0, "made for another word index"},
        {"a section damaged", damagedSection, 0, "are damaged"},
        {"of the older version", version1, 0, "version 1"},
        {"longer than it says", good + '\0', 0, "longer than it says"},
        {"cut short", good.substr(0, good.size() - 1), 0, "cut short"},
        {"absurdly large", good, std::size_t{300} << 20, "larger than a word forms file can be"},
        {"not a forms file", "<html>", 0, "not a word forms file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("text/forms.dat", c.bytes);
        if (c.size > 0)
            std::filesystem::resize_file(dir.path() + "text/forms.dat", c.size);  // sparse: nothing to read
        for (IndexStorage storage : kStorages) {
            std::vector<std::string> notices;
            const VolumeForms forms(dir.path(), fixtureIndex(), nullptr, storage,
                                    [&](const std::string& notice) { notices.push_back(notice); });
            for (int ask = 0; ask < 3; ++ask) {
                EXPECT_EQ(forms.lemmasOf(cp("стали")), std::vector<std::uint32_t>());
                forms.matchingForms(cp("+++++"), [](std::uint32_t, std::string_view) { ADD_FAILURE(); });
            }
            EXPECT_EQ(forms.source(), VolumeForms::Source::None);
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].rfind(dir.path() + "text/forms.dat: ", 0), 0u) << notices[0];
            EXPECT_NE(notices[0].find(c.said), std::string::npos) << notices[0];
        }
    }
}

// Damage the checksums do not see (made to match): every read stays inside
// the bytes, every answer names an entry the file holds, and damage found
// by a query makes the file unusable from then on.
TEST(FormsFile, StaysInsideAFileDamagedBehindMatchingChecksums) {
    const std::string good = fixtureFile();
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char value : {0x00, 0x01, 0x10, 0x7F, 0x80, 0xFF}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(value);
            format::sealChecksums(bytes);
            try {
                const FormsReader reader(bytes);
                for (std::uint32_t entry : reader.lemmasOf(cp("СТАЛИ")))
                    EXPECT_LT(entry, 4u) << at;
                reader.matchingForms(cp("+++++"), [&](std::uint32_t entry, std::string_view form) {
                    EXPECT_LT(entry, 4u) << at;
                    EXPECT_EQ(form.size(), 5u) << at;
                });
            } catch (const DamagedFormsFile&) {}
        }
    }

    // Entry 0's СТАЛИ made to name entry 127 of a file of four entries.
    std::string bytes = good;
    const std::string stali = cp("СТАЛИ");
    const std::size_t at = bytes.find(stali.substr(4) + std::string("\x02\x00\x01", 3));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 0x7F;
    format::sealChecksums(bytes);
    TempDir dir;
    dir.write("forms.dat", bytes);
    const FormsFile file(dir.path() + "forms.dat", fixtureIndex());
    EXPECT_EQ(file.lemmasOf(cp("сталь")), std::vector<std::uint32_t>{0});
    EXPECT_EQ(file.lemmasOf(cp("стали")), std::vector<std::uint32_t>());
    EXPECT_EQ(file.state(), FormsFile::State::Unusable);
    EXPECT_EQ(file.lemmasOf(cp("сталь")), std::vector<std::uint32_t>());
}

}  // namespace
}  // namespace slovar::forms
