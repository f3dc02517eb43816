// How well the full-text search knows a word's forms, and how well the clue
// search ranks its answer:
//
// - forms: words of random articles put in another form of the same lemma
//   (from the word forms file), each looked for in its article's volume;
//   the share of searches that find the article, with the lemma terms and
//   with the stems alone.
// - clues: clues made from the Russian thesaurus (mythes-ru): a word W of n
//   letters with a synonym S gives the pattern of n '+' and the clue S,
//   answer W; how often the clue search lists W first, against where the
//   alphabetical order of the same hits puts it, and the same for the
//   search as it was (stems only, the clue's own words among the hits).
//
//   fulltext_forms_report [--dir FOLDER] [--articles N] [--clues N]
//
// FOLDER: a dictionary with its full-text index and forms files (by default
// the demo dictionary of this build). SLOVAR_REPORT_MISSES=1 lists the
// searches that miss. Not a test: run by hand.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/utf.h"
#include "base/russianletters.h"
#include "forms/volumeforms.h"
#include "fulltext/articlestore.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexlocation.h"
#include "fulltext/lemmaterms.h"
#include "fulltext/wordsplitter.h"
#include "session/searchstrategy.h"
#include "session/session.h"

namespace fs = std::filesystem;
using namespace slovar;

namespace {

constexpr const char* kThesaurus = "/usr/share/mythes/th_ru_RU_v2.dat";
constexpr unsigned kSeed = 20240611;

std::vector<std::string> listPages(const std::string& dataDir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& page : fs::directory_iterator(dataDir, error))
        names.push_back(page.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each volume's searcher, its texts, and every (crossword form -> forms) of
// the word forms files.
struct Dictionary {
    Session session{listPages, [](const std::string& a, const std::string& b) { return a.compare(b); }};
    std::vector<fulltext::FullTextSearcher> searchers;
    std::vector<fulltext::ArticleStore> texts;
    std::map<std::string, std::set<std::string>> formsOfLemma;  // Windows-1251 crossword forms
    std::unique_ptr<fulltext::LemmaTerms> lemmas;

    explicit Dictionary(const std::string& folder) {
        session.load(folder);
        const Library& library = session.library();
        std::vector<const forms::VolumeForms*> forms;
        for (std::size_t v = 0; v < library.size(); ++v) {
            const fulltext::IndexLocation location = fulltext::locateIndex(library[v].folder);
            if (location.needsBuild)
                throw std::runtime_error(library[v].folder + " has no full-text index");
            searchers.push_back(fulltext::FullTextSearcher::open(location.path));
            texts.emplace_back(location.path);
            forms.push_back(&library[v].forms());
            gatherForms(library[v]);
        }
        lemmas = std::make_unique<fulltext::LemmaTerms>(std::move(forms));
    }

    void gatherForms(const Volume& volume) {
        constexpr std::size_t kLongestForm = 40;
        for (std::size_t n = 1; n <= kLongestForm; ++n)
            volume.forms().matchingForms(std::string(n, '+'), [&](std::uint32_t entry, std::string_view form) {
                if (entry < volume.index.entryCount())
                    formsOfLemma[russian::crosswordForm(volume.index.text(entry, Column::CrossForm))].insert(
                        std::string(form));
            });
    }
};

// --- forms ---

struct Tally {
    std::size_t searches = 0;
    std::size_t found = 0;
    std::size_t foundByStems = 0;

    void add(bool withLemmas, bool byStems) {
        ++searches;
        found += withLemmas;
        foundByStems += byStems;
    }
    void print(const char* what) const {
        if (searches == 0)
            return;
        std::printf("  %-46s %6zu: %5.1f %% found (stems only %5.1f %%)\n", what, searches, 100.0 * found / searches,
                    100.0 * foundByStems / searches);
    }
};

struct FormsTallies {
    Tally all;
    Tally ofHeading;    // a form of the article's own headword
    Tally others;       // a word the article mentions
    Tally thirdPlural;  // a verb's third person plural
};

bool endsWithAny(std::string_view word, std::initializer_list<const char*> endings) {
    for (const char* ending : endings) {
        const std::string cp = cp1251::fromUtf8(ending).value_or("");
        if (word.size() > cp.size() && word.ends_with(cp))
            return true;
    }
    return false;
}

// A verb's third person plural, told by its lemma's and its own ending.
bool thirdPersonPlural(std::string_view lemma, std::string_view form) {
    return endsWithAny(lemma, {"ТЬ", "ТИ", "ЧЬ", "ТЬСЯ", "ТИСЬ", "ЧЬСЯ"}) &&
           endsWithAny(form, {"ЮТ", "УТ", "АТ", "ЯТ", "ЮТСЯ", "УТСЯ", "АТСЯ", "ЯТСЯ"});
}

bool finds(fulltext::FullTextSearcher& searcher, const std::string& query, std::uint32_t entry) {
    return !searcher.search(query, 1, [entry](std::uint32_t e) { return e == entry; }).empty();
}

// Another form of one of word's lemmas (crossword form), none when it has none.
std::optional<std::pair<std::string, std::string>> otherForm(Dictionary& d, const std::string& word,
                                                             std::mt19937& random) {
    const std::vector<std::string> lemmas = d.lemmas->of(word);
    if (lemmas.empty())
        return std::nullopt;
    const std::string lemma = lemmas[random() % lemmas.size()].substr(1);
    const std::string itself = russian::crosswordForm(cp1251::fromUtf8(word).value_or(""));
    std::vector<std::string> others;
    for (const std::string& form : d.formsOfLemma[lemma])
        if (form != itself)
            others.push_back(form);
    if (others.empty())
        return std::nullopt;
    return std::make_pair(lemma, others[random() % others.size()]);
}

// One article: a word of it that the forms know, put in another form of one
// of its lemmas and looked for. False when the article has no such word.
bool trySample(Dictionary& d, std::size_t v, std::uint32_t entry, std::mt19937& random, FormsTallies& tallies) {
    const std::u16string text = d.texts[v].text(entry);
    std::vector<std::string> words;
    fulltext::forEachWord(text, [&](const fulltext::Word& w) { words.emplace_back(w.folded); });
    if (words.empty())
        return false;
    const std::vector<std::string> own = d.lemmas->of(words.front());  // the heading's first word
    std::shuffle(words.begin(), words.end(), random);
    for (const std::string& word : words) {
        const auto other = otherForm(d, word, random);
        if (!other)
            continue;
        const auto& [lemma, form] = *other;
        const std::string query = cp1251::toUtf8(form);
        d.searchers[v].setLemmaTerms(d.lemmas.get());
        const bool found = finds(d.searchers[v], query, entry);
        d.searchers[v].setLemmaTerms(nullptr);
        const bool byStems = finds(d.searchers[v], query, entry);
        const bool ofHeading =
            std::any_of(own.begin(), own.end(), [&](const std::string& term) { return term.substr(1) == lemma; });
        tallies.all.add(found, byStems);
        (ofHeading ? tallies.ofHeading : tallies.others).add(found, byStems);
        if (thirdPersonPlural(lemma, form))
            tallies.thirdPlural.add(found, byStems);
        if (!found && std::getenv("SLOVAR_REPORT_MISSES"))
            std::printf("    miss: %s in %s (lemma %s)\n", query.c_str(), utf::toUtf8(text.substr(0, 40)).c_str(),
                        cp1251::toUtf8(lemma).c_str());
        return true;
    }
    return false;
}

void reportForms(Dictionary& d, std::size_t articles) {
    std::mt19937 random(kSeed);
    const Library& library = d.session.library();
    std::uint32_t total = 0;
    for (std::size_t v = 0; v < library.size(); ++v)
        total += library[v].index.entryCount();
    FormsTallies tallies;
    for (std::size_t tries = 0; tallies.all.searches < articles && tries < articles * 10; ++tries) {
        std::uint32_t pick = static_cast<std::uint32_t>(random() % total);
        std::size_t v = 0;
        while (pick >= library[v].index.entryCount())
            pick -= library[v].index.entryCount(), ++v;
        trySample(d, v, pick, random, tallies);
    }
    std::printf("A word of an article in another form of its lemma finds the article:\n");
    tallies.all.print("every word");
    tallies.ofHeading.print("a form of the article's own headword");
    tallies.others.print("another word of the article");
    tallies.thirdPlural.print("a verb's third person plural (by its ending)");
}

// --- clues ---

struct Clue {
    std::string answer;  // Windows-1251 crossword form
    std::string clue;    // UTF-8
};

// Every (word, synonym) of the thesaurus, both single words, the word a
// headword of the dictionary.
std::vector<Clue> thesaurusClues(const Dictionary& d) {
    std::set<std::string> headwords;
    const Library& library = d.session.library();
    for (std::size_t v = 0; v < library.size(); ++v)
        for (std::uint32_t e = 0; e < library[v].index.entryCount(); ++e)
            headwords.insert(russian::crosswordForm(library[v].index.text(e, Column::CrossForm)));
    std::ifstream in(kThesaurus);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + kThesaurus + " (mythes-ru)");
    auto isWord = [](const std::string& w) { return !w.empty() && w.find_first_of(" -.") == std::string::npos; };
    std::vector<Clue> clues;
    std::string line;
    std::getline(in, line);  // the encoding
    std::string word;
    while (std::getline(in, line)) {
        if (line.starts_with("(синоним)|")) {
            const std::optional<std::string> cp = cp1251::fromUtf8(word);
            if (!cp || !isWord(word) || headwords.count(russian::crosswordForm(*cp)) == 0)
                continue;
            std::size_t at = line.find('|');
            while (at != std::string::npos) {
                const std::size_t end = line.find('|', at + 1);
                const std::string synonym = line.substr(at + 1, end == std::string::npos ? end : end - at - 1);
                if (isWord(synonym) && cp1251::fromUtf8(synonym))
                    clues.push_back({russian::crosswordForm(*cp), synonym});
                at = end;
            }
        } else if (!line.starts_with("(")) {
            word = line.substr(0, line.find('|'));
        }
    }
    return clues;
}

struct Ranking {
    std::size_t clues = 0;
    std::size_t found = 0;        // the answer among the hits
    std::size_t first = 0;        // listed first
    std::size_t firstSorted = 0;  // first in alphabetical order of the same hits
    double rankSum = 0;           // of the answer, when found
    double sortedRankSum = 0;

