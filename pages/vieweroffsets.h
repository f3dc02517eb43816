#pragma once
// Viewer offsets count a paragraph break as two characters (CR LF); the Qt
// document counts it as one. This is the one mapping between them, used by
// every reader and writer of the viewer's text and selection.

#include <vector>

namespace slovar {

class ViewerOffsets {
public:
    ViewerOffsets() = default;
    // Lengths of the paragraphs' texts, without their breaks.
    explicit ViewerOffsets(std::vector<int> paragraphLengths);
    // Lengths of the document's blocks, and for each whether it continues the
    // paragraph of the block before it (a long paragraph shown as several
    // blocks): the viewer's text has no break between those two blocks.
    ViewerOffsets(std::vector<int> blockLengths, const std::vector<bool>& continues);

    int toDocument(int viewerOffset) const;    // clamps into the text
    int toViewer(int documentPosition) const;  // clamps into the text
    int viewerLength() const;                  // length of the viewer's plain text
    int documentLength() const;                // characters, breaks counting one

private:
    std::vector<int> viewerStarts_;  // viewer offset where block i starts
    std::vector<int> documentStarts_;
    std::vector<int> lengths_;
};

}  // namespace slovar
