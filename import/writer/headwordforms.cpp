#include "import/writer/headwordforms.h"

#include "base/cp1251.h"
#include "base/latinfold.h"
#include "base/utf.h"

namespace slovar::import {
namespace {

constexpr char32_t kCombiningAcute = 0x0301;  // the stress mark
constexpr unsigned char kCapitalYo = 0xA8;    // Ё
constexpr unsigned char kCapitalIe = 0xC5;    // Е

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

bool isLetterByte(unsigned char byte) { return cp1251::upper(byte) != byte || cp1251::lower(byte) != byte; }

HeadwordForms HeadwordForms::of(std::string_view utf8) {
    HeadwordForms forms;
    std::string& display = forms.display;
    display.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = utf::nextCodePoint(utf8, pos);
        if (cp == kCombiningAcute)
            continue;
        if (isControl(cp)) {
            display += ' ';
            continue;
        }
        const std::size_t at = display.size();
        const latinfold::Fold fold = latinfold::append(display, cp);
        if (fold == latinfold::Fold::replaced)
            ++forms.replaced;
        else if (fold != latinfold::Fold::kept)
            ++forms.folded;
        for (std::size_t i = at; i < display.size(); ++i)
            display[i] = static_cast<char>(cp1251::upper(static_cast<unsigned char>(display[i])));
    }
    const auto first = display.find_first_not_of(' ');
    if (first == std::string::npos) {
        display.clear();
    } else {
        display.erase(display.find_last_not_of(' ') + 1);
        display.erase(0, first);
    }
    for (char c : display) {
        const auto byte = static_cast<unsigned char>(c);
        if (isLetterByte(byte))
            forms.cross += static_cast<char>(byte == kCapitalYo ? kCapitalIe : byte);
    }
    return forms;
}

}  // namespace slovar::import
