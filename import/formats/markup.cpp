#include "import/formats/markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/asciitext.h"
#include "base/hexdigit.h"
#include "import/formats/colornames.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

// What a tag does to the text inside it.
enum class Effect {
    Bold,
    Italic,
    Underline,
    Superscript,
    Subscript,
    Color,      // colour from the attribute "color" (HTML's font) or "c" (XDXF)
    PangoSpan,  // Pango's span attributes
    HtmlSpan,   // a CSS style attribute
    Break,      // a line break
    Block,      // starts and ends on a line of its own
    Cell,       // a table cell: set apart from its neighbours by a space
    Indent,     // a block one margin level deeper
    Brackets,   // text shown in [ ] (XDXF transcription)
    Skip,       // content dropped (scripts, styles, resource references)
};

struct TagRule {
    std::string_view name;
    Effect effect;
};

constexpr std::array kPangoTags = {
    TagRule{"b", Effect::Bold},          TagRule{"i", Effect::Italic},      TagRule{"u", Effect::Underline},
    TagRule{"sup", Effect::Superscript}, TagRule{"sub", Effect::Subscript}, TagRule{"span", Effect::PangoSpan},
};

constexpr std::array kHtmlTags = {
    TagRule{"b", Effect::Bold},          TagRule{"strong", Effect::Bold},       TagRule{"i", Effect::Italic},
    TagRule{"em", Effect::Italic},       TagRule{"u", Effect::Underline},       TagRule{"ins", Effect::Underline},
    TagRule{"sup", Effect::Superscript}, TagRule{"sub", Effect::Subscript},     TagRule{"font", Effect::Color},
    TagRule{"span", Effect::HtmlSpan},   TagRule{"br", Effect::Break},          TagRule{"p", Effect::Block},
    TagRule{"div", Effect::Block},       TagRule{"li", Effect::Block},          TagRule{"tr", Effect::Block},
    TagRule{"dt", Effect::Block},        TagRule{"h1", Effect::Block},          TagRule{"h2", Effect::Block},
    TagRule{"h3", Effect::Block},        TagRule{"h4", Effect::Block},          TagRule{"h5", Effect::Block},
    TagRule{"h6", Effect::Block},        TagRule{"hr", Effect::Block},          TagRule{"td", Effect::Cell},
    TagRule{"th", Effect::Cell},         TagRule{"blockquote", Effect::Indent}, TagRule{"ul", Effect::Indent},
    TagRule{"ol", Effect::Indent},       TagRule{"dd", Effect::Indent},         TagRule{"script", Effect::Skip},
    TagRule{"style", Effect::Skip},      TagRule{"head", Effect::Skip},
};

constexpr std::array kXdxfTags = {
    TagRule{"k", Effect::Bold},          TagRule{"b", Effect::Bold},
    TagRule{"i", Effect::Italic},        TagRule{"u", Effect::Underline},
    TagRule{"sup", Effect::Superscript}, TagRule{"sub", Effect::Subscript},
    TagRule{"c", Effect::Color},         TagRule{"br", Effect::Break},
    TagRule{"def", Effect::Block},       TagRule{"blockquote", Effect::Indent},
    TagRule{"tr", Effect::Brackets},     TagRule{"rref", Effect::Skip},
};

struct NamedEntity {
    std::string_view name;
    char32_t codePoint;
};

constexpr std::array kEntities = {
    NamedEntity{"amp", '&'},       NamedEntity{"lt", '<'},       NamedEntity{"gt", '>'},
    NamedEntity{"quot", '"'},      NamedEntity{"apos", '\''},    NamedEntity{"nbsp", 0xA0},
    NamedEntity{"shy", 0xAD},      NamedEntity{"laquo", 0xAB},   NamedEntity{"raquo", 0xBB},
    NamedEntity{"ndash", 0x2013},  NamedEntity{"mdash", 0x2014}, NamedEntity{"hellip", 0x2026},
    NamedEntity{"bdquo", 0x201E},  NamedEntity{"ldquo", 0x201C}, NamedEntity{"rdquo", 0x201D},
    NamedEntity{"lsquo", 0x2018},  NamedEntity{"rsquo", 0x2019}, NamedEntity{"copy", 0xA9},
    NamedEntity{"reg", 0xAE},      NamedEntity{"deg", 0xB0},     NamedEntity{"plusmn", 0xB1},
    NamedEntity{"middot", 0xB7},   NamedEntity{"bull", 0x2022},  NamedEntity{"sect", 0xA7},
    NamedEntity{"para", 0xB6},     NamedEntity{"times", 0xD7},   NamedEntity{"minus", 0x2212},
    NamedEntity{"numero", 0x2116}, NamedEntity{"acute", 0xB4},   NamedEntity{"euro", 0x20AC},
};

