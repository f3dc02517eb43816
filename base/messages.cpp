/*
 * Prepares text for the user's eyes: a title from the program's path, the closing stop of an error
 * message, and text fit for a terminal. Each function returns a new string and shares no state
 * with the others. The title is cut out of the path first and folded last.
 */
#include "base/messages.h"

#include "base/asciitext.h"
#include "base/cp1251.h"
#include "base/hexdigit.h"
#include "base/utf.h"

namespace slovar {

namespace {

std::string lowerAfterFirst(std::string_view name) {
    // File names are UTF-8; Cyrillic letters are folded through the code page
    // when the name fits in it, Latin letters always.
    if (auto bytes = cp1251::fromUtf8(name); bytes && !bytes->empty()) {
        // In Windows-1251 one byte is one letter, so starting at 1 keeps exactly the first letter
        // as it was.
        for (std::size_t i = 1; i < bytes->size(); ++i)
            (*bytes)[i] = static_cast<char>(cp1251::lower(static_cast<unsigned char>((*bytes)[i])));
        return cp1251::toUtf8(*bytes);
    }
    std::string out(name);
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = ascii::toLower(out[i]);
    return out;
}

}  // namespace

std::string applicationTitle(std::string_view executablePath) {
    std::string_view name = executablePath;
    // The folder goes first, so that a full stop in a folder's name cuts nothing:
    // "/opt/v1.2/SLOVAR" leaves "SLOVAR".
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (auto dot = name.find('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    return lowerAfterFirst(name);
}

std::string messageWithFullStop(std::string_view message) {
    std::string out(message);
    // Compared unsigned, so the last byte of a Cyrillic letter in UTF-8 (0x80 and up) sorts after
    // the stop; "!" and ")" sort before it.
    if (!out.empty() && static_cast<unsigned char>(out.back()) > static_cast<unsigned char>('.'))
        out += '.';
    return out;
}

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = utf::nextCodePoint(text, pos);
        // A U+FFFD that stands in the text takes three bytes and is kept; one read from a single
        // byte marks a bad byte.
        const bool startsNoCharacter = cp == utf::kReplacementCharacter && pos - start == 1;
        if (!startsNoCharacter && !utf::isControlCharacter(cp)) {
            out.append(text.substr(start, pos - start));
            continue;
        }
        for (std::size_t i = start; i < pos; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += hexDigit(byte >> 4);
            out += hexDigit(byte);
        }
    }
    return out;
}

}  // namespace slovar
