#pragma once
// Small helpers shared by the page tests.

#include <string>

#include "richdocument.h"
#include "utf.h"

inline std::string utf8(const std::u16string& s) { return slovar::utf::toUtf8(s); }
inline std::u16string u16(const std::string& utf8Text) { return slovar::utf::toUtf16(utf8Text); }
