// slovar-demodict: writes the demo dictionary from OpenCorpora's Russian
// lexicon (or, without it, the Russian hunspell word list) and thesaurus, so
// a fresh build shows a real dictionary.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "import/lexicon/lexiconlocation.h"
#include "tools/demodict/demodictionary.h"

namespace {

// Printed to stderr after a usage error and to stdout for --help. The default paths of the word
// list and affix file are set in parseOptions, so a change there needs one here.
constexpr const char* kUsage =
    "usage: slovar-demodict [--lexicon DIR | --no-lexicon] [--dic FILE] [--aff FILE] [--thesaurus FILE]\n"
    "                       [--max-lemmas N] --out DIR\n"
    "Writes a dictionary of every common Russian lemma into DIR: over 50,000 entries as\n"
    "volumes DIR/1, DIR/2, ..., else DIR/text and DIR/data.\n"
    "The lemmas, their paradigms and word forms come from OpenCorpora's lexicon in DIR of\n"
    "--lexicon, by default where the build scripts install it (SLOVAR_LEXICON_DIR,\n"
    "~/.local/share/slovar/lexicon, /usr/local/share/slovar/lexicon, ...); the hunspell word\n"
    "list (default /usr/share/hunspell/ru_RU.dic and .aff from the Debian package hunspell-ru)\n"
    "tells which are common. Without the lexicon, or with --no-lexicon, they come from the\n"
    "word list and its affix rules alone.\n"
    "With --thesaurus (a MyThes .dat such as /usr/share/mythes/th_ru_RU_v2.dat from the\n"
    "Debian package mythes-ru) each article also lists the word's related words.\n"
    "--max-lemmas N keeps N lemmas, those the thesaurus has first, for a quick try.\n";

// Reads the whole value as a number other than zero, or throws std::invalid_argument naming the
// option, which main answers with the usage text.
std::size_t positiveNumber(std::string_view option, const std::string& value) {
    std::size_t used = 0;
    unsigned long long n = 0;
    try {
        n = std::stoull(value, &used);
    } catch (const std::exception&) {
        // stoull throws for text without a number and for a number too large. n is then still 0,
        // so the check below rejects both.
        used = 0;
    }
    // used is how many characters stoull took: for "12x" it is 2 while the size is 3, so trailing
    // text is refused. For an empty value used equals the size, and n == 0 catches it.
    if (used != value.size() || n == 0)
        throw std::invalid_argument(std::string(option) + " needs a positive number");
    return static_cast<std::size_t>(n);
}

// The options of the command line; std::nullopt after --help. Throws
// std::invalid_argument for a usage error.
std::optional<slovar::demodict::BuildOptions> parseOptions(int argc, char** argv) {
    slovar::demodict::BuildOptions options;
    // Defaults are set before the loop so that an option replaces them; of a repeated option the
    // last one wins.
    options.dicPath = "/usr/share/hunspell/ru_RU.dic";
    options.affPath = "/usr/share/hunspell/ru_RU.aff";
    bool lexicon = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help ends the parsing at once: what follows is not checked, and --out is not asked for.
        if (arg == "--help" || arg == "-h")
            return std::nullopt;
        // Handled before the look at the next argument, since this option takes no value and may
        // stand last.
        if (arg == "--no-lexicon") {
            lexicon = false;
            continue;
        }
        // The options below all take a value, so a last argument is refused before its name is
        // compared; hence a message that covers both an unknown name and a missing value.
        if (i + 1 >= argc)
            throw std::invalid_argument("unknown or incomplete option " + std::string(arg));
        // The increment makes the loop step over the value, which is taken as it is even when it
        // begins with dashes.
        const std::string value = argv[++i];
        if (arg == "--dic")
            options.dicPath = value;
        else if (arg == "--aff")
            options.affPath = value;
        else if (arg == "--thesaurus")
            options.thesaurusPath = value;
        else if (arg == "--lexicon")
            options.lexiconPath = value;
        else if (arg == "--out")
            options.outDir = value;
        else if (arg == "--max-lemmas")
            options.maxLemmas = positiveNumber(arg, value);
        else
            throw std::invalid_argument("unknown option " + std::string(arg));
    }
    if (options.outDir.empty())
        throw std::invalid_argument("--out is required");
    // Done after the loop so that --no-lexicon wins over --lexicon in whatever order they stand.
    // The usual folders are searched only when the lexicon is wanted and no folder was named.
    if (!lexicon)
        options.lexiconPath.clear();
    else if (options.lexiconPath.empty())
        options.lexiconPath = slovar::lexicon::findLexiconFolder().value_or("").string();
    return options;
}

