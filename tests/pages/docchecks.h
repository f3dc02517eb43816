#pragma once
// Checks that a built QTextDocument agrees with its RichDocument: block i is
// paragraph i with the same length, so viewer offsets map onto it.

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "pages/richdocument.h"
#include "pages/vieweroffsets.h"

inline void expectBlocksMatchParagraphs(const QTextDocument& qdoc, const slovar::RichDocument& doc) {
    const std::vector<int> lengths = doc.paragraphLengths();
    ASSERT_EQ(qdoc.blockCount(), static_cast<int>(lengths.size()));
    const slovar::ViewerOffsets offsets(lengths);
    int viewerStart = 0;
    QTextBlock block = qdoc.begin();
    for (std::size_t i = 0; i < lengths.size(); ++i, block = block.next()) {
        ASSERT_EQ(block.length() - 1, lengths[i]) << "paragraph " << i;
        EXPECT_EQ(offsets.toDocument(viewerStart), block.position()) << "paragraph " << i;
        viewerStart += lengths[i] + 2;
    }
    EXPECT_EQ(offsets.viewerLength(), static_cast<int>(doc.plainText().size()));
    EXPECT_EQ(offsets.documentLength() + 1, qdoc.characterCount());
}
