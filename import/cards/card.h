#pragma once
// What every source format is read into before the dictionary is written:
// cards of one or more headwords and a body of formatted lines. Text is UTF-8
// here; the writer turns it into Windows-1251 index lines and rich-text pages.
// A source keeps its cards compactly (CardStore): about the size of their
// text, so a large source fits in memory beside its file.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace slovar::import {

// The formatting a page can show. Everything else a source marks up is kept
// as plain text or dropped.
struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    bool subscript = false;
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    bool operator==(const Style&) const = default;
};

struct Run {
    std::string text;  // UTF-8; never holds a line break
    Style style;
};

struct BodyLine {
    int indent = 0;  // margin level, 0..9
    std::vector<Run> runs;
};

struct Headword {
    std::string text;   // UTF-8, as the source writes it, markup and escapes resolved: what is indexed
    std::string extra;  // UTF-8; shown after the heading but not indexed (the parts a source marks so)
};

struct Card {
    std::vector<Headword> headwords;  // at least one
    std::vector<BodyLine> body;
    std::size_t sourceLine = 0;  // 1-based line (or entry number) in the source, for messages
};

// A card's body in the compact form the store keeps it in. Text bytes stand
// for themselves (UTF-8; a tab is text); a few bytes below 0x20 mark the rest:
//   kLineEnd ends every line, so a plain line costs its text and one byte;
//   kIndent + N (N = 1..9) at a line's start gives its margin level;
//   kRunStart starts a run of its own style: a flags byte, and with a colour
//   four more bytes of six bits each, every one of them 0x40 or more.
// A line whose first run has the plain style starts with that run's text.
// Every other byte below 0x20 in a run's text is written as a space, so that
// none is taken for a mark (the readers have made every control character a
// space before: utf::controlCharacterAt).
namespace body {

constexpr char kRunStart = '\x01';
constexpr char kLineEnd = '\n';
constexpr char kIndent = '\x10';

// Appends one line to bytes.
void appendLine(std::string& bytes, int indent, const std::vector<Run>& runs);
std::string encode(const std::vector<BodyLine>& lines);
std::vector<BodyLine> decode(std::string_view bytes);

// A line read in place: its margin level and its runs still encoded.
struct LineView {
    int indent = 0;
    std::string_view runs;
};

// A line's bytes without its end, read.
inline LineView lineOf(std::string_view bytes) {
    LineView line;
    if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) > static_cast<unsigned char>(kIndent) &&
        static_cast<unsigned char>(bytes[0]) <= static_cast<unsigned char>(kIndent) + 9) {
        line.indent = bytes[0] - kIndent;
        bytes.remove_prefix(1);
    }
    line.runs = bytes;
    return line;
}

// Takes the first line off bytes; false when there is none.
inline bool nextLine(std::string_view& bytes, LineView& line) {
    if (bytes.empty())
        return false;
    const std::size_t end = bytes[0] == kLineEnd ? 0 : bytes.find(kLineEnd, 1);
    const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
    line = lineOf(bytes.substr(0, stop));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    return true;
}

// Takes the first run off a line's runs; false when there is none.
bool nextRun(std::string_view& runs, Style& style, std::string_view& text);

// The text of a line's runs, joined.
void appendText(std::string& out, std::string_view runs);

// Appends a run of that style to a line's runs.
void appendRun(std::string& runs, const Style& style, std::string_view text);
// Starts a run of that style: its style bytes, which its text follows.
void appendRunStart(std::string& runs, const Style& style);

}  // namespace body

// The cards of a source, each kept as a few compact bytes: its headwords as
// they are, its body as body bytes. Reading a card (operator[], at, the
// iterators) decodes it; view() reads it in place.
class CardStore {
public:
    // A card in the store, read in place.
    class View {
    public:
        std::size_t sourceLine() const { return sourceLine_; }
        std::size_t headwordCount() const { return headwordCount_; }
        std::string_view headwordText(std::size_t h) const;
        std::string_view headwordExtra(std::size_t h) const;
        std::string_view body() const { return body_; }

    private:
        friend class CardStore;
        std::string_view headwords_;  // the encoded headwords
        std::string_view body_;
        std::size_t sourceLine_ = 0;
        std::size_t headwordCount_ = 0;
    };

