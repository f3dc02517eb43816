// The demo built from the installed lexicon (skipped without it): which
// lexemes qualify, a headword list of lemmas only, and the lemma and paradigm
// of irregular, suppletive, comparative and short forms. The builder runs
// once, on a handful of words, through the whole lexicon as the build does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "import/lexicon/lexiconlocation.h"
#include "pages/pageload.h"
#include "session/session.h"
#include "tests/common/cp1251text.h"
#include "tests/common/folderfiles.h"
#include "tests/common/tempdir.h"
#include "tools/demodict/demodictionary.h"
#include "tools/demodict/lexiconselection.h"

namespace slovar::demodict {
namespace {

namespace fs = std::filesystem;
using test::cp;
using test::utf8;

// What the demo's description promises, and inflected forms that must not be
// headwords.
const std::vector<std::string> kLemmas = {
    "любовь",  "время",  "идти",    "путь",  "мать",    "имя",     "дочь",     "ложь",      "прийти",
    "выйти",   "смочь",  "небо",    "лёд",   "церковь", "и",       "в",        "не",        "он",
    "я",       "этот",   "который", "здесь", "всегда",  "хорошо",  "знакомый", "настоящий", "следующий",
    "будущий", "бывший", "три",     "печь",  "человек", "хороший", "лететь",   "лечить",    "ребёнок",
    "лес",     "один",   "первый",  "рад",   "кофе"};
const std::vector<std::string> kInflected = {"будь", "скажи", "мог",   "беги",         "ела",     "жёны",
                                             "львы", "мной",  "своей", "безработицей", "больнее", "люди"};

class LexiconDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto lexicon = lexicon::findLexiconFolder();
        if (!lexicon || !fs::exists(SLOVAR_TEST_HUNSPELL_DIC))
            return;
        scratch_ = std::make_unique<TempDir>();
        BuildOptions options;
        options.dicPath = SLOVAR_TEST_HUNSPELL_DIC;
        options.lexiconPath = lexicon->string();
        options.outDir = scratch_->path() + "out";
        options.onlyWords = kLemmas;
        options.onlyWords.insert(options.onlyWords.end(), kInflected.begin(), kInflected.end());
        report_ = std::make_unique<BuildReport>(buildDemoDictionary(options));
        session_ = std::make_unique<Session>([](const std::string&) { return std::vector<std::string>{}; },
                                             [](const std::string& a, const std::string& b) { return a.compare(b); });
        session_->load(options.outDir + "/");
    }
    static void TearDownTestSuite() {
        session_.reset();
        report_.reset();
        scratch_.reset();
    }
    void SetUp() override {
        if (!report_)
            GTEST_SKIP() << "the lexicon or the hunspell word list is not installed";
    }

    static std::string out() { return scratch_->path() + "out/"; }
    static std::vector<std::string> headwords() {
        std::vector<std::string> words;
        for (const std::string& line : test::indexLines(out() + "text/text.cd"))
            words.push_back(utf8(line));
        return words;
    }
    // The article of a headword: its page's plain text from the headword to
    // the next line in capitals, UTF-8, lines joined by '\n'.
    static std::string articleOf(const std::string& headword) {
        const SearchResult found = session_->findHeadwords(cp(headword), false);
        if (found.hits.empty())
            return {};
        const std::string page(session_->pageNumber(found.hits.front()));
        const std::string text = test::utf8(loadPageFile(out() + "data/", page + ".rtf").plainText());
        std::string article;
        bool inside = false;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find("\r\n", at), text.size());
            const std::string line = text.substr(at, end - at);
            at = end + 2;
            if (inside && !line.empty() && line == utf8(cp1251::upperCase(cp(line))))
                break;
            inside = inside || line == headword;
            if (inside)
                article += line + '\n';
        }
        return article;
    }
    static std::set<std::string> lemmasOf(const std::string& form) {
        std::set<std::string> lemmas;
        const SearchResult found = session_->findLemmas(cp(form));
        for (const Hit& hit : found.hits)
            lemmas.insert(utf8(session_->displayText(hit, found)));
        return lemmas;
    }

    static std::unique_ptr<TempDir> scratch_;
    static std::unique_ptr<BuildReport> report_;
    static std::unique_ptr<Session> session_;
};

std::unique_ptr<TempDir> LexiconDemo::scratch_;
std::unique_ptr<BuildReport> LexiconDemo::report_;
std::unique_ptr<Session> LexiconDemo::session_;

TEST_F(LexiconDemo, HeadwordsAreLemmasAndNoInflectedForms) {
    EXPECT_TRUE(report_->fromLexicon);
    std::vector<std::string> expected;
    for (const std::string& lemma : kLemmas)
        expected.push_back(utf8(cp1251::upperCase(cp(lemma))));
    std::vector<std::string> found = headwords();
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    // The whole lexicon was weighed: about 87,700 lemmas qualify.
    EXPECT_GT(report_->lexemeSelection.lemmas + report_->lexemeSelection.sampledOut, 85000u);
}

