#include <gtest/gtest.h>

#include "pages/vieweroffsets.h"

using slovar::ViewerOffsets;

namespace {

// Paragraphs "abc", "" and "de": the viewer's text is "abc\r\n\r\nde" (9),
// the document's "abc|" "|" "de" (7 positions, breaks counting one).
const ViewerOffsets kOffsets({3, 0, 2});

TEST(ViewerOffsets, Lengths) {
    EXPECT_EQ(kOffsets.viewerLength(), 9);
    EXPECT_EQ(kOffsets.documentLength(), 7);
}

TEST(ViewerOffsets, ViewerToDocument) {
    const std::pair<int, int> table[] = {
        {0, 0},  {2, 2},  {3, 3},  // end of "abc"
        {4, 3},                    // between CR and LF: end of the paragraph
        {5, 4},  {6, 4},           // the empty paragraph and the inside of its break
        {7, 5},  {9, 7},           // "de" and the end of the text
        {10, 7}, {-3, 0},          // clamped
    };
    for (auto [viewer, document] : table)
        EXPECT_EQ(kOffsets.toDocument(viewer), document) << "viewer offset " << viewer;
}

TEST(ViewerOffsets, DocumentToViewerAndBack) {
    const std::pair<int, int> table[] = {{0, 0}, {3, 3}, {4, 5}, {5, 7}, {7, 9}, {8, 9}, {-1, 0}};
    for (auto [document, viewer] : table)
        EXPECT_EQ(kOffsets.toViewer(document), viewer) << "document position " << document;
    for (int d = 0; d <= kOffsets.documentLength(); ++d)
        EXPECT_EQ(kOffsets.toDocument(kOffsets.toViewer(d)), d);
}

// Blocks "abc", "de" and "f", where "de" continues the paragraph of "abc":
// the viewer's text is "abcde\r\nf" (8), the document's "abc|de|f" (8).
TEST(ViewerOffsets, BlocksThatContinueAParagraph) {
    const ViewerOffsets offsets({3, 2, 1}, {false, true, false});
    EXPECT_EQ(offsets.viewerLength(), 8);
    EXPECT_EQ(offsets.documentLength(), 8);
    const std::pair<int, int> viewerToDocument[] = {
        {0, 0}, {2, 2}, {3, 4},  // where "de" starts: the start of its block, not the end of "abc"
        {4, 5}, {5, 6},          // end of "de"
        {6, 6},                  // between CR and LF
        {7, 7}, {8, 8},
    };
    for (auto [viewer, document] : viewerToDocument)
        EXPECT_EQ(offsets.toDocument(viewer), document) << "viewer offset " << viewer;
    const std::pair<int, int> documentToViewer[] = {{3, 3}, {4, 3}, {5, 4}, {6, 5}, {7, 7}, {8, 8}};
    for (auto [document, viewer] : documentToViewer)
        EXPECT_EQ(offsets.toViewer(document), viewer) << "document position " << document;
}

TEST(ViewerOffsets, EmptyDocument) {
    for (const ViewerOffsets& o : {ViewerOffsets(), ViewerOffsets(std::vector<int>{}), ViewerOffsets({0})}) {
        EXPECT_EQ(o.viewerLength(), 0);
        EXPECT_EQ(o.documentLength(), 0);
        EXPECT_EQ(o.toDocument(5), 0);
        EXPECT_EQ(o.toViewer(5), 0);
    }
}

}  // namespace
