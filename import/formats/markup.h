#pragma once
// The tag markup of StarDict articles (Pango markup, HTML, XDXF) turned into
// formatted body lines by one tolerant scanner: unknown tags are dropped with
// their text kept, unbalanced ones never fail, entities are resolved.

#include <string_view>

#include "import/formats/bodybuilder.h"

namespace slovar::import {

enum class Markup { Pango, Html, Xdxf };

// Appends the article text to body (HTML collapses white space: give it a
// builder made with collapseSpaces).
void appendMarkup(std::string_view text, Markup kind, BodyBuilder& body);

}  // namespace slovar::import
