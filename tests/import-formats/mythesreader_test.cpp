// The MyThes reader: encodings named on the first line, meanings as lines.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include <filesystem>
#include <fstream>

#include "tests/import-formats/formatstestutil.h"
#include "import/formats/mythesreader.h"
#include "import/formats/sourceformats.h"
#include "tests/common/tempdir.h"

namespace {

TEST(MythesReader, ReadsEveryEncoding) {
    // The number after a headword is how many meaning lines follow it; the blank line between the
    // two entries makes no card.
    const QString body = QString::fromUtf8("дом|2\n(сущ.)|жилище|здание\n(антоним)|улица\n\nёж|1\n-|колючка\n");
    for (const char* encoding : {"UTF-8", "KOI8-R", "ISO8859-5", "CP1251", "windows-1251"}) {
        SCOPED_TRACE(encoding);
        QStringEncoder encoder(encoding);
        // Some of these names may be unknown to Qt, depending on how it was built; stopping here
        // keeps that from looking like a reader fault.
        ASSERT_TRUE(encoder.isValid());
        const QByteArray bytes = encoder.encode(body);
        // With a byte order mark in front, the first line must still be recognised as "UTF-8".
        const std::string bom = std::string(encoding) == "UTF-8" ? "\xEF\xBB\xBF" : "";
        TempDir dir;
        dir.write("th.dat", bom + encoding + "\n" + std::string(bytes.constData(), bytes.size()));
        // The reader refuses a .dat whose .idx is missing; the 2 is the number of words.
        dir.write("th.idx", "UTF-8\n2\n");
        const auto source = slovar::import::mythesFormat().read(dir.path() + "th.dat");
        ASSERT_EQ(source.cards.size(), 2u);
        EXPECT_EQ(formatstest::headwords(source.cards[0]), "дом");
        EXPECT_EQ(source.cards[0].sourceLine, 2u);
        EXPECT_EQ(formatstest::render(source.cards[0].body), "<i>(сущ.)</> жилище, здание\n<i>(антоним)</> улица");
        EXPECT_EQ(formatstest::headwords(source.cards[1]), "ёж");
        // A part of speech given as "-" means none, so no italic label is rendered.
        EXPECT_EQ(formatstest::render(source.cards[1].body), "колючка");
    }
}

// The thesaurus the demo dictionary draws on: every word its index counts is read.
TEST(MythesReader, ReadsTheInstalledRussianThesaurus) {
    const std::string dat = "/usr/share/mythes/th_ru_RU_v2.dat";
    if (!std::filesystem::exists(dat))
        GTEST_SKIP() << "mythes-ru is not installed";
    std::ifstream idx("/usr/share/mythes/th_ru_RU_v2.idx");
    std::string encoding;
    std::size_t words = 0;
    // The encoding line has to be consumed first; otherwise the extraction below would meet
    // letters and leave words at 0.
    std::getline(idx, encoding);
    idx >> words;
    const auto source = slovar::import::mythesFormat().read(dat);
    EXPECT_EQ(source.cards.size(), words);
    formatstest::expectWellFormed(source);
}

}  // namespace
