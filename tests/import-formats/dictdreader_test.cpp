// The dictd reader: base-64 numbers, metadata entries, articles as lines.
#include <gtest/gtest.h>

#include "import/formats/dictdreader.h"
#include "tests/import-formats/formatstestutil.h"
#include "import/formats/sourceformats.h"
#include "tests/common/tempdir.h"

namespace {

using slovar::import::decodeDictdNumber;

TEST(DictdReader, DecodesBase64Numbers) {
    EXPECT_EQ(decodeDictdNumber("A"), 0u);
    EXPECT_EQ(decodeDictdNumber("B"), 1u);
    EXPECT_EQ(decodeDictdNumber("a"), 26u);
    EXPECT_EQ(decodeDictdNumber("0"), 52u);
    EXPECT_EQ(decodeDictdNumber("/"), 63u);
    EXPECT_EQ(decodeDictdNumber("BA"), 64u);
    // The most significant digit comes first: B is 1, p is 41 and q is 42, giving 4096 + 2624 + 42
    // = 6762.
    EXPECT_EQ(decodeDictdNumber("Bpq"), 1u * 4096 + 41u * 64 + 42u);
    // Eight digits of 6 bits fill 48 bits, the longest number accepted here.
    EXPECT_EQ(decodeDictdNumber("////////"), (std::uint64_t{1} << 48) - 1);
    // Nine digits are refused even when all are A, so the limit is on length and not on value.
    for (const char* bad : {"", "A-B", "A B", "AAAAAAAAA"})
        EXPECT_FALSE(decodeDictdNumber(bad)) << bad;
}

// An index entry for the article at [offset, offset + length) of dict.
std::string indexLine(const std::string& headword, std::size_t offset, std::size_t length) {
    const auto digits = [](std::size_t value) {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        // The body runs once even for 0, which gives "A"; a plain while would leave the field
        // empty, and an empty number is refused.
        do {
            // Remainders come out lowest digit first, so each goes in front: 64 gives "A", then
            // "BA".
            out.insert(out.begin(), alphabet[value % 64]);
            value /= 64;
        } while (value != 0);
        return out;
    };
    return headword + "\t" + digits(offset) + "\t" + digits(length) + "\n";
}

TEST(DictdReader, ReadsArticlesAndMetadataPlainAndCompressed) {
    std::string dict, index;
    const auto add = [&](const std::string& headword, const std::string& article) {
        // Must come before the append: dict.size() is the new article's offset only while the
        // article is not yet in dict.
        index += indexLine(headword, dict.size(), article.size());
        dict += article;
    };
    add("00-database-short", "00-database-short\n     Малый словарь\n");
    add("00-database-url", "00-database-url\n     http://example.org\n");
    add("дом", "дом\n  жилище\n      постройка\n\n  второе\n");
    add("кот", std::string("\xEA\xEE\xF2\n  \xE7\xE2\xE5\xF0\xFC\n"));  // Windows-1251
    // A fourth column gives the headword as written, where the first is folded.
    index += indexLine("москва", 0, 0);
    // Turns the line's final newline into a tab, so that the next append becomes a fourth column
    // of the same entry. Its article has length 0, which still gives a card.
    index.back() = '\t';
    index += "Москва\n";
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        TempDir dir;
        dir.write("r.index", index);
        dir.write(compressed ? "r.dict.dz" : "r.dict", compressed ? formatstest::gzip(dict) : dict);
        const auto source = slovar::import::dictdFormat().read(dir.path() + "r.index");
        EXPECT_EQ(source.name, "Малый словарь");
        // Five entries give three cards: the two 00-database ones are metadata, and the short one
        // supplies the name.
        ASSERT_EQ(source.cards.size(), 3u);
        EXPECT_EQ(formatstest::headwords(source.cards[0]), "дом");
        EXPECT_EQ(source.cards[0].sourceLine, 3u);
        // Leading spaces become margin levels (2 give one, 6 give two), and the blank line inside
        // the article is kept.
        EXPECT_EQ(formatstest::render(source.cards[0].body), "дом\n>жилище\n>>постройка\n\n>второе");
        EXPECT_EQ(formatstest::render(source.cards[1].body), "кот\n>зверь");
        EXPECT_EQ(formatstest::headwords(source.cards[2]), "Москва");
    }
}

}  // namespace
