// How much of a running Russian text the dictionary's word forms cover:
// over the words as they occur, the share that finds a headword (what the
// viewer's form hits and `slovar-query lemma` give) and the share whose
// headwords include the word's standard lemma, with the lexicon's likeliest
// reading as the reference (tagprobabilities.h); then the words most often
// missed.
//
//   lemma_coverage_report [DICTIONARY [TEXTS]]
//
// DICTIONARY: a dictionary folder or volume set, by default the demo beside
// this program; TEXTS: a folder of UTF-8 texts, by default Debian's
// fortunes-ru (/usr/share/games/fortunes/ru; its .dat indexes and links are
// passed over), their signatures ("-- Евгений Кащеев") left out as no running
// text. A word is a run of Cyrillic letters, inner hyphens joining them
// (кто-то). An ordinal's reference is its own nominative (второго:
// второй), as the dictionary keeps it, not the cardinal the lexicon files it
// under (lexemewords.h). Not a test: run by hand.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/cp1251.h"
#include "base/utf.h"
#include "forms/crosswordform.h"
#include "import/lexicon/lexemewords.h"
#include "import/lexicon/lexiconlocation.h"
#include "import/lexicon/opencorporalexicon.h"
#include "import/lexicon/tagprobabilities.h"
#include "session/session.h"

namespace fs = std::filesystem;
using namespace slovar;

namespace {

constexpr std::size_t kMissesShown = 25;

bool isCyrillicLetter(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }

// Every word of a UTF-8 text, in Windows-1251 as written.
void forEachWord(std::string_view text, const std::function<void(const std::string& word)>& onWord) {
    std::string word;
    std::size_t pos = 0;
    const auto flush = [&] {
        while (!word.empty() && word.back() == '-')
            word.pop_back();
        if (!word.empty())
            onWord(word);
        word.clear();
    };
    while (pos < text.size()) {
        const char32_t c = utf::nextCodePoint(text, pos);
        if (isCyrillicLetter(c))
            word += static_cast<char>(*cp1251::fromUnicode(c));
        else if (c == '-' && !word.empty() && word.back() != '-')
            word += '-';
        else
            flush();
    }
    flush();
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fortune's signature ("\t\t-- Евгений Кащеев"), which is no running text.
bool isSignature(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line.substr(start).starts_with("--");
}

struct Words {
    std::map<std::string, std::size_t> counts;  // how often each word occurs in the running text
    std::size_t inSignatures = 0;               // words of the signatures, left out
};

Words wordsOf(const fs::path& folder) {
    Words words;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.is_symlink() || entry.path().extension() == ".dat")
            continue;
        std::istringstream text(readFile(entry.path()));
        for (std::string line; std::getline(text, line);) {
            const bool signature = isSignature(line);
            forEachWord(line, [&](const std::string& word) {
                if (signature)
                    ++words.inSignatures;
                else
                    ++words.counts[word];
            });
        }
    }
    return words;
}

struct Coverage {
    std::size_t words = 0;      // occurrences
    std::size_t known = 0;      // the lexicon reads them
    std::size_t found = 0;      // a headword found
    std::size_t withLemma = 0;  // the reference lemma among the headwords found
    // The words without a headword: those the lexicon does not know, those
    // it reads as a name or an abbreviation, and the common words left out.
    std::size_t missedUnknown = 0;
    std::size_t missedNames = 0;
    std::size_t missedCommon = 0;
    std::vector<std::pair<std::size_t, std::string>> notFound;    // count, word
    std::vector<std::pair<std::size_t, std::string>> otherLemma;  // count, "word (lemma)"
};

// The lemma the lexicon finds likeliest for a word (Windows-1251), in the
// crossword form the headwords are compared in; nullopt where it has none.
// A name's reading gives way to a common word's where the word has one
// (Любой, at the start of a sentence, is любой before the name Люба): the
// dictionary leaves names out by design.
class Reference {
public:
    explicit Reference(const fs::path& folder)
        : lexicon_(lexicon::OpenCorporaLexicon::open(folder)), probabilities_(folder), words_(lexicon_) {
        for (std::string_view name : {"Name", "Surn", "Patr", "Geox", "Orgn", "Trad", "Abbr", "Init"})
            if (const auto id = lexicon_.grammemes().find(name))
                names_.set(*id);
    }