// Homonyms of two parts of speech are two articles of one entry, each with
// its own forms; ТРИ is the numeral, not a form of тереть.
TEST_F(LexiconDemo, ArticlesGiveThePartOfSpeechAndTheParadigm) {
    const std::string pech = articleOf("ПЕЧЬ");
    EXPECT_NE(pech.find("ПЕЧЬ\n1. существительное, женский род, неодушевлённое\n"
                        "ед. ч.: им. печь; род. печи; дат. печи; вин. печь; твор. печью; предл. печи\n"),
              std::string::npos)
        << pech;
    EXPECT_NE(pech.find("2. глагол, несовершенный вид, переходный\nинфинитив: печь\n"
                        "настоящее время, ед. ч.: 1 л. пеку; 2 л. печёшь; 3 л. печёт\n"),
              std::string::npos)
        << pech;
    EXPECT_EQ(articleOf("ТРИ").rfind("ТРИ\nчислительное\nим. три; род. трёх;", 0), 0u) << articleOf("ТРИ");
    EXPECT_EQ(articleOf("КОФЕ"), "КОФЕ\nсуществительное, мужской род, неодушевлённое, несклоняемое\n");
    EXPECT_EQ(articleOf("ПЕРВЫЙ").rfind("ПЕРВЫЙ\nпорядковое числительное\nм. р.: им. первый; род. первого;", 0), 0u)
        << articleOf("ПЕРВЫЙ");
}

// A form finds its lemma through the forms file, and stands in the lemma's
// paradigm under its grammar label.
TEST_F(LexiconDemo, IrregularFormsFindTheirLemmaAndStandInItsParadigm) {
    struct Case {
        const char* form;
        std::set<std::string> lemmas;
        const char* headword;
        const char* inParadigm;
    };
    const Case cases[] = {
        {"людей", {"ЧЕЛОВЕК"}, "ЧЕЛОВЕК", "мн. ч.: им. люди; род. людей, человек;"},
        {"детей", {"РЕБЁНОК"}, "РЕБЁНОК", "мн. ч.: им. дети; род. детей;"},
        {"шёл", {"ИДТИ"}, "ИДТИ", "прошедшее время: м. р. шёл; ж. р. шла;"},
        {"шел", {"ИДТИ"}, "ИДТИ", "прошедшее время: м. р. шёл;"},
        {"лучше", {"ХОРОШИЙ"}, "ХОРОШИЙ", "сравнительная степень: лучше, получше\n"},
        {"хорош", {"ХОРОШИЙ"}, "ХОРОШИЙ", "краткая форма: м. р. хорош; ж. р. хороша; ср. р. хорошо; мн. ч. хороши\n"},
        {"лечу", {"ЛЕТЕТЬ", "ЛЕЧИТЬ"}, "ЛЕТЕТЬ", "настоящее время, ед. ч.: 1 л. лечу;"},
        {"мной", {"Я"}, "Я", "твор. мной, мною;"},
        {"пеку", {"ПЕЧЬ"}, "ПЕЧЬ", "1 л. пеку;"},
        {"печью", {"ПЕЧЬ"}, "ПЕЧЬ", "твор. печью;"},
        {"первого", {"ПЕРВЫЙ"}, "ПЕРВЫЙ", "род. первого;"},
        {"лесу", {"ЛЕС"}, "ЛЕС", "местн. лесу\n"},
        {"рада", {"РАД"}, "РАД", "краткая форма: м. р. рад; ж. р. рада;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lemmasOf(c.form), c.lemmas) << c.form;
        EXPECT_NE(articleOf(c.headword).find(c.inParadigm), std::string::npos)
            << c.form << ": " << articleOf(c.headword);
    }
    // Ordinals in figures (1-й, 1-го) are no forms: the forms file would hold Й, ГО.
    EXPECT_EQ(lemmasOf("го"), std::set<std::string>());
}

// The rule, on a word list and a thesaurus of a few words: what they list,
// what is made from that by a rule or reads as its form, ordinals, and what
// is left out.
TEST(LexiconSelection, QualifyingLexemesAreListedOrMadeFromListedWords) {
    const auto folder = lexicon::findLexiconFolder();
    if (!folder)
        GTEST_SKIP() << "no lexicon installed";
    const auto lexicon = lexicon::OpenCorporaLexicon::open(*folder);
    const WordListWords wordList =
        WordListWords::fromDic("6\nкот/N\nдурманить/L\nсущественный/A\nМосква/I\nночь/V\nстоловый/A\n");
    import::Source thesaurusCards;
    thesaurusCards.cards.push_back({{{"собака", ""}}, {{0, {{"(синоним)|пёс", {}}}}}, 1});
    const Thesaurus thesaurus = Thesaurus::fromSource(thesaurusCards);
    SelectionLimits limits;
    limits.onlyWords = {"кот",    "дурманить", "дурманиться", "существенный", "существенно", "существенность",
                        "собака", "пёс",       "и",           "москва",       "иловатость",  "котик",
                        "ночь",   "ночью",     "столовый",    "столовая",     "первый"};
    const LexemeSelection s = selectLexemes(lexicon, wordList, thesaurus, limits);
    std::set<std::string> kept;
    for (const SelectedLexeme& lexeme : s.lexemes)
        kept.insert(lexeme.lemma);
    EXPECT_EQ(kept,
              (std::set<std::string>{"кот", "дурманить", "дурманиться", "существенный", "существенно", "существенность",
                                     "собака", "пёс", "и", "ночь", "ночью", "столовый", "столовая", "первый"}));
    EXPECT_GT(s.marked, 30000u);  // names (Москва), abbreviations, slang ...
    EXPECT_GT(s.rare, 100000u);   // with so short a list nearly everything
}

}  // namespace
}  // namespace slovar::demodict
