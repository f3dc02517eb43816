/*
 * Parses JSON text into a tree of JsonValue. parse() runs a JsonParser, whose parseValue() looks
 * at the next character and hands over to the method for that kind; arrays and objects call
 * parseValue() again for what they hold. All of them share one position, pos_, which moves forward
 * and never back. The first error throws a LexiconError with that position, so a caller gets a
 * whole tree or none.
 */
#include "import/lexicon/jsonvalue.h"

#include <charconv>

#include "base/hexdigit.h"
#include "base/utf.h"
#include "import/lexicon/lexiconerror.h"

namespace slovar::lexicon {

namespace {

// Deeper than any lexicon file nests (meta.json: three levels), shallow
// enough that a damaged file cannot exhaust the stack.
constexpr int kMaxDepth = 32;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Recursive descent over the text; every step checks the end first.
class JsonParser {
public:
    JsonParser(std::string_view text, const std::filesystem::path& file) : text_(text), file_(file) {}

    JsonValue document() {
        JsonValue value = parseValue(0);
        skipSpace();
        if (pos_ != text_.size())
            fail("text after the end of the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw LexiconError(file_, "not valid JSON at byte " + std::to_string(pos_) + ": " + what);
    }

    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
    }

    // Leaves pos_ on the character it returns, past any space, so an error raised by the caller
    // names that character's byte.
    char peek() {
        skipSpace();
        if (pos_ == text_.size())
            fail("the text ends too soon");
        return text_[pos_];
    }

    void expect(char c) {
        if (peek() != c)
            fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    JsonValue parseValue(int depth) {
        // depth counts the containers around a value: one inside 32 arrays parses, one inside 33
        // fails.
        if (depth > kMaxDepth)
            fail("nested too deeply");
        JsonValue value;
        const char c = peek();
        if (c == '{') {
            parseObject(value, depth);
        } else if (c == '[') {
            parseArray(value, depth);
        } else if (c == '"') {
            value.kind_ = JsonValue::Kind::String;
            value.text_ = parseString();
        } else if (word("true") || word("false")) {
            value.kind_ = JsonValue::Kind::Boolean;
            value.boolean_ = c == 't';
        } else if (!word("null")) {
            value.kind_ = JsonValue::Kind::Number;
            value.number_ = parseNumber();
        }
        return value;
    }

    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w)
            return false;
        pos_ += w.size();
        return true;
    }

    void parseArray(JsonValue& value, int depth) {
        value.kind_ = JsonValue::Kind::Array;
        expect('[');
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            value.items_.push_back(parseValue(depth + 1));
            if (peek() == ']') {
                ++pos_;
                return;
            }
            // A value must follow the comma: for [1,] the next parseValue() meets the bracket and
            // fails.
            expect(',');
        }
    }

    void parseObject(JsonValue& value, int depth) {
        value.kind_ = JsonValue::Kind::Object;
        expect('{');
        if (peek() == '}') {
            ++pos_;
            return;
        }
        for (;;) {
            if (peek() != '"')
                fail("a member's name expected");
            // keys_ and items_ grow in step, as member() pairs them by index.
            value.keys_.push_back(parseString());
            expect(':');
            value.items_.push_back(parseValue(depth + 1));
            if (peek() == '}') {
                ++pos_;
                return;
            }
            expect(',');
        }
    }

    double parseNumber() {
        const char* first = text_.data() + pos_;
        double number = 0;
        // from_chars ignores the locale and stops at the first character that is not part of the
        // number, so in [12,3] it leaves end on the comma after 12.
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), number);
        if (error != std::errc() || end == first)
            fail("a value expected");
        pos_ += static_cast<std::size_t>(end - first);
        return number;
    }

    std::string parseString() {
        ++pos_;  // the opening quote
        std::string out;
        for (;;) {
            if (pos_ >= text_.size())
                fail("a string is not closed");
            const char c = text_[pos_++];
            if (c == '"')
                return out;
            // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and
            // be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character inside a string");
            if (c == '\\')
                parseEscape(out);
            else
                out += c;
        }
    }

    void parseEscape(std::string& out) {
        if (pos_ >= text_.size())
            fail("a string is not closed");
        const char c = text_[pos_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            fail("an unknown escape");
        }
        char32_t unit = hex4();
        // Characters above U+FFFF come as two escapes: D83D then DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. word() is tested last, so a following escape is consumed here only
        // after a high surrogate.
        if (unit >= 0xD800 && unit <= 0xDBFF && word("\\u")) {
            const char32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                fail("a surrogate without its partner");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        utf::appendUtf8(out, unit);
    }

    char32_t hex4() {
        // pos_ never passes the size, so the subtraction cannot wrap.
        if (text_.size() - pos_ < 4)
            fail("a \\u escape is cut short");
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(text_[pos_++]);
            if (digit < 0)
                fail("a \\u escape holds a character that is not hexadecimal");
            // The digits 0451 give 0, 4, 69 and 1105, which is U+0451.
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        return unit;
    }

    std::string_view text_;
    const std::filesystem::path& file_;
    std::size_t pos_ = 0;
};

JsonValue JsonValue::parse(std::string_view text, const std::filesystem::path& file) {
    // The tree owns copies of its strings, so the text may be dropped afterwards.
    return JsonParser(text, file).document();
}

const JsonValue* JsonValue::member(std::string_view key) const {
    if (kind_ != Kind::Object)
        return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key)
            return &items_[i];
    }
    return nullptr;
}

}  // namespace slovar::lexicon