// Nesting deeper than this is kept as text without further formatting.
constexpr std::size_t kMaxDepth = 256;
// The longest entity body looked for ("#x10FFFF", "hellip", ...) and then some.
constexpr std::size_t kMaxEntityLength = 12;
// Longer than any tag name a table knows ("blockquote").
constexpr std::size_t kLongestTagName = 16;

using ascii::trim;

// ASCII only, as the C locale has it, without a call per byte.
constexpr bool isNameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
           c == ':' || c == '.';
}

constexpr bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The code point of an entity's body (what stands between & and ;).
std::optional<char32_t> entityValue(std::string_view body) {
    if (body.size() >= 2 && body[0] == '#') {
        std::uint32_t value = 0;
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        for (char c : digits) {
            const int d = hex ? hexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
            if (d < 0)
                return std::nullopt;
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        }
        if (value == 0 || value > 0x10FFFF)
            return 0xFFFD;
        return static_cast<char32_t>(value);
    }
    for (const NamedEntity& entity : kEntities)
        if (entity.name == body)
            return entity.codePoint;
    return std::nullopt;
}

// Text with its entities resolved; an unknown or unterminated one stays as written.
std::string decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        // Entities are short: look for the ';' only nearby, which keeps a
        // text full of '&' linear.
        const std::size_t near = text.substr(amp + 1, kMaxEntityLength).find(';');
        const std::size_t semi = near == std::string_view::npos ? near : amp + 1 + near;
        std::optional<char32_t> value;
        if (semi != std::string_view::npos)
            value = entityValue(text.substr(amp + 1, semi - amp - 1));
        if (value) {
            appendUtf8(out, *value);
            pos = semi + 1;
        } else {
            out += '&';
            pos = amp + 1;
        }
    }
    return out;
}

// Calls found(name, value) for each attribute of a tag's attribute text, in
// their order, the value as written, until found returns true.
template <class Found>
void forEachAttribute(std::string_view attrs, Found&& found) {
    std::size_t pos = 0;
    while (pos < attrs.size()) {
        while (pos < attrs.size() && !isNameChar(attrs[pos]))
            ++pos;
        const std::size_t nameStart = pos;
        while (pos < attrs.size() && isNameChar(attrs[pos]))
            ++pos;
        const std::string_view name = attrs.substr(nameStart, pos - nameStart);
        while (pos < attrs.size() && isBlank(attrs[pos]))
            ++pos;
        std::string_view value;
        if (pos < attrs.size() && attrs[pos] == '=') {
            ++pos;
            while (pos < attrs.size() && isBlank(attrs[pos]))
                ++pos;
            if (pos < attrs.size() && (attrs[pos] == '"' || attrs[pos] == '\'')) {
                const char quote = attrs[pos++];
                const std::size_t end = std::min(attrs.find(quote, pos), attrs.size());
                value = attrs.substr(pos, end - pos);
                pos = end + 1;
            } else {
                const std::size_t start = pos;
                while (pos < attrs.size() && !isBlank(attrs[pos]))
                    ++pos;
                value = attrs.substr(start, pos - start);
            }
        }
        if (!name.empty() && found(name, value))
            return;
    }
}

