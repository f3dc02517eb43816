#pragma once
// MyThes thesauri (the .dat of office suites' thesaurus, paired with an .idx).

#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"

namespace slovar::import {

// Reads the bytes of a .dat: its first line names the encoding, then
// "word|n" and n lines "(label)|synonym|synonym...".
Source parseMythes(std::string_view bytes, const std::string& name);

// The reader of mythesFormat(): the .dat, with its .idx beside it.
Source readMythes(const SourceFiles& files);

}  // namespace slovar::import
