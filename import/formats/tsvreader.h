#pragma once
// The tab-separated source: UTF-8 (a byte order mark allowed), one entry a
// line, the headword, a tab, the article. Lines end at LF or CR LF, or in a
// file without any LF at CR. In the article \n is a line break, \t a tab and
// \\ a backslash; any other backslash stays as it is.

#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"

namespace slovar::import {

// Reads the bytes of a TSV file; `name` is the file named in messages.
Source parseTsv(std::string_view bytes, const std::string& name);

// The reader of tsvFormat().
Source readTsv(const SourceFiles& files);

}  // namespace slovar::import
