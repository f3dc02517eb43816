#include "import/lexicon/opencorporalexicon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/lexicon/lexiconfixture.h"
#include "tests/common/tempdir.h"

namespace {

using namespace slovar::lexicon;

class LexiconTest : public ::testing::Test {
protected:
    LexiconTest() {
        for (const auto& [name, bytes] : lexicontest::smallLexicon().files())
            folder_.write(name, bytes);
    }

    OpenCorporaLexicon open() const { return OpenCorporaLexicon::open(folder_.path()); }

    TempDir folder_;
};

std::string partOf(const OpenCorporaLexicon& lexicon, std::uint16_t tag) {
    return std::string(partOfSpeechName(lexicon.tag(tag).partOfSpeech()));
}

std::string formsOf(const OpenCorporaLexicon& lexicon, const Lexeme& lexeme) {
    std::string line;
    for (std::size_t i = 0; i < lexeme.size(); ++i)
        line += (i ? " " : "") + std::string(lexeme[i].word) + ":" + partOf(lexicon, lexeme[i].tag);
    return line;
}

// Each lexeme once, although each of its forms is a key (and стали two keys
// of one lexeme), in the byte order of the lemmas; the stem-less paradigms
// and the prefix "по" spelled out.
TEST_F(LexiconTest, GivesEveryLexemeOnceWithItsFormsInParadigmOrder) {
    const auto lexicon = open();
    std::vector<std::string> listing;
    lexicon.forEachLexeme([&](const Lexeme& lexeme) { listing.push_back(formsOf(lexicon, lexeme)); });
    EXPECT_EQ(listing, (std::vector<std::string>{
                           "ёж:NOUN ежа:NOUN",
                           "даль:NOUN дали:NOUN дали:NOUN",
                           "сталь:NOUN стали:NOUN стали:NOUN",
                           "стать:INFN стали:VERB ставший:PRTF",
                           "хороший:ADJF лучше:COMP получше:COMP",
                       }));
}

TEST_F(LexiconTest, ParsesAWordIntoEveryLexemeAndFormItIs) {
    struct Case {
        std::string word;
        std::vector<std::string> readings;  // "form -> lemma LEMMA-POS: form's tag", sorted
    };
    const Case cases[] = {
        {"стали",
         {"стали -> сталь NOUN: NOUN,inan,femn plur,nomn", "стали -> сталь NOUN: NOUN,inan,femn sing,gent",
          "стали -> стать INFN: VERB,perf,intr plur,past,indc"}},
        {"ставший", {"ставший -> стать INFN: PRTF,perf,intr,past,actv masc,sing,nomn"}},
        {"получше", {"получше -> хороший ADJF: COMP,Qual Cmp2"}},
        {"еж", {"ёж -> ёж NOUN: NOUN,anim,masc sing,nomn"}},  // е read also as ё
        {"ЕЖА", {"ежа -> ёж NOUN: NOUN,anim,masc sing,gent"}},
        {"ёжа", {}},   // ё is not read as е
        {"стал", {}},  // a stem, not a word
        {"кот", {}},
        {"steel", {}},
        {"鋼", {}},  // no Windows-1251 letters
        {"", {}},
    };
    const auto lexicon = open();
    for (const Case& c : cases) {
        std::vector<std::string> readings;
        for (const WordParse& p : lexicon.parse(c.word))
            readings.push_back(p.word + " -> " + p.lemma + " " + partOf(lexicon, p.lemmaTag) + ": " +
                               lexicon.tag(p.tag).text());
        std::sort(readings.begin(), readings.end());
        EXPECT_EQ(readings, c.readings) << c.word;
    }
}

// A participle: its own part of speech and grammemes, the verb's lemma and
// lexeme; a case two levels below its category (voct under nomn under CAse).
TEST_F(LexiconTest, ReadingsCarryTheirGrammemesAndLexeme) {
    const auto lexicon = open();
    const Grammemes& grammemes = lexicon.grammemes();
    const auto members = [&](const char* name) { return grammemes.members(grammemes.find(name).value()); };
    const auto parses = lexicon.parse("ставший");
    ASSERT_EQ(parses.size(), 1u);
    const Tag& form = lexicon.tag(parses[0].tag);
    EXPECT_EQ(form.partOfSpeech(), PartOfSpeech::Prtf);
    EXPECT_EQ(form.valueIn(members("CAse")), grammemes.find("nomn"));
    EXPECT_EQ(form.valueIn(members("NMbr")), grammemes.find("sing"));
    EXPECT_EQ(form.valueIn(members("TEns")), grammemes.find("past"));
    EXPECT_TRUE(form.has(grammemes.find("masc").value()));
    EXPECT_EQ(lexicon.tag(parses[0].lemmaTag).partOfSpeech(), PartOfSpeech::Infn);
    EXPECT_EQ(lexicon.tag(parses[0].lemmaTag).valueIn(members("CAse")), std::nullopt);
    EXPECT_TRUE(members("CAse").test(grammemes.find("voct").value()));
    EXPECT_EQ(formsOf(lexicon, lexicon.lexemeOf(parses[0])), "стать:INFN стали:VERB ставший:PRTF");
}

}  // namespace
