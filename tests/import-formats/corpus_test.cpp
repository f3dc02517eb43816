// Replays the DSL and StarDict fuzzers' corpora (hand-made seeds and every
// input the fuzzer once found a fault with): each either reads into
// well-formed cards or fails with an ImportError.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dslreader.h"
#include "formatstestutil.h"
#include "stardictfuzzinput.h"
#include "stardictreader.h"

namespace {

namespace fs = std::filesystem;
using slovar::import::ImportError;
using slovar::import::Source;

void replay(const fs::path& corpus, const std::function<Source(const std::string&)>& read) {
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        try {
            formatstest::expectWellFormed(read(bytes.str()));
        } catch (const ImportError&) {
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(FuzzCorpus, EveryDslInputReadsOrFailsCleanly) {
    replay(SLOVAR_DSL_CORPUS_DIR, [](const std::string& bytes) { return slovar::import::parseDsl(bytes, "in.dsl"); });
}

TEST(FuzzCorpus, EveryStarDictInputReadsOrFailsCleanly) {
    replay(SLOVAR_STARDICT_CORPUS_DIR, [](const std::string& bytes) {
        const StarDictFuzzInput input = splitStarDictFuzzInput(bytes);
        return slovar::import::parseStarDict(input.ifo, input.idx, input.dict, {"in.ifo", "in.idx", "in.dict"});
    });
}

}  // namespace