// The value of one attribute in a tag's attribute text, entities resolved.
std::optional<std::string> attribute(std::string_view attrs, std::string_view wanted) {
    std::optional<std::string> value;
    forEachAttribute(attrs, [&](std::string_view name, std::string_view written) {
        if (!ascii::equalIgnoringCase(name, wanted))
            return false;
        value = decodeEntities(written);
        return true;
    });
    return value;
}

// A tag's attributes read once, for a tag of which several are looked up:
// the first few kept in place, a tag with more read again for each.
class Attributes {
public:
    explicit Attributes(std::string_view attrs) : text_(attrs) {
        forEachAttribute(attrs, [&](std::string_view name, std::string_view value) {
            if (count_ == kept_.size()) {
                overflow_ = true;
                return true;
            }
            kept_[count_++] = {name, value};
            return false;
        });
    }
    // The first one of that name, entities resolved, as attribute() gives it.
    std::optional<std::string> operator[](std::string_view wanted) const {
        if (overflow_)
            return attribute(text_, wanted);
        for (std::size_t k = 0; k < count_; ++k)
            if (ascii::equalIgnoringCase(kept_[k].first, wanted))
                return decodeEntities(kept_[k].second);
        return std::nullopt;
    }

private:
    std::string_view text_;
    std::array<std::pair<std::string_view, std::string_view>, 8> kept_;
    std::size_t count_ = 0;
    bool overflow_ = false;
};

bool isBoldWeight(std::string_view weight) {
    const std::string w = ascii::toLower(trim(weight));
    if (w == "bold" || w == "bolder" || w == "semibold" || w == "ultrabold" || w == "heavy" || w == "ultraheavy")
        return true;
    return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); }) &&
           w.size() <= 4 && std::stoi(w) >= 600;
}

// What a span's attributes do to the style: each part only when an
// attribute sets it.
struct SpanEffect {
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;

    void applyTo(Style& style) const {
        if (color)
            style.color = color;
        if (bold)
            style.bold = *bold;
        if (italic)
            style.italic = *italic;
        if (underline)
            style.underline = *underline;
    }
};

SpanEffect pangoSpanEffect(std::string_view text) {
    SpanEffect effect;
    const Attributes attrs(text);
    for (std::string_view key : {"foreground", "fgcolor", "color"})
        if (auto value = attrs[key])
            if (auto rgb = parseColor(*value))
                effect.color = rgb;
    for (std::string_view key : {"weight", "font_weight"})
        if (auto value = attrs[key])
            effect.bold = isBoldWeight(*value);
    for (std::string_view key : {"style", "font_style"})
        if (auto value = attrs[key]) {
            const std::string v = ascii::toLower(trim(*value));
            effect.italic = v == "italic" || v == "oblique";
        }
    if (auto value = attrs["underline"]) {
        const std::string v = ascii::toLower(trim(*value));
        effect.underline = v != "none" && v != "false";
    }
    return effect;
}

// A dictionary writes the same few spans over and over: the effects of the
// last few read are kept, by their attribute text.
void applyPangoSpan(std::string_view text, Style& style) {
    struct Known {
        std::string text;
        SpanEffect effect;
    };
    constexpr std::size_t kKnown = 8;
    constexpr std::size_t kLongestKnown = 256;
    thread_local std::array<Known, kKnown> known;
    thread_local std::size_t count = 0, next = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (known[k].text == text) {
            known[k].effect.applyTo(style);
            return;
        }
    const SpanEffect effect = pangoSpanEffect(text);
    effect.applyTo(style);
    if (text.size() <= kLongestKnown) {
        known[next] = {std::string(text), effect};
        next = (next + 1) % kKnown;
        count = std::min(count + 1, kKnown);
    }
}

void applyCss(std::string_view css, Style& style) {
    std::size_t pos = 0;
    while (pos <= css.size()) {
        const std::size_t end = std::min(css.find(';', pos), css.size());
        const std::string_view declaration = css.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string key = ascii::toLower(trim(declaration.substr(0, colon)));
        const std::string value = ascii::toLower(trim(declaration.substr(colon + 1)));
        if (key == "color") {
            if (auto rgb = parseColor(value))
                style.color = rgb;
        } else if (key == "font-weight") {
            style.bold = isBoldWeight(value);
        } else if (key == "font-style") {
            style.italic = value == "italic" || value == "oblique";
        } else if (key == "text-decoration" || key == "text-decoration-line") {
            style.underline = value.find("underline") != std::string::npos;
        } else if (key == "vertical-align") {
            style.superscript = value == "super";
            style.subscript = value == "sub";
        }
    }
}

