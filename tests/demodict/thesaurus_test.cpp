/*
 * Builds a thesaurus from import cards held in memory and looks words up in it. The cards are
 * written in UTF-8 but lookups and results are in Windows-1251, so expected words go through cp.
 * The cases cover grouping by relation, repeated words, and words or entries left out.
 */
#include "tools/demodict/thesaurus.h"

#include <gtest/gtest.h>

#include "tests/common/cp1251text.h"

namespace slovar::demodict {
namespace {

using test::cp;

import::BodyLine line(std::initializer_list<import::Run> runs){return import::BodyLine{0, runs};
}  // namespace

import::Run italic(std::string text){import::Run run{std::move(text), {}};
run.style.italic = true;
return run;
}  // namespace slovar::demodict

// The meaning lines as a reader may give them: the relation in parentheses
// inside the text, or as an italic run of its own.
TEST(Thesaurus, GroupsRelationsFromEitherShapeOfMeaningLine) {
    import::Source source;
    // The third line repeats ель, already a synonym, and ёлка, the headword itself, so it adds
    // only сосна. The ель after хвоя stays, because repeats are dropped within one relation and
    // not across relations.
    source.cards.push_back(
        {{{"ёлка", ""}},
         {line({{"(синоним)|ель|пихта", {}}}), line({italic("(сходный термин)"), {" хвоя, ель", {}}}),
          line({{"(синоним)|ель|сосна|ёлка", {}}})},
         1});
    const Thesaurus thesaurus = Thesaurus::fromSource(source);

    for (const char* spelling : {"ёлка", "елка"}) {  // Е and Ё find each other
        const std::vector<Relation>* relations = thesaurus.find(cp(spelling));
        ASSERT_NE(relations, nullptr) << spelling;
        ASSERT_EQ(relations->size(), 2u);
        EXPECT_EQ((*relations)[0].label, cp("синонимы"));
        EXPECT_EQ((*relations)[0].words, (std::vector<std::string>{cp("ель"), cp("пихта"), cp("сосна")}));
        EXPECT_EQ((*relations)[1].label, cp("сходные слова"));
        EXPECT_EQ((*relations)[1].words, (std::vector<std::string>{cp("хвоя"), cp("ель")}));
    }
    // A related word gets no entry of its own: сосна is found only under ёлка.
    EXPECT_EQ(thesaurus.find(cp("сосна")), nullptr);
}

TEST(Thesaurus, DropsWordsTheCodePageCannotHoldAndEmptyEntries) {
    import::Source source;
    source.cards.push_back({{{"мир", ""}}, {line({{"(антоним)|война|戦争", {}}})}, 1});
    source.cards.push_back({{{"пусто", ""}}, {line({{"(синоним)|", {}}})}, 3});
    const Thesaurus thesaurus = Thesaurus::fromSource(source);
    ASSERT_NE(thesaurus.find(cp("мир")), nullptr);
    EXPECT_EQ(thesaurus.find(cp("мир"))->front().words, std::vector<std::string>{cp("война")});
    EXPECT_EQ(thesaurus.find(cp("пусто")), nullptr);
    // Only мир counts, since пусто names a relation without any words.
    EXPECT_EQ(thesaurus.size(), 1u);
}

}  // namespace
}  // namespace slovar::demodict
