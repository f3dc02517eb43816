// Walks the whole lexicon and prints its figures: the time to open it and to
// walk every lexeme, the number of lexemes and forms, and the lexemes and
// distinct lemmas of each part of speech (the lemma's). With --walk-only it
// only walks, for measuring the walk's time and memory on its own:
//   /usr/bin/time -v lexicon_census --walk-only [FOLDER]

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/errors.h"
#include "import/lexicon/lexiconlocation.h"
#include "import/lexicon/opencorporalexicon.h"

using namespace slovar::lexicon;

namespace {

constexpr std::size_t kParts = static_cast<std::size_t>(PartOfSpeech::Intj) + 1;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool walkOnly = false;
    std::optional<std::filesystem::path> folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--walk-only") == 0)
            walkOnly = true;
        else
            folder = argv[i];
    }
    if (!folder)
        folder = findLexiconFolder();
    if (!folder) {
        std::fprintf(stderr, "no lexicon found\n");
        return 1;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        const auto lexicon = OpenCorporaLexicon::open(*folder);
        std::printf("open: %.3f s\n", secondsSince(start));
        std::size_t lexemes = 0, forms = 0;
        std::size_t lexemesOf[kParts] = {};
        std::unordered_set<std::string> lemmasOf[kParts];
        start = std::chrono::steady_clock::now();
        lexicon.forEachLexeme([&](const Lexeme& lexeme) {
            ++lexemes;
            forms += lexeme.size();
            if (walkOnly)
                return;
            const auto part = static_cast<std::size_t>(lexicon.tag(lexeme.lemma().tag).partOfSpeech());
            ++lexemesOf[part];
            lemmasOf[part].emplace(lexeme.lemma().word);
        });
        std::printf("walk: %.3f s\nlexemes: %zu\nforms: %zu\n", secondsSince(start), lexemes, forms);
        for (std::size_t part = 0; part < kParts && !walkOnly; ++part) {
            if (lexemesOf[part] != 0)
                std::printf("%-5s %7zu lexemes %7zu lemmas\n",
                            std::string(partOfSpeechName(static_cast<PartOfSpeech>(part))).c_str(), lexemesOf[part],
                            lemmasOf[part].size());
        }
    } catch (const slovar::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
