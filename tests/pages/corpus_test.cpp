// Replays every file of the fuzzer's corpus (the seed pages and every input
// the fuzzer once found a fault with) through the reader and the builder.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "tests/common/corpusreplay.h"
#include "tests/pages/docchecks.h"
#include "pages/rtfreader.h"
#include "pages/qt/textdocumentbuilder.h"

namespace {

TEST(FuzzCorpus, EveryFileReadsAndBuilds) {
    slovar::test::replayCorpus(SLOVAR_FUZZ_CORPUS_DIR, [](const std::string& bytes) {
        const slovar::RichDocument doc = slovar::readRichText(bytes);
        QTextDocument qdoc;
        slovar::fillTextDocument(qdoc, doc);
        expectBlocksMatchParagraphs(qdoc, doc);
    });
}

}  // namespace
