#pragma once
// Windows-1251 text at the widget edge: the core keeps bytes, widgets QString.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace slovar {

QString toQString(std::string_view cp1251Bytes);
// nullopt when the text holds a character the code page cannot hold.
std::optional<std::string> toCp1251(const QString& text);
// An error message: UTF-8 when it is valid UTF-8 (file names), otherwise
// Windows-1251 bytes.
QString messageToQString(std::string_view message);

}  // namespace slovar
