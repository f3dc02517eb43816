#pragma once
// Test helpers: the fixtures are written in UTF-8 and compared in Windows-1251.

#include <stdexcept>
#include <string>
#include <string_view>

#include "cp1251.h"

namespace slovar::demodict::test {

inline std::string cp(std::string_view utf8) {
    auto bytes = cp1251::fromUtf8(utf8);
    if (!bytes) throw std::invalid_argument("fixture text outside Windows-1251");
    return *bytes;
}

inline std::string utf8(std::string_view cp1251Bytes) { return cp1251::toUtf8(cp1251Bytes); }

}  // namespace slovar::demodict::test