    // hits: crossword forms, best first.
    void add(const std::vector<std::string>& hits, const std::string& answer) {
        ++clues;
        const auto at = std::find(hits.begin(), hits.end(), answer);
        if (at == hits.end())
            return;
        std::vector<std::string> sorted = hits;
        std::sort(sorted.begin(), sorted.end());
        const auto sortedAt = std::find(sorted.begin(), sorted.end(), answer);
        ++found;
        first += at == hits.begin();
        firstSorted += sortedAt == sorted.begin();
        rankSum += static_cast<double>(at - hits.begin() + 1);
        sortedRankSum += static_cast<double>(sortedAt - sorted.begin() + 1);
    }
    void print(const char* what) const {
        std::printf(
            "  %-40s %zu clues, answer found %zu: first %5.1f %% (alphabetical %5.1f %%), mean place %.2f "
            "(alphabetical %.2f)\n",
            what, clues, found, 100.0 * first / clues, 100.0 * firstSorted / clues, found ? rankSum / found : 0.0,
            found ? sortedRankSum / found : 0.0);
    }
};

// The clue search as it was: stems only, every entry that fits the pattern
// a hit, the volumes' hits merged by relevance.
std::vector<std::string> searchAsBefore(Dictionary& d, const std::string& clue, const std::string& pattern) {
    const Library& library = d.session.library();
    std::vector<std::pair<double, std::string>> hits;
    for (std::size_t v = 0; v < library.size(); ++v) {
        SearchResult fitting;
        CrosswordSearch().searchVolume(library[v], static_cast<std::uint32_t>(v), pattern, fitting);
        std::vector<bool> fits(library[v].index.entryCount(), false);
        for (const Hit& hit : fitting.hits)
            fits[hit.entry] = true;
        d.searchers[v].setLemmaTerms(nullptr);
        for (const auto& hit : d.searchers[v].search(clue, 1000, [&](std::uint32_t e) { return fits[e]; }))
            hits.emplace_back(hit.relevance, russian::crosswordForm(library[v].index.text(hit.entry, Column::CrossForm)));
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> forms;
    for (auto& hit : hits)
        forms.push_back(std::move(hit.second));
    return forms;
}

void reportClues(Dictionary& d, std::size_t count) {
    std::vector<Clue> clues = thesaurusClues(d);
    std::mt19937 random(kSeed);
    std::shuffle(clues.begin(), clues.end(), random);
    clues.resize(std::min(count, clues.size()));
    Ranking now;
    Ranking before;
    for (const Clue& clue : clues) {
        FullTextOptions options;
        options.limit = 1000;
        options.pattern = std::string(clue.answer.size(), '+');
        const SearchResult result = d.session.searchArticles(clue.clue, options);
        std::vector<std::string> hits;
        for (const Hit& hit : result.hits)
            hits.push_back(russian::crosswordForm(d.session.crossForm(hit, result)));
        now.add(hits, clue.answer);
        before.add(searchAsBefore(d, clue.clue, options.pattern), clue.answer);
        if (std::getenv("SLOVAR_REPORT_MISSES") && (hits.empty() || hits.front() != clue.answer))
            std::printf("    %s -> %s: first %s of %zu\n", clue.clue.c_str(), cp1251::toUtf8(clue.answer).c_str(),
                        hits.empty() ? "-" : cp1251::toUtf8(hits.front()).c_str(), hits.size());
    }
    std::printf("Clues from the thesaurus (pattern of the answer's length, a synonym as the clue):\n");
    now.print("the clue search");
    before.print("as before (stems, clue words kept)");
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = SLOVAR_BIN_FOLDER;
    std::size_t articles = 3000;
    std::size_t clues = 100;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--dir")
            folder = argv[i + 1];
        else if (option == "--articles")
            articles = std::stoul(argv[i + 1]);
        else if (option == "--clues")
            clues = std::stoul(argv[i + 1]);
    }
    if (folder.back() != '/')
        folder.push_back('/');
    try {
        Dictionary dictionary(folder);
        reportForms(dictionary, articles);
        reportClues(dictionary, clues);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fulltext_forms_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