// selectLexemes counts the derived and the left-out words over the whole lexicon, before the
// limits, while the lexemes and lemmas shown are those the limits kept. sampledOut counts lemmas,
// not lexemes.
void printLexiconSelection(const slovar::demodict::LexemeSelection& s) {
    std::cout << "  lexicon: " << s.lexemesRead << " lexemes; qualified: " << s.lexemes.size() << " lexemes of "
              << s.lemmas << " lemmas (" << s.derived << " made by a rule from a listed word)"
              << ", left out by the sample: " << s.sampledOut << "\n"
              << "  left out: " << s.marked << " names, abbreviations, erroneous, slang and archaic words, "
              << s.withoutAlphabetButton << " beginning with a letter without a button (Ъ Ы Ь), " << s.rare
              << " rare words neither list has\n";
}

void printWordListSelection(const slovar::demodict::BuildReport& report) {
    const auto& s = report.selection;
    std::cout << "  word list: " << s.linesRead << " words; lemmas that qualified: " << s.candidates
              << ", left out by the sample: " << s.sampledOut << "\n"
              << "  left out: " << s.notInCodePage << " with letters Windows-1251 cannot hold, "
              << s.namesAndAbbreviations << " names and abbreviations, " << s.withoutFlags
              << " bare words (forms, rare words), " << s.otherShapes << " of other length or characters, "
              << s.withoutAlphabetButton << " beginning with a letter without a button (Ъ Ы Ь), " << s.participles
              << " participles\n"
              << "  merged: " << s.duplicatesMerged << " repeated words, " << s.yoVariantsMerged
              << " spellings with Е of words listed with Ё, " << s.stemChangingNouns
              << " plurals into their bare noun whose stem changes\n"
              << "  affix rules: " << report.affixRules << " read, " << report.skippedAffixRules << " left out\n";
}

void printReport(const slovar::demodict::BuildReport& report, long long ms) {
    std::cout << "slovar-demodict: " << report.entries << " entries (" << report.articles << " articles) on "
              << report.pages << " pages";
    if (report.volumes > 0)
        std::cout << " in " << report.volumes << " volumes";
    std::cout << ", from " << (report.fromLexicon ? "the Russian lexicon" : "the word list") << ", in " << ms
              << " ms\n";
    // The two sources fill different counts, so only those of the source that was used are shown.
    if (report.fromLexicon)
        printLexiconSelection(report.lexemeSelection);
    else
        printWordListSelection(report);
    std::cout << "  word forms: " << report.formPairs << " (entry, form) pairs in " << report.formsBytes
              << " bytes of forms files";
    // Without pairs there is no average to show, and the division would be by zero. The next
    // statement ends the line in either case.
    if (report.formPairs > 0)
        std::cout << ", " << static_cast<double>(report.formsBytes) / static_cast<double>(report.formPairs)
                  << " bytes a pair";
    std::cout << "\n  thesaurus: " << report.thesaurusWords
              << " words; entries with related words: " << report.articlesWithRelated
              << "; headwords first found inside an earlier headword of their page: " << report.headwordsFoundEarlier
              << '\n';
}

}  // namespace

// The exit code is 2 for a bad command line, EXIT_SUCCESS after --help or a finished build, and
// EXIT_FAILURE when the build throws.
int main(int argc, char** argv) {
    std::optional<slovar::demodict::BuildOptions> options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "slovar-demodict: " << e.what() << '\n' << kUsage;
        return 2;
    }
    // Only --help leaves options empty, so the usage text is the output asked for and goes to
    // stdout.
    if (!options) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    // A try of its own, so that a std::invalid_argument from the build counts as a failed build
    // and does not bring up the usage text.
    try {
        // steady_clock never goes back, so setting the system clock during a build cannot spoil
        // the figure.
        const auto start = std::chrono::steady_clock::now();
        const auto report = slovar::demodict::buildDemoDictionary(*options);
        printReport(
            report,
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    } catch (const std::exception& e) {
        std::cerr << "slovar-demodict: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
