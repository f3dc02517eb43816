#include "tools/demodict/lemmaselection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "tools/demodict/partofspeech.h"
#include "tests/common/cp1251text.h"

namespace slovar::demodict {
namespace {

using test::cp;
using test::utf8;

std::vector<std::string> words(const LemmaSelection& selection) {
    std::vector<std::string> out;
    for (const Lemma& lemma : selection.lemmas)
        out.push_back(utf8(lemma.word));
    return out;
}

TEST(LemmaSelection, KeepsFlaggedCommonLemmasAndCountsWhatItLeavesOut) {
    const LemmaSelection s = selectLemmas(
        "15\n"
        "жаба/H\n"
        "Москва/H\n"  // proper name
        "МВД\n"       // abbreviation
        "т.е.\n"
        "стол/K\n"
        "столу\n"    // a bare form, no flags
        "әлем/K\n"   // a letter Windows-1251 cannot hold
        "ыкать/L\n"  // no alphabet button for Ы
        "ёж/K\n"
        "я/K\n"  // too short
        "кто-нибудь/K\n"
        "-то/K\n"      // a hyphen only inside a word
        "стол/O\n"     // listed twice: one lemma, both flags
        "бегущий/A\n"  // participle
        "ехать/L\n",
        100);
    EXPECT_EQ(words(s), (std::vector<std::string>{"ехать", "ёж", "жаба", "кто-нибудь", "стол"}));
    EXPECT_EQ(s.lemmas.back().flags, "KO");
    EXPECT_EQ(s.linesRead, 15u);
    EXPECT_EQ(s.notInCodePage, 1u);
    EXPECT_EQ(s.namesAndAbbreviations, 3u);
    EXPECT_EQ(s.withoutFlags, 1u);
    EXPECT_EQ(s.otherShapes, 2u);
    EXPECT_EQ(s.withoutAlphabetButton, 1u);
    EXPECT_EQ(s.duplicatesMerged, 1u);
    EXPECT_EQ(s.participles, 1u);
    EXPECT_EQ(s.sampledOut, 0u);
}

TEST(LemmaSelection, KeepsTheYoSpellingOfAWordListedWithBoth) {
    const LemmaSelection s = selectLemmas("3\nчертенок/G\nчертёнок/O\nелка/H\n", 100);
    EXPECT_EQ(words(s), (std::vector<std::string>{"елка", "чертёнок"}));
    EXPECT_EQ(s.lemmas.back().flags, "GO");
    EXPECT_EQ(s.yoVariantsMerged, 1u);
}

TEST(LemmaSelection, KeepsBareNounsWhoseStemChangesWithTheirFormsInPlaceOfTheirPlural) {
    const LemmaSelection s = selectLemmas(
        "0\n"
        "рот\nрта\nрту\nртом\nрте\nртов\nрты/O\n"  // a fleeting vowel
        "ёж\nеж\nежа\nежу\nежом\nежи/O\n"          // Ё as Е, also listed with Е
        "огонь\nогня\nогню\nогнём\nогни/O\n"       // a soft stem
        "пёс\nпес\nпос\nпса\nпсу\nпсом\nпсы/O\n"   // three bare words decline alike: Ё wins
        "вдвойне\nкрот\nкрота\nкроту\nкротом\n"    // no plural of class O: left out
        "ножницы/O\n");                            // a plural without a singular stays
    EXPECT_EQ(words(s), (std::vector<std::string>{"ёж", "ножницы", "огонь", "пёс", "рот"}));
    const Lemma& rot = s.lemmas.back();
    EXPECT_EQ(rot.flags, "");
    EXPECT_EQ(rot.plural, cp("рты"));
    EXPECT_EQ(rot.pluralFlags, "O");
    std::vector<std::string> forms;
    for (const std::string& form : rot.listedForms)
        forms.push_back(utf8(form));
    EXPECT_EQ(forms, (std::vector<std::string>{"рта", "рту", "ртом", "рте", "ртов"}));
    EXPECT_EQ(utf8(s.lemmas[2].listedForms.at(2)), "огнём");
    EXPECT_EQ(s.stemChangingNouns, 4u);
    EXPECT_EQ(s.withoutFlags, 26u - 4u);
    EXPECT_EQ(partOfSpeech(rot.word, rot.flags), PartOfSpeech::Noun);
}

TEST(LemmaSelection, SamplesEvenlyInAlphabeticalOrder) {
    // Ten lemmas listed out of order; four are taken: numbers 0, 2, 5, 7.
    const LemmaSelection s =
        selectLemmas("10\nкот/K\nбак/K\nдом/K\nвал/K\nаист/K\nёж/K\nгол/K\nжук/K\nзуб/K\nель/K\n", 4);
    EXPECT_EQ(words(s), (std::vector<std::string>{"аист", "вал", "ель", "жук"}));
    EXPECT_EQ(s.candidates, 10u);
    EXPECT_EQ(s.sampledOut, 6u);
}

TEST(LemmaSelection, KeepsPreferredLemmasFirstAndSamplesTheRest) {
    constexpr std::string_view kDic = "10\nкот/K\nбак/K\nдом/K\nвал/K\nаист/K\nёж/K\nгол/K\nжук/K\nзуб/K\nель/K\n";
    const auto preferred = [](std::initializer_list<const char*> list) {
        std::vector<std::string> words;
        for (const char* w : list)
            words.push_back(cp(w));
        return [words](std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); };
    };
    // кот and бак kept; two of the eight others, numbers 0 and 4: аист, ель.
    EXPECT_EQ(words(selectLemmas(kDic, 4, preferred({"кот", "бак"}))),
              (std::vector<std::string>{"аист", "бак", "ель", "кот"}));
    // More preferred than room: they alone are sampled evenly.
    EXPECT_EQ(words(selectLemmas(kDic, 2, preferred({"кот", "бак", "дом", "зуб"}))),
              (std::vector<std::string>{"бак", "зуб"}));
}

TEST(PartOfSpeech, FromEndingAndAffixClasses) {
    struct Case {
        const char* word;
        const char* flags;
        PartOfSpeech part;
    };
    const Case cases[] = {
        {"читать", "LMP", PartOfSpeech::Verb},
        {"чесаться", "Y", PartOfSpeech::Verb},
        {"нести", "B", PartOfSpeech::Verb},
        {"беречь", "M", PartOfSpeech::Verb},
        {"часть", "N", PartOfSpeech::Noun},  // -ть without a conjugation class
        {"честный", "AES", PartOfSpeech::Adjective},
        {"синий", "A", PartOfSpeech::Adjective},
        {"бегущий", "A", PartOfSpeech::Participle},
        {"чувствуемый", "A", PartOfSpeech::Participle},
        {"мывшийся", "A", PartOfSpeech::Participle},
        {"лесничий", "K", PartOfSpeech::Noun},  // -ий without the adjective class
        {"абажур", "K", PartOfSpeech::Noun},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(partOfSpeech(cp(c.word), c.flags), c.part) << c.word;
    }
}

}  // namespace
}  // namespace slovar::demodict
