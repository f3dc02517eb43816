#include "import/writer/rtftext.h"

#include <array>
#include <charconv>
#include <cstring>

#include "base/bytewords.h"
#include "base/cp1251.h"
#include "base/hexdigit.h"
#include "base/utf.h"

namespace slovar::import {
namespace {

// What each Windows-1251 byte becomes: the byte itself, nothing (a control
// character), or an escape.
enum class ByteForm : unsigned char { Plain, Dropped, Escaped };

struct ByteTable {
    std::array<ByteForm, 256> form{};
    // The escape of each escaped byte, and its length.
    std::array<std::array<char, 6>, 256> escape{};
    std::array<unsigned char, 256> escapeLength{};
};

const ByteTable& byteTable() {
    static const ByteTable table = [] {
        ByteTable t;
        for (int b = 0; b < 256; ++b) {
            auto& escape = t.escape[b];
            if (b == '\\' || b == '{' || b == '}') {
                t.form[b] = ByteForm::Escaped;
                escape = {'\\', static_cast<char>(b)};
            } else if (b >= 0x80) {
                t.form[b] = ByteForm::Escaped;
                escape = {'\\', '\'', hexDigit(b >> 4), hexDigit(b)};
            } else if (b == '\t') {
                t.form[b] = ByteForm::Escaped;
                escape = {'\\', 't', 'a', 'b', ' '};
            } else if (!utf::isControlCharacter(static_cast<char32_t>(b))) {
                t.form[b] = ByteForm::Plain;
            } else {
                t.form[b] = ByteForm::Dropped;
            }
            t.escapeLength[b] = static_cast<unsigned char>(strnlen(escape.data(), escape.size()));
        }
        return t;
    }();
    return table;
}

void appendEscaped(std::string& out, const ByteTable& table, unsigned char byte) {
    out.append(table.escape[byte].data(), table.escapeLength[byte]);
}

// The Windows-1251 byte of each code point below U+0800 (two UTF-8 bytes at
// most), 0 where the code page has none; the few above (dashes, quotes, €, №,
// ™) are looked up as they come.
const std::array<unsigned char, 0x800>& codePageBytes() {
    static const std::array<unsigned char, 0x800> table = [] {
        std::array<unsigned char, 0x800> t{};
        for (char32_t cp = 0x80; cp < 0x800; ++cp)
            if (const auto byte = cp1251::fromUnicode(cp))
                t[cp] = *byte;
        return t;
    }();
    return table;
}

// \uN takes a signed 16-bit number; characters beyond the BMP go as a
// surrogate pair. Writes the escape at out (18 bytes at most) and returns its
// length.
std::size_t unicodeEscape(char* out, char32_t cp) {
    char* at = out;
    auto unit = [&](unsigned u) {
        *at++ = '\\';
        *at++ = 'u';
        at = std::to_chars(at, at + 6, u > 0x7FFF ? static_cast<int>(u) - 0x10000 : static_cast<int>(u)).ptr;
        *at++ = '?';
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + static_cast<unsigned>(cp >> 10));
        unit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
        unit(static_cast<unsigned>(cp));
    }
    return static_cast<std::size_t>(at - out);
}

// The escape of each code point from U+00A0 to U+07FF (the characters of
// two UTF-8 bytes that are not controls): \'xx for one of the code page,
// else \uN?; seven bytes at most, so that one store of eight writes it.
struct TwoByteEscapes {
    std::array<std::array<char, 8>, 0x800> escape{};
    std::array<unsigned char, 0x800> length{};
    std::array<bool, 0x800> unicode{};  // written as \uN
};

const TwoByteEscapes& twoByteEscapes() {
    static const TwoByteEscapes table = [] {
        TwoByteEscapes t;
        const ByteTable& bytes = byteTable();
        const auto& codePage = codePageBytes();
        for (char32_t cp = 0xA0; cp < 0x800; ++cp) {
            char buffer[32];
            std::size_t length;
            if (const unsigned char byte = codePage[cp]) {
                length = bytes.escapeLength[byte];
                std::memcpy(buffer, bytes.escape[byte].data(), length);
            } else {
                length = unicodeEscape(buffer, cp);
                t.unicode[cp] = true;
            }
            std::memcpy(t.escape[cp].data(), buffer, length);
            t.length[cp] = static_cast<unsigned char>(length);
        }
        return t;
    }();
    return table;
}

// The length of the run of bytes from pos on that stand for themselves:
// eight at a time while none is a control character, '\\' or above 'z'
// (the braces, and bytes of more than ASCII), then one at a time.
std::size_t plainRun(const ByteTable& table, std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (text.size() - end >= 8) {
        const std::uint64_t word = bytewords::load(text.data() + end);
        if (bytewords::anyBelow(word, 0x20) || bytewords::anyAbove(word, 'z') || bytewords::anyIs(word, '\\'))
            break;
        end += 8;
    }
    while (end < text.size() && table.form[static_cast<unsigned char>(text[end])] == ByteForm::Plain)
        ++end;
    return end - pos;
}

}  // namespace

