#include "pages/vieweroffsets.h"

#include <algorithm>

namespace slovar {

// Block i starts at viewerStarts_[i] in the viewer's text (breaks count two)
// and at documentStarts_[i] in the Qt document (breaks count one). A position
// is mapped by finding its block with a binary search and keeping its
// distance from the block's start; a viewer offset between the CR and the LF
// of a break maps to the end of the block before it. A block that continues
// the paragraph before it starts in the viewer's text right where that one
// ends, so an offset there maps to the start of the later block.

ViewerOffsets::ViewerOffsets(std::vector<int> paragraphLengths) : ViewerOffsets(std::move(paragraphLengths), {}) {}

ViewerOffsets::ViewerOffsets(std::vector<int> blockLengths, const std::vector<bool>& continues)
    : lengths_(std::move(blockLengths)) {
    if (lengths_.empty())
        lengths_.push_back(0);
    viewerStarts_.reserve(lengths_.size());
    documentStarts_.reserve(lengths_.size());
    long long viewer = 0;
    long long document = 0;
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        int& length = lengths_[i];
        length = std::max(length, 0);
        if (i > 0) {
            const bool sameParagraph = i < continues.size() && continues[i];
            viewer += lengths_[i - 1] + (sameParagraph ? 0 : 2);
            document += lengths_[i - 1] + 1;
        }
        viewerStarts_.push_back(static_cast<int>(viewer));
        documentStarts_.push_back(static_cast<int>(document));
    }
}

namespace {

// Index of the last start <= position; starts[0] is 0 and position >= 0.
std::size_t paragraphAt(const std::vector<int>& starts, int position) {
    auto it = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<std::size_t>(it - starts.begin()) - 1;
}

}  // namespace

int ViewerOffsets::toDocument(int viewerOffset) const {
    if (lengths_.empty())
        return 0;
    viewerOffset = std::clamp(viewerOffset, 0, viewerLength());
    const std::size_t i = paragraphAt(viewerStarts_, viewerOffset);
    return documentStarts_[i] + std::min(viewerOffset - viewerStarts_[i], lengths_[i]);
}

int ViewerOffsets::toViewer(int documentPosition) const {
    if (lengths_.empty())
        return 0;
    documentPosition = std::clamp(documentPosition, 0, documentLength());
    const std::size_t i = paragraphAt(documentStarts_, documentPosition);
    return viewerStarts_[i] + std::min(documentPosition - documentStarts_[i], lengths_[i]);
}

int ViewerOffsets::viewerLength() const { return lengths_.empty() ? 0 : viewerStarts_.back() + lengths_.back(); }

int ViewerOffsets::documentLength() const { return lengths_.empty() ? 0 : documentStarts_.back() + lengths_.back(); }

}  // namespace slovar
