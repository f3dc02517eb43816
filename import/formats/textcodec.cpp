/*
 * Turns bytes in a detected or named encoding into UTF-8 for the readers, and flattens text to one
 * line. decodeUnicodeOr8Bit takes a whole text: it tries UTF-16 and UTF-8 first, then hands the
 * bytes to decodeNamed, with Windows-1251 as the last resort. decodeNamed leaves names other than
 * Windows-1251 and UTF-8 to Converter, which wraps iconv. On the UTF-16, UTF-8 and iconv paths
 * undecodable input becomes U+FFFD instead of an error.
 */
#include "import/formats/textcodec.h"

#include <iconv.h>

#include <cerrno>

#include "base/asciitext.h"
#include "base/cp1251.h"

namespace slovar::import {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 as UTF-8: a surrogate without its partner, and an odd last byte,
// become U+FFFD.
std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t k) {
        const auto a = static_cast<unsigned char>(bytes[k]);
        const auto b = static_cast<unsigned char>(bytes[k + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::string out;
    // A two-byte unit gives at most three UTF-8 bytes and a surrogate pair's four bytes give four,
    // so half as much again covers the whole units.
    out.reserve(bytes.size() + bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t c = unit(2 * i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(2 * i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
                utf::appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // Only the lone surrogate is replaced; the unit after it is read afresh, so D83D 0041
        // gives U+FFFD and then A.
        utf::appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
    if (bytes.size() % 2 != 0)
        utf::appendUtf8(out, kReplacement);
    return out;
}

// The C library's converter for one encoding into UTF-8, closed with it.
class Converter {
public:
    explicit Converter(const std::string& from) : handle_(iconv_open("UTF-8", from.c_str())) {}
    ~Converter() {
        if (valid())
            iconv_close(handle_);
    }
    // A copy would close the same handle twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // A byte the encoding has no character for becomes U+FFFD.
    std::string convert(std::string_view bytes) {
        std::string out;
        out.reserve(bytes.size() * 2);
        char buffer[4096];
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t done = iconv(handle_, &in, &inLeft, &to, &toLeft);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            // E2BIG only means that the buffer is full: its bytes are already in out, and the next
            // round goes on from in. Any other failure, a character cut off at the end included,
            // gives up one byte and tries again from the next.
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                utf::appendUtf8(out, kReplacement);
                ++in;
                --inLeft;
                // Back to the initial shift state, so that a failed sequence does not colour the
                // bytes after it.
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t handle_;
};

}  // namespace

std::string controlsAsSpaces(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The length is in bytes: a C1 control such as C2 85 takes two and becomes one space.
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
        // Moves pos past what it read, so pos - start tells a lone byte from a longer character.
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
    // Tested first, since Windows-1251 would read the two bytes of a UTF-8 Cyrillic letter as two
    // characters.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return cp1251::toUtf8(bytes);
}

bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.size() < 2)
        return false;
    const unsigned char b0 = static_cast<unsigned char>(bytes[0]);
    const unsigned char b1 = static_cast<unsigned char>(bytes[1]);
    // The same four cases that decodeUnicodeOr8Bit sends to decodeUtf16; keep the two in step.
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 != 0 && b0 < 0x80 && b1 == 0) ||
           (b0 == 0 && b1 != 0 && b1 < 0x80);
}

std::string decodeUnicodeOr8Bit(std::string_view bytes, std::string_view eightBitEncoding) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
        return decodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF)
        return decodeUtf16(bytes.substr(2), true);
    // The mark settles the encoding: a bad byte later on does not send the text to the 8-bit
    // fallback.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        return sanitizeUtf8(bytes.substr(kUtf8Bom.size()));
    // UTF-16 without a byte-order mark: an ASCII first character ('#' of a
    // header, a Latin headword) shows a zero byte beside it.
    if (bytes.size() >= 2 && byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0)
        return decodeUtf16(bytes, false);
    if (bytes.size() >= 2 && byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80)
        return decodeUtf16(bytes, true);
    // Comes after the UTF-16 tests because ASCII text in UTF-16, such as 23 00, is valid UTF-8
    // too, with zero bytes in it.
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
    // An encoding name iconv_open refuses returns false with utf8 untouched, and the caller picks
    // the fallback.
    Converter converter(name);
    if (!converter.valid())
        return false;
    utf8 = converter.convert(bytes);
    return true;
}

}  // namespace slovar::import
