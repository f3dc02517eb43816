/*
 * Loads a double array and its guide from raw bytes and looks keys up in them one byte at a time.
 * The constructor checks the sizes and copies both arrays. A lookup starts at kRoot, calls
 * follow() for each byte and asks hasValue() before value(). Keys takes the next label from the
 * guide and lets follow() find its node, so the two arrays must agree.
 */
#include "import/lexicon/dawg.h"

#include "import/lexicon/lexiconerror.h"

namespace slovar::lexicon {

namespace {

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

Dawg::Dawg(std::string_view bytes, const std::filesystem::path& file) : file_(file) {
    if (bytes.size() < 4)
        fail("the file is cut short before its count of units");
    const std::uint64_t unitCount = readU32(bytes, 0);
    // Computed in 64 bits, as four times a damaged count could wrap in 32 bits and pass the checks
    // below. Three units put the guide's count at byte 16, its pairs at 20 and the end at 26.
    const std::uint64_t guideAt = 4 + 4 * unitCount;
    if (unitCount == 0)
        fail("the dictionary has no units");
    if (bytes.size() < guideAt + 4)
        fail("the file is cut short inside its units");
    const std::uint64_t guideCount = readU32(bytes, guideAt);
    if (guideCount != unitCount)
        fail("the guide has " + std::to_string(guideCount) + " units for " + std::to_string(unitCount));
    const std::uint64_t end = guideAt + 4 + 2 * guideCount;
    if (bytes.size() < end)
        fail("the file is cut short inside its guide");
    if (bytes.size() > end)
        fail("bytes follow the guide");
    units_.resize(unitCount);
    for (std::size_t i = 0; i < unitCount; ++i)
        units_[i] = readU32(bytes, 4 + 4 * i);
    guide_.assign(bytes.substr(guideAt + 4, 2 * guideCount));
}

std::optional<std::uint32_t> Dawg::follow(std::uint32_t index, unsigned char label) const {
    // The child's slot is index XOR offset XOR label, and it is accepted only if it carries that
    // label. labelOf keeps the top bit, so a unit holding a value matches no label.
    const std::uint32_t next = index ^ offsetOf(units_[index]) ^ label;
    if (next >= units_.size() || labelOf(units_[next]) != label)
        return std::nullopt;
    return next;
}

std::uint32_t Dawg::value(std::uint32_t index) const {
    // A value sits where label 0 would lead. Without hasValue() first, this may return the bits of
    // an unrelated unit.
    const std::uint32_t at = index ^ offsetOf(units_[index]);
    if (at >= units_.size())
        fail("a value lies outside the units");
    return units_[at] & ~kIsLeafBit;
}

void Dawg::fail(const std::string& what) const { throw LexiconError(file_, what); }

// Gives a node's own key before those below it: with keys a, ab and b, the walk descends to a,
// then to ab, then climbs to the sibling b. During the walk path_ is one longer than key_; an
// empty path_ means it is over.
bool Dawg::Keys::next() {
    if (path_.empty())
        return false;
    if (started_) {
        const unsigned char child = dawg_.childLabel(path_.back());
        if (child != 0)
            descend(child);
        else if (!climbToSibling())
            return false;
    } else if (!dawg_.hasValue(path_.back()) && dawg_.childLabel(path_.back()) == 0) {
        path_.clear();  // nothing below the start node
        return false;
    }
    started_ = true;
    while (!dawg_.hasValue(path_.back())) {
        const unsigned char child = dawg_.childLabel(path_.back());
        if (child == 0)
            dawg_.fail("a node has neither a value nor a child");
        descend(child);
    }
    return true;
}

void Dawg::Keys::descend(unsigned char label) {
    if (key_.size() >= kMaxKeyLength)
        dawg_.fail("a key runs past " + std::to_string(kMaxKeyLength) + " bytes");
    const auto child = dawg_.follow(path_.back(), label);
    if (!child)
        dawg_.fail("the guide names a child the dictionary does not hold");
    path_.push_back(*child);
    key_.push_back(static_cast<char>(label));
}

// Up from the current node to the nearest next sibling on the path; false at
// the end of the walk. Siblings come in rising label order, so a damaged
// guide cannot send the walk round in a circle.
bool Dawg::Keys::climbToSibling() {
    for (;;) {
        // The start node's own siblings lie outside the walk.
        if (path_.size() == 1) {
            path_.clear();
            return false;
        }
        const unsigned char sibling = dawg_.siblingLabel(path_.back());
        const auto current = static_cast<unsigned char>(key_.back());
        path_.pop_back();
        key_.pop_back();
        if (sibling != 0) {
            if (sibling <= current)
                dawg_.fail("the guide lists siblings out of order");
            descend(sibling);
            return true;
        }
    }
}

}  // namespace slovar::lexicon