    // The likeliest reading, a common word's where there is one.
    std::optional<lexicon::WordParse> readingOf(const std::string& word) const {
        std::vector<lexicon::WordParse> readings = lexicon_.parse(cp1251::toUtf8(word));
        std::vector<lexicon::WordParse> common = readings;
        std::erase_if(common, [&](const lexicon::WordParse& p) { return isName(p); });
        const lexicon::WordParse* best = probabilities_.likeliest(common.empty() ? readings : common, lexicon_);
        return best ? std::optional(*best) : std::nullopt;
    }
    bool isName(const lexicon::WordParse& reading) const {
        return (lexicon_.tag(reading.lemmaTag).grammemes() & names_).any();
    }
    // The lemma of the word the reading is a form of (первого: первый, not один).
    std::string lemmaOf(const lexicon::WordParse& reading) const {
        const lexicon::Lexeme lexeme = lexicon_.lexemeOf(reading);
        const std::string_view lemma = lexeme[words_.wordOf(lexeme, reading.form).lemma].word;
        return forms::crosswordForm(cp1251::fromUtf8(lemma).value_or(""));
    }

private:
    lexicon::OpenCorporaLexicon lexicon_;
    lexicon::TagProbabilities probabilities_;
    lexicon::LexemeWords words_;
    lexicon::GrammemeSet names_;
};

Coverage measure(const Session& session, const Reference& reference, const std::map<std::string, std::size_t>& counts) {
    Coverage c;
    for (const auto& [word, count] : counts) {
        c.words += count;
        const SearchResult found = session.findLemmas(word);
        const std::optional<lexicon::WordParse> reading = reference.readingOf(word);
        c.known += reading ? count : 0;
        if (found.hits.empty()) {
            c.notFound.emplace_back(count, cp1251::toUtf8(word));
            (!reading ? c.missedUnknown : reference.isName(*reading) ? c.missedNames : c.missedCommon) += count;
            continue;
        }
        c.found += count;
        if (!reading)
            continue;
        const std::string lemma = reference.lemmaOf(*reading);
        const bool withLemma = std::any_of(found.hits.begin(), found.hits.end(), [&](const Hit& hit) {
            return forms::crosswordForm(session.displayText(hit, found)) == lemma;
        });
        c.withLemma += withLemma ? count : 0;
        if (!withLemma)
            c.otherLemma.emplace_back(count, cp1251::toUtf8(word) + " (" + cp1251::toUtf8(lemma) + ")");
    }
    return c;
}

double percent(std::size_t part, std::size_t whole) { return whole == 0 ? 0 : 100.0 * part / whole; }

void printMost(const char* title, std::vector<std::pair<std::size_t, std::string>> words) {
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("%s:\n ", title);
    for (std::size_t i = 0; i < std::min(words.size(), kMissesShown); ++i)
        std::printf(" %s %zu%s", words[i].second.c_str(), words[i].first, i + 1 < words.size() ? "," : "");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dictionary = argc > 1 ? fs::path(argv[1]) : fs::path(argv[0]).parent_path();
    const fs::path texts = argc > 2 ? fs::path(argv[2]) : fs::path("/usr/share/games/fortunes/ru");
    const std::optional<fs::path> lexiconFolder = lexicon::findLexiconFolder();
    if (!lexiconFolder || !fs::is_directory(texts)) {
        std::fprintf(stderr, "needs the lexicon and the texts (sudo apt-get install fortunes-ru)\n");
        return 1;
    }
    try {
        Session session([](const std::string&) { return std::vector<std::string>{}; },
                        [](const std::string& a, const std::string& b) { return a.compare(b); });
        session.load(fs::absolute(dictionary).string() + "/");
        const Reference reference(*lexiconFolder);
        const Words words = wordsOf(texts);
        const Coverage c = measure(session, reference, words.counts);
        std::printf(
            "%s over %s: %zu words (%zu distinct; %zu more in the signatures left out), %.1f %% of them "
            "read by the lexicon\n",
            dictionary.string().c_str(), texts.string().c_str(), c.words, words.counts.size(), words.inSignatures,
            percent(c.known, c.words));
        std::printf("a headword found: %.2f %%; the standard lemma among the headwords: %.2f %%\n",
                    percent(c.found, c.words), percent(c.withLemma, c.words));
        std::printf(
            "without a headword: %.2f %% unknown to the lexicon, %.2f %% names and abbreviations, %.2f %% "
            "common words the dictionary leaves out\n",
            percent(c.missedUnknown, c.words), percent(c.missedNames, c.words), percent(c.missedCommon, c.words));
        printMost("most frequent words without a headword", c.notFound);
        printMost("most frequent words whose headwords miss the standard lemma", c.otherLemma);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
