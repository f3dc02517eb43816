// Replays every file of the fuzzer's corpus (the seed pages and every input
// the fuzzer once found a fault with) through the reader and the builder.
#include <gtest/gtest.h>

#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "docchecks.h"
#include "rtfreader.h"
#include "textdocumentbuilder.h"

namespace {

TEST(FuzzCorpus, EveryFileReadsAndBuilds) {
    namespace fs = std::filesystem;
    const fs::path corpus = SLOVAR_FUZZ_CORPUS_DIR;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const slovar::RichDocument doc = slovar::readRichText(bytes.str());
        QTextDocument qdoc;
        slovar::fillTextDocument(qdoc, doc);
        expectBlocksMatchParagraphs(qdoc, doc);
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