    class const_iterator {
    public:
        using value_type = Card;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const CardStore* store, std::size_t index) : store_(store), index_(index) {}
        Card operator*() const { return (*store_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const CardStore* store_ = nullptr;
        std::size_t index_ = 0;
    };

    // A body this large is kept in a block of its own, and one handed over
    // (keepBody(std::string&&), add() of a body moved in) is kept as it is,
    // never copied.
    static constexpr std::size_t kOwnBlockBytes = std::size_t{1} << 20;

    CardStore() = default;
    CardStore(std::initializer_list<Card> cards);
    CardStore& operator=(std::initializer_list<Card> cards);
    CardStore(CardStore&&) noexcept = default;
    CardStore& operator=(CardStore&&) noexcept = default;

    void push_back(const Card& card);
    // A card whose body is body bytes already (body::encode, BodyBuilder).
    void add(const std::vector<Headword>& headwords, std::string&& bodyBytes, std::size_t sourceLine);
    // A card of one headword without extra parts, its body copied in.
    void add(std::string_view headword, std::string_view bodyBytes, std::size_t sourceLine);

    // A body kept once for the cards of several entries that share one
    // article: keepBody() keeps it, add() gives it to each of them.
    struct SharedBody {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint64_t size = 0;
    };
    SharedBody keepBody(std::string&& bodyBytes);
    SharedBody keepBody(std::string_view bodyBytes) { return keepShared(bodyBytes, nullptr); }
    void add(std::string_view headword, const SharedBody& body, std::size_t sourceLine);
    // A card of one headword without extra parts, its body shared with an
    // earlier card added so when the two are the same (a source that writes
    // an article out again for each of its headwords), else copied in.
    void addSharingSame(std::string_view headword, std::string_view bodyBytes, std::size_t sourceLine);
    void reserve(std::size_t cards) { cards_.reserve(cards); }

    std::size_t size() const { return cards_.size(); }
    bool empty() const { return cards_.empty(); }
    Card operator[](std::size_t i) const;
    Card at(std::size_t i) const;
    Card front() const { return (*this)[0]; }
    Card back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    View view(std::size_t i) const;
    // The bytes the cards take, their list included.
    std::size_t bytes() const;

private:
    // A card's record: its source line and headwords in block at offset;
    // its body in bodyBlock at bodyOffset (right after the record, alone in a
    // block of its own, or a shared body).
    struct Ref {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t headerSize;
        std::uint32_t bodyBlock;
        std::uint64_t bodyOffset;
        std::uint64_t bodySize;
    };
    // Blocks the cards are kept in: a block is filled and never grown, so
    // that keeping a card never copies the ones before it.
    static constexpr std::size_t kBlockBytes = 4 * kOwnBlockBytes;

    // A place for size more bytes at the end of the block being filled.
    std::uint32_t room(std::size_t size);
    // Keeps the record of scratch_ (its header) and its body; a large body is
    // taken from ownedBody when given, else copied.
    void keep(std::string_view bodyBytes, std::string* ownedBody);
    // Keeps the record of scratch_ (its header), its body that one.
    void keepRecord(const SharedBody& body);
    // The header of a card of one headword without extra parts, in scratch_.
    void headerOf(std::string_view headword, std::size_t sourceLine);
    // Keeps a body for cards to share; a large one is taken from owned when
    // given, else copied.
    SharedBody keepShared(std::string_view bodyBytes, std::string* owned);
    std::string_view bytesOf(const SharedBody& body) const {
        return std::string_view(blocks_[body.block]).substr(body.offset, body.size);
    }

    std::vector<std::string> blocks_;
    std::vector<Ref> cards_;
    std::size_t filling_ = 0;  // the block small records go to
    std::string scratch_;
    // The cards addSharingSame() kept a body of their own for, by a
    // fingerprint of the body, in an open-addressed table.
    struct Seen {
        std::uint32_t fingerprint = 0;
        std::uint32_t card = 0;  // the card's number + 1; 0 for an empty slot
    };
    std::vector<Seen> seen_;
    std::size_t seenCount_ = 0;
};

struct Source {
    std::string name;  // the dictionary's own name when the source gives one
    CardStore cards;
};

// A source that cannot be read, is malformed or holds no entries. The message
// names the file at fault and, where it can, the line or entry.
class ImportError : public Error {
public:
    using Error::Error;
};

}  // namespace slovar::import
