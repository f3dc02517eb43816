/*
 * Converts between bytes and QString, failing as a whole on the way out rather than substituting
 * characters.
 */
#include "app/qtext.h"

#include <QList>
#include <QStringDecoder>

#include "base/cp1251.h"

namespace slovar {

QString toQString(std::string_view cp1251Bytes) {
    QString out(static_cast<qsizetype>(cp1251Bytes.size()), Qt::Uninitialized);
    cp1251::toUtf16(cp1251Bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

std::optional<std::string> toCp1251(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points are looked up, so a surrogate pair counts as one character.
    for (char32_t code : text.toUcs4()) {
        const auto byte = cp1251::fromUnicode(code);
        if (!byte)
            return std::nullopt;
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

QString messageToQString(std::string_view message) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs on conversion to QString, which must precede hasError(); Stateless makes a
    // sequence cut off at the end an error.
    QString decoded = utf8.decode(QByteArrayView(message.data(), static_cast<qsizetype>(message.size())));
    if (!utf8.hasError())
        return decoded;
    return toQString(message);
}

}  // namespace slovar
