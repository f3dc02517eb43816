#include "textcodec.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include "asciitext.h"
#include "cp1251.h"

namespace slovar::import {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string toUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::string decodeWithQt(std::string_view bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return toUtf8(decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

}  // namespace

std::string controlsAsSpaces(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (const std::size_t length = controlCharacterAt(utf8, pos)) {
            out += ' ';
            pos += length;
        } else {
            out += utf8[pos++];
        }
    }
    return out;
}

std::string oneLineText(std::string_view utf8) { return std::string(ascii::trim(controlsAsSpaces(utf8))); }

std::string sanitizeUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        const char32_t cp = utf::nextCodePoint(bytes, pos);
        // A byte above ASCII read alone starts no character.
        if (pos - start == 1 && static_cast<unsigned char>(bytes[start]) >= 0x80)
            appendUtf8(out, cp);
        else
            out.append(bytes.substr(start, pos - start));
    }
    return out;
}

std::string utf8OrCp1251(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return cp1251::toUtf8(bytes);
}

bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.size() < 2)
        return false;
    const unsigned char b0 = static_cast<unsigned char>(bytes[0]);
    const unsigned char b1 = static_cast<unsigned char>(bytes[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 != 0 && b0 < 0x80 && b1 == 0) ||
           (b0 == 0 && b1 != 0 && b1 < 0x80);
}

std::string decodeUnicodeOr8Bit(std::string_view bytes, std::string_view eightBitEncoding) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
        return decodeWithQt(bytes.substr(2), QStringConverter::Utf16LE);
    if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF)
        return decodeWithQt(bytes.substr(2), QStringConverter::Utf16BE);
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        return sanitizeUtf8(bytes.substr(kUtf8Bom.size()));
    // UTF-16 without a byte-order mark: an ASCII first character ('#' of a
    // header, a Latin headword) shows a zero byte beside it.
    if (bytes.size() >= 2 && byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0)
        return decodeWithQt(bytes, QStringConverter::Utf16LE);
    if (bytes.size() >= 2 && byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80)
        return decodeWithQt(bytes, QStringConverter::Utf16BE);
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string utf8;
    if (!decodeNamed(bytes, eightBitEncoding, utf8))
        utf8 = cp1251::toUtf8(bytes);
    return utf8;
}

bool decodeNamed(std::string_view bytes, std::string_view encoding, std::string& utf8) {
    const std::string name = ascii::toUpper(encoding);
    if (name == "CP1251" || name == "WINDOWS-1251" || name == "WINDOWS1251" || name == "MICROSOFT-CP1251" ||
        name == "CP-1251") {
        utf8 = cp1251::toUtf8(bytes);
        return true;
    }
    if (name == "UTF-8" || name == "UTF8") {
        utf8 = sanitizeUtf8(bytes);
        return true;
    }
    QStringDecoder decoder(name.c_str(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return false;
    utf8 = toUtf8(decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    return true;
}

}  // namespace slovar::import
