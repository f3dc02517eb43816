/*
 * Damages a small lexicon in many ways and checks how OpenCorporaLexicon takes it. Both tests
 * write the fixture's files into a temporary folder and then open, walk and query the lexicon
 * through useWholly. The first expects a LexiconError naming the damaged file for each known kind
 * of damage; the second changes bytes and lengths mechanically and accepts either an answer or a
 * LexiconError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "import/lexicon/lexiconerror.h"
#include "import/lexicon/opencorporalexicon.h"
#include "tests/lexicon/lexiconfixture.h"
#include "tests/common/tempdir.h"

namespace {

using namespace slovar::lexicon;
using lexicontest::LexiconFixture;
using Files = std::map<std::string, std::string>;

// Everything a damaged file could trip: the open, a walk over every lexeme
// and the readings of a few words.
void useWholly(const std::string& folder) {
    const auto lexicon = OpenCorporaLexicon::open(folder);
    lexicon.forEachLexeme([](const Lexeme&) {});
    for (const char* word : {"стали", "еж", "получше", "кот"})
        lexicon.parse(word);
}

void writeFiles(const TempDir& folder, const Files& files) {
    for (const auto& [name, bytes] : files)
        folder.write(name, bytes);
}

TEST(DamagedLexicon, IsRefusedWithAnErrorNamingTheFile) {
    struct Case {
        const char* damage;
        const char* file;  // the file the message must name
        // Damage is done at two stages: toFixture changes the lexicon before its files are built,
        // so the files are well formed but their content is wrong, and toFiles changes the
        // finished bytes or drops a file.
        std::function<void(LexiconFixture&)> toFixture;
        std::function<void(Files&)> toFiles;
    };
    // The generic parameter lets one lambda serve as the empty step for both stages.
    const auto none = [](auto&) {};
    // The inner lambda holds its own copy of the key, since it is called long after addKey has
    // returned.
    const auto addKey = [](std::string key) { return [key](LexiconFixture& f) { f.extraKeys.push_back(key); }; };
    const Case cases[] = {
        {"words.dawg cut short", "words.dawg", none,
         [](Files& f) { f["words.dawg"].resize(f["words.dawg"].size() - 3); }},
        {"a key names a paradigm there is not", "words.dawg", addKey(lexicontest::wordKey("кот", 9, 0)), none},
        {"a key names a form past its paradigm", "words.dawg", addKey(lexicontest::wordKey("кот", 3, 2)), none},
        {"a key does not end as its form", "words.dawg", addKey(lexicontest::wordKey("кот", 0, 0)), none},
        {"a suffix number out of range", "paradigms.array", none, [](Files& f) { f["paradigms.array"][4] = '\x7F'; }},
        {"paradigms.array cut short", "paradigms.array", none,
         [](Files& f) { f["paradigms.array"].resize(f["paradigms.array"].size() - 2); }},
        {"a tag with an unknown grammeme", "gramtab-opencorpora-int.json", none,
         [](Files& f) {
             // The text "femn" must occur in the fixture's file: find would otherwise give npos
             // and replace would throw std::out_of_range.
             f["gramtab-opencorpora-int.json"].replace(f["gramtab-opencorpora-int.json"].find("femn"), 4, "fem");
         }},
        {"suffixes.json missing", "suffixes.json", none, [](Files& f) { f.erase("suffixes.json"); }},
        {"meta.json not JSON", "meta.json", none, [](Files& f) { f["meta.json"].resize(20); }},
        {"meta.json without prefixes", "meta.json", none, [](Files& f) { f["meta.json"] = "[]"; }},
        {"grammemes with a parent in a loop", "grammemes.json", none,
         [](Files& f) { f["grammemes.json"] = R"([["POST", "NOUN", "", ""], ["NOUN", "POST", "", ""]])"; }},
    };
    for (const Case& c : cases) {
        TempDir folder;
        LexiconFixture fixture = lexicontest::smallLexicon();
        c.toFixture(fixture);
        Files files = fixture.files();
        c.toFiles(files);
        writeFiles(folder, files);
        try {
            useWholly(folder.path());
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << c.damage << ": not refused";
        } catch (const LexiconError& e) {
            // The message must hold the full path, not just the file name.
            EXPECT_NE(std::string(e.what()).find(folder.path() + c.file), std::string::npos)
                << c.damage << ": " << e.what();
        }
    }
}

// Any byte of the two binary files changed, and words.dawg cut at any
// length: the reader either copes or throws LexiconError; it never reads
// outside the file, loops or throws anything else. The files are changed in
// place, since writing thousands of them anew is slow on some disks.
TEST(DamagedLexicon, AnyChangedByteOfTheBinaryFilesGivesAnErrorOrAnAnswer) {
    TempDir folder;
    const Files files = lexicontest::smallLexicon().files();
    writeFiles(folder, files);
    // Only LexiconError is swallowed; an exception of another type leaves the lambda and fails the
    // test.
    const auto tryIt = [&] {
        try {
            useWholly(folder.path());
        } catch (const LexiconError&) {}
    };
    const auto put = [&](const std::string& path, std::size_t at, char byte) {
        // Opening for both reading and writing keeps the existing content; with out alone the file
        // would be emptied.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file.seekp(static_cast<std::streamoff>(at)).put(byte).flush());
    };
    for (const std::string name : {"words.dawg", "paradigms.array"}) {
        const std::string& original = files.at(name);
        const std::string path = folder.path() + name;
        for (std::size_t i = 0; i < original.size(); ++i) {
            // No mask is zero, so the byte always changes: 0x41 becomes 0x40, 0xC1 and 0xBE.
            for (const unsigned char change : {0x01, 0x80, 0xFF}) {
                put(path, i, static_cast<char>(original[i] ^ change));
                tryIt();
            }
            // Puts the byte back, so that one byte at a time is wrong and both files are whole
            // again before the cuts below.
            put(path, i, original[i]);
        }
    }
    const std::string words = folder.path() + "words.dawg";
    // The test comes before the decrement, so a file of 10 bytes is cut to 9, 8 and so on down to
    // 0. Since the length only shrinks, the file needs no restoring between cuts.
    for (std::size_t length = files.at("words.dawg").size(); length-- > 0;) {
        std::filesystem::resize_file(words, length);
        tryIt();
    }
}

}  // namespace
