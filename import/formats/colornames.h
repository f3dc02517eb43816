#pragma once
// Colours as sources write them: the HTML/SVG colour names (which DSL uses
// too) and #rgb, #rrggbb or Pango's #rrrrggggbbbb.

#include <cstdint>
#include <optional>
#include <string_view>

namespace slovar::import {

// 0xRRGGBB of a colour name or #-form, any letter case; nullopt when unknown.
std::optional<std::uint32_t> parseColor(std::string_view text);

}  // namespace slovar::import