namespace {

// Output gathered a few hundred bytes at a time, so that a character's escape
// is a few stores, not an append of its own.
class Gather {
public:
    static constexpr std::size_t kMostPerCharacter = 32;
    // Plain text up to this long is gathered too; longer runs go straight out.
    static constexpr std::size_t kGatheredRun = 128;

    explicit Gather(std::string& out) : out_(out) {}
    ~Gather() { flush(); }
    Gather(const Gather&) = delete;
    Gather& operator=(const Gather&) = delete;

    void flush() {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }
    // Room for one character's escape (a \uN? pair at most), or for size bytes.
    void makeRoom(std::size_t size = kMostPerCharacter) {
        if (used_ + size > buffer_.size())
            flush();
    }
    // A character's \\uN? escape.
    void putUnicode(char32_t cp) { used_ += unicodeEscape(buffer_.data() + used_, cp); }
    // Eight bytes stored, size of them kept (size at most eight; room made).
    void putEight(const char* data, std::size_t size) {
        std::memcpy(buffer_.data() + used_, data, 8);
        used_ += size;
    }
    void put(const char* data, std::size_t size) {
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
    }
    std::string& out() {
        flush();
        return out_;
    }

private:
    std::string& out_;
    std::array<char, 512> buffer_;
    std::size_t used_ = 0;
};

}  // namespace

std::size_t RtfText::appendUtf8(std::string& out, std::string_view utf8) {
    const ByteTable& table = byteTable();
    const auto& codePage = codePageBytes();
    const TwoByteEscapes& twoByte = twoByteEscapes();
    std::size_t escaped = 0;
    Gather gather(out);
    auto putEscaped = [&](unsigned char byte) { gather.put(table.escape[byte].data(), table.escapeLength[byte]); };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        // Two bytes that make one character below U+0800: the Cyrillic letters.
        if (utf::twoByteCharacterAt(utf8, pos)) {
            const char32_t cp = (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3F);
            pos += 2;
            if (utf::isControlCharacter(cp))
                continue;  // C1
            gather.makeRoom();
            gather.putEight(twoByte.escape[cp].data(), twoByte.length[cp]);
            escaped += twoByte.unicode[cp];
            continue;
        }
        if (const std::size_t plain = plainRun(table, utf8, pos)) {
            if (plain <= Gather::kGatheredRun) {
                gather.makeRoom(plain);
                gather.put(utf8.data() + pos, plain);
            } else {
                gather.out().append(utf8.data() + pos, plain);
            }
            pos += plain;
            continue;
        }
        const char32_t cp = utf::nextCodePoint(utf8, pos);
        gather.makeRoom();
        if (cp < 0x80) {
            if (table.form[cp] == ByteForm::Escaped)
                putEscaped(static_cast<unsigned char>(cp));
        } else if (utf::isControlCharacter(cp)) {
            continue;  // C1
        } else if (cp < codePage.size()) {
            if (const unsigned char byte = codePage[cp]) {
                putEscaped(byte);
            } else {
                gather.putUnicode(cp);
                ++escaped;
            }
        } else if (const auto byte = cp1251::fromUnicode(cp)) {
            putEscaped(*byte);
        } else {
            gather.putUnicode(cp);
            ++escaped;
        }
    }
    return escaped;
}

void RtfText::appendCp1251(std::string& out, std::string_view bytes) {
    const ByteTable& table = byteTable();
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (const std::size_t plain = plainRun(table, bytes, pos)) {
            out.append(bytes.data() + pos, plain);
            pos += plain;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[pos++]);
        if (table.form[byte] == ByteForm::Escaped)
            appendEscaped(out, table, byte);
    }
}

}  // namespace slovar::import
