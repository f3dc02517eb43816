// The corpus's P(tag | word) of the installed lexicon (skipped without it).

#include "import/lexicon/tagprobabilities.h"

#include <gtest/gtest.h>

#include "import/lexicon/lexiconlocation.h"

namespace {

using namespace slovar::lexicon;

// стали is far likelier the past of стать than a form of сталь; a word the
// corpus has no estimate for keeps the lexicon's first reading.
TEST(TagProbabilities, PutTheCorpussLikeliestReadingFirst) {
    const auto folder = findLexiconFolder();
    if (!folder)
        GTEST_SKIP() << "no lexicon installed";
    const OpenCorporaLexicon lexicon = OpenCorporaLexicon::open(*folder);
    const TagProbabilities probabilities(*folder);

    const std::vector<WordParse> stali = lexicon.parse("стали");
    const WordParse* likeliest = probabilities.likeliest(stali, lexicon);
    ASSERT_NE(likeliest, nullptr);
    EXPECT_EQ(likeliest->lemma, "стать");
    EXPECT_GT(probabilities.of("стали", lexicon.tag(likeliest->tag).text()), 0.9);

    const std::vector<WordParse> koshkami = lexicon.parse("кошками");
    ASSERT_FALSE(koshkami.empty());
    EXPECT_EQ(probabilities.of("кошками", lexicon.tag(koshkami.front().tag).text()), 0);
    EXPECT_EQ(probabilities.likeliest(koshkami, lexicon), &koshkami.front());
    EXPECT_EQ(probabilities.likeliest({}, lexicon), nullptr);
}

}  // namespace
