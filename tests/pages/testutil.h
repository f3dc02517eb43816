#pragma once
// Small helpers shared by the page tests.

#include <QString>

#include <string>

#include "richdocument.h"

inline std::string utf8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }
inline std::u16string u16(const std::string& utf8Text) { return QString::fromStdString(utf8Text).toStdU16String(); }
