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

    int toDocument(int viewerOffset) const;   // clamps into the text
    int toViewer(int documentPosition) const; // clamps into the text
    int viewerLength() const;                 // length of the viewer's plain text
    int documentLength() const;               // characters, breaks counting one

private:
    std::vector<int> viewerStarts_;  // viewer offset where paragraph i starts
    std::vector<int> documentStarts_;
    std::vector<int> lengths_;
};

}  // namespace slovar
