// Replays the DSL and StarDict fuzzers' corpora (hand-made seeds and every
// input the fuzzer once found a fault with): each either reads into
// well-formed cards or fails with an ImportError.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "corpusreplay.h"
#include "dslreader.h"
#include "formatstestutil.h"
#include "stardictfuzzinput.h"
#include "stardictreader.h"

namespace {

namespace fs = std::filesystem;
using slovar::import::ImportError;
using slovar::import::Source;

// Each input either reads into well-formed cards or fails with an ImportError.
void replay(const fs::path& corpus, const std::function<Source(const std::string&)>& read) {
    slovar::test::replayCorpus(corpus, [&read](const std::string& bytes) {
        try {
            formatstest::expectWellFormed(read(bytes));
        } catch (const ImportError&) {}
    });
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
