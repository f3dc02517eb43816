#pragma once
// A dawgdic dictionary with its guide, as pymorphy2 and az store their DAWGs:
// a little-endian u32 count of units and the units (the double array), then
// a u32 count of guide units and two bytes for each (a node's first child's
// label, its next sibling's label). A key is a path of byte labels from the
// root to a node that has a value.
//
// Every index the file yields is checked before it is used, so a damaged
// file gives a LexiconError and never a read outside the arrays.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::lexicon {

class Dawg {
public:
    static constexpr std::uint32_t kRoot = 0;
    // Longer than any key a lexicon holds (the longest word of OpenCorpora's
    // is under 40 letters); a walk that goes deeper is a damaged file's loop.
    static constexpr std::size_t kMaxKeyLength = 255;

    // Throws LexiconError naming file when the layout does not hold.
    Dawg(std::string_view bytes, const std::filesystem::path& file);

    // The node reached from index (the root or a node follow gave) by one
    // label, or nullopt.
    std::optional<std::uint32_t> follow(std::uint32_t index, unsigned char label) const;
    bool hasValue(std::uint32_t index) const { return (units_[index] & kHasLeafBit) != 0; }
    // The value of a node that has one (an IntDAWG's number).
    std::uint32_t value(std::uint32_t index) const;
    const std::filesystem::path& file() const { return file_; }

    // Walks the keys below a node in byte order, the way dawgdic's completer
    // does: while (keys.next()) use(keys.key()). key() is the path from the
    // start node. Throws LexiconError on a guide that leads nowhere.
    class Keys {
    public:
        Keys(const Dawg& dawg, std::uint32_t from) : dawg_(dawg), path_{from} {}
        bool next();
        std::string_view key() const { return key_; }

    private:
        void descend(unsigned char label);
        bool climbToSibling();

        const Dawg& dawg_;
        std::vector<std::uint32_t> path_;
        std::string key_;
        bool started_ = false;
    };

private:
    static constexpr std::uint32_t kHasLeafBit = 1u << 8;
    static constexpr std::uint32_t kExtensionBit = 1u << 9;
    static constexpr std::uint32_t kIsLeafBit = 1u << 31;

    static std::uint32_t offsetOf(std::uint32_t unit) { return (unit >> 10) << ((unit & kExtensionBit) >> 6); }
    static std::uint32_t labelOf(std::uint32_t unit) { return unit & (kIsLeafBit | 0xFF); }
    unsigned char childLabel(std::uint32_t index) const { return guide_[2 * std::size_t{index}]; }
    unsigned char siblingLabel(std::uint32_t index) const { return guide_[2 * std::size_t{index} + 1]; }
    [[noreturn]] void fail(const std::string& what) const;

    std::vector<std::uint32_t> units_;
    std::string guide_;
    std::filesystem::path file_;
};

}  // namespace slovar::lexicon