class MarkupConverter {
public:
    MarkupConverter(Markup kind, BodyBuilder& body) : kind_(kind), body_(body) {}

    void run(std::string_view text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t lt = text.find('<', pos);
            const std::size_t textEnd = lt == std::string_view::npos ? text.size() : lt;
            if (textEnd > pos)
                emitDecoded(text.substr(pos, textEnd - pos));
            if (lt == std::string_view::npos)
                break;
            pos = markupAt(text, lt);
        }
    }

private:
    // An element open: the rule of its tag (one per tag name, so a closing
    // tag finds it by its rule) and what it changed, to be put back.
    struct Frame {
        const TagRule* rule;
        Style style;
        int indent;
        bool skipping;
    };

    // Handles what starts with '<' at lt; returns where scanning goes on.
    std::size_t markupAt(std::string_view text, std::size_t lt) {
        const std::string_view rest = text.substr(lt);
        if (rest.starts_with("<!--")) {
            const std::size_t end = text.find("-->", lt + 4);
            return end == std::string_view::npos ? text.size() : end + 3;
        }
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = text.find("]]>", lt + 9);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            emitText(text.substr(lt + 9, stop - lt - 9));
            return end == std::string_view::npos ? text.size() : end + 3;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            const std::size_t end = text.find('>', lt);
            return end == std::string_view::npos ? text.size() : end + 1;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        const std::size_t nameStart = lt + (closing ? 2 : 1);
        if (nameStart >= text.size() || !std::isalpha(static_cast<unsigned char>(text[nameStart]))) {
            emitText("<");  // a lone '<' is text
            return lt + 1;
        }
        std::size_t pos = nameStart;
        while (pos < text.size() && isNameChar(text[pos]))
            ++pos;
        // Lower case on the stack: a name longer than any known tag is
        // unknown and stays as it is written.
        std::array<char, kLongestTagName> lowered;
        std::string_view name = text.substr(nameStart, pos - nameStart);
        if (name.size() <= lowered.size()) {
            std::transform(name.begin(), name.end(), lowered.begin(), [](char c) { return ascii::toLower(c); });
            name = std::string_view(lowered.data(), name.size());
        }
        // The tag ends at the first '>' outside quotes.
        const std::size_t attrStart = pos;
        char quote = 0;
        while (pos < text.size() && (quote != 0 || text[pos] != '>')) {
            if (quote != 0 && text[pos] == quote)
                quote = 0;
            else if (quote == 0 && (text[pos] == '"' || text[pos] == '\''))
                quote = text[pos];
            ++pos;
        }
        if (pos >= text.size()) {
            // Never closed: the rest is text (no later '<' could close either,
            // and scanning on from each would take quadratic time).
            emitDecoded(text.substr(lt));
            return text.size();
        }
        std::string_view attrs = text.substr(attrStart, pos - attrStart);
        const bool selfClosing = !attrs.empty() && attrs.back() == '/';
        if (selfClosing)
            attrs.remove_suffix(1);
        if (closing)
            closeTag(name);
        else
            openTag(name, attrs, selfClosing);
        return pos + 1;
    }

    const TagRule* ruleOf(std::string_view name) const {
        const auto find = [&](const auto& table) -> const TagRule* {
            for (const TagRule& rule : table)
                if (rule.name == name)
                    return &rule;
            return nullptr;
        };
        switch (kind_) {
        case Markup::Pango:
            return find(kPangoTags);
        case Markup::Html:
            return find(kHtmlTags);
        case Markup::Xdxf:
            return find(kXdxfTags);
        }
        return nullptr;
    }

    void openTag(std::string_view name, std::string_view attrs, bool selfClosing) {
        const TagRule* rule = ruleOf(name);
        if (rule == nullptr || openEmptyElement(rule->effect))
            return;
        if (selfClosing || frames_.size() >= kMaxDepth)
            return;
        frames_.push_back(Frame{rule, style_, body_.indent(), skipping_});
        applyEffect(rule->effect, attrs);
    }

    // A line break, or the edge of a block or of a table cell: it holds
    // nothing and is done at once. False for any other element.
    bool openEmptyElement(Effect effect) {
        switch (effect) {
        case Effect::Break:
            if (!skipping_)
                body_.endLine(true);
            return true;
        case Effect::Block:
            body_.endLine(false);
            return true;
        case Effect::Cell:
            emitText(" ");
            return true;
        default:
            return false;
        }
    }

    // What an element does from its opening tag to its closing one.
    void applyEffect(Effect effect, std::string_view attrs) {
        switch (effect) {
        case Effect::Bold:
            style_.bold = true;
            break;
        case Effect::Italic:
            style_.italic = true;
            break;
        case Effect::Underline:
            style_.underline = true;
            break;
        case Effect::Superscript:
            style_.superscript = true;
            style_.subscript = false;
            break;
        case Effect::Subscript:
            style_.subscript = true;
            style_.superscript = false;
            break;
        case Effect::Color:
            if (auto value = attribute(attrs, kind_ == Markup::Xdxf ? "c" : "color")) {
                if (auto rgb = parseColor(*value))
                    style_.color = rgb;
            } else if (kind_ == Markup::Xdxf) {
                style_.color = 0x008000;  // XDXF's <c> without a colour is green
            }
            if (kind_ == Markup::Html)
                if (auto css = attribute(attrs, "style"))
                    applyCss(*css, style_);
            break;
        case Effect::PangoSpan:
            applyPangoSpan(attrs, style_);
            break;
        case Effect::HtmlSpan:
            if (auto css = attribute(attrs, "style"))
                applyCss(*css, style_);
            break;
        case Effect::Indent:
            body_.endLine(false);
            body_.setIndent(body_.indent() + 1);
            break;
        case Effect::Brackets:
            emitText("[");
            break;
        case Effect::Skip:
            skipping_ = true;
            break;
        case Effect::Break:
        case Effect::Block:
        case Effect::Cell:
            break;
        }
    }

    void closeTag(std::string_view name) {
        const TagRule* rule = ruleOf(name);
        if (rule == nullptr)
            return;
        if (rule->effect == Effect::Block) {
            body_.endLine(false);
            return;
        }
        // Close the innermost open element of that name and everything opened
        // inside it; a closing tag with nothing open is ignored.
        auto it = std::find_if(frames_.rbegin(), frames_.rend(), [&](const Frame& f) { return f.rule == rule; });
        if (it == frames_.rend())
            return;
        const std::size_t target = static_cast<std::size_t>(frames_.rend() - it) - 1;
        while (frames_.size() > target) {
            const Frame frame = frames_.back();
            frames_.pop_back();
            if (frame.rule->effect == Effect::Brackets)
                emitText("]");
            style_ = frame.style;
            skipping_ = frame.skipping;
            if (frame.rule->effect == Effect::Indent)
                body_.endLine(false);
            body_.setIndent(frame.indent);
        }
    }

    // The builder keeps the source's line breaks for Pango and XDXF; for HTML
    // it was made to collapse them with the other white space.
    void emitText(std::string_view text) {
        if (!skipping_ && !text.empty())
            body_.append(text, style_);
    }
    // Text with its entities resolved (most text has none).
    void emitDecoded(std::string_view text) {
        if (text.find('&') == std::string_view::npos)
            emitText(text);
        else
            emitText(decodeEntities(text));
    }

    Markup kind_;
    BodyBuilder& body_;
    Style style_;
    bool skipping_ = false;
    std::vector<Frame> frames_;
};

}  // namespace

void appendMarkup(std::string_view text, Markup kind, BodyBuilder& body) { MarkupConverter(kind, body).run(text); }

}  // namespace slovar::import
