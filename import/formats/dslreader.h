#pragma once
// The DSL markup source: headers, cards of headword lines and indented body
// lines, and the bracket tags inside them.

#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"

namespace slovar::import {

// Reads DSL bytes (any of the encodings readDsl accepts; not compressed).
// `name` is the file named in messages.
Source parseDsl(std::string_view bytes, const std::string& name);

// The reader of dslFormat(): a .dsl, or a .dsl.dz inflated.
Source readDsl(const SourceFiles& files);

}  // namespace slovar::import
