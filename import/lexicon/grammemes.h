#pragma once
// The grammemes of grammemes.json: each has a name ("plur"), the name of its
// parent ("NMbr") or none, a Russian short name ("мн") and a description.
// A category is a grammeme without a parent (CAse, NMbr, GNdr, TEns, ...);
// the marks (Name, Surn, Geox, Erro, Arch, ...) are grammemes without a
// parent and without children.

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::lexicon {

using GrammemeId = std::uint8_t;
inline constexpr std::size_t kMaxGrammemes = 256;  // OpenCorpora has 113
using GrammemeSet = std::bitset<kMaxGrammemes>;

class Grammemes {
public:
    // Reads grammemes.json; throws LexiconError naming it when it is missing
    // or damaged.
    explicit Grammemes(const std::filesystem::path& file);

    std::size_t size() const { return names_.size(); }
    std::string_view name(GrammemeId id) const { return names_[id]; }
    std::string_view russianName(GrammemeId id) const { return russianNames_[id]; }
    std::optional<GrammemeId> parent(GrammemeId id) const;
    std::optional<GrammemeId> find(std::string_view name) const;
    // The grammeme and all below it: members(CAse) holds CAse, nomn, gent, ...,
    // and voct, gen2, acc2, loc2 below them.
    const GrammemeSet& members(GrammemeId id) const { return members_[id]; }

private:
    void resolveParents(const std::vector<std::string>& parentNames, const std::filesystem::path& file);

    std::vector<std::string> names_;
    std::vector<std::string> russianNames_;
    std::vector<int> parents_;  // -1 for none
    std::vector<GrammemeSet> members_;
};

}  // namespace slovar::lexicon
