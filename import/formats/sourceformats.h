#pragma once
// Every source format slovar-import reads, in one list: --format takes their
// names and a source's file name is told by their suffixes.

#include <span>
#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"

namespace slovar::import {

const SourceFormat& dslFormat();       // *.dsl, *.dsl.dz
const SourceFormat& starDictFormat();  // *.ifo with its .idx and .dict
const SourceFormat& dictdFormat();     // *.index with its .dict
const SourceFormat& mythesFormat();    // *.dat with its .idx
const SourceFormat& tsvFormat();       // *.tsv, *.txt

// The formats above, in that order.
std::span<const SourceFormat* const> sourceFormats();

// The format of that name (exactly, in lower case); null for any other name.
const SourceFormat* formatNamed(std::string_view name);

// The format told from the source's file name; null when none tells it.
const SourceFormat* formatOfPath(const std::string& path);

}  // namespace slovar::import
