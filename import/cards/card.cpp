#include "import/cards/card.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/memorytuning.h"
#include "base/varint.h"

namespace slovar::import {

namespace {

constexpr unsigned char kFlagBase = 0x40;
constexpr unsigned char kBold = 1, kItalic = 2, kUnderline = 4, kSuperscript = 8, kSubscript = 16, kColor = 32;

void appendNumber(std::string& out, std::size_t value) { varint::append(out, value); }

// A number appendNumber wrote, taken off the front of in.
std::size_t takeNumber(std::string_view& in) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* p = begin;
    std::uint64_t value = 0;
    varint::read(p, begin + in.size(), value);
    in.remove_prefix(static_cast<std::size_t>(p - begin));
    return static_cast<std::size_t>(value);
}

std::string_view takeText(std::string_view& in) {
    const std::size_t size = std::min(takeNumber(in), in.size());
    const std::string_view text = in.substr(0, size);
    in.remove_prefix(size);
    return text;
}

void appendStyle(std::string& out, const Style& style) {
    unsigned char flags = 0;
    flags |= style.bold ? kBold : 0;
    flags |= style.italic ? kItalic : 0;
    flags |= style.underline ? kUnderline : 0;
    flags |= style.superscript ? kSuperscript : 0;
    flags |= style.subscript ? kSubscript : 0;
    flags |= style.color ? kColor : 0;
    out += body::kRunStart;
    out += static_cast<char>(kFlagBase | flags);
    if (style.color) {
        const std::uint32_t rgb = *style.color & 0xFFFFFF;
        for (int shift = 18; shift >= 0; shift -= 6)
            out += static_cast<char>(kFlagBase | ((rgb >> shift) & 0x3F));
    }
}

// Text bytes as they are, but a byte below 0x20 (a tab aside) as a space:
// those bytes mark the body's lines and runs.
void appendRunText(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.append(text);
    for (std::size_t i = at; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) < 0x20 && out[i] != '\t')
            out[i] = ' ';
}

}  // namespace

namespace body {

void appendLine(std::string& bytes, int indent, const std::vector<Run>& runs) {
    indent = std::clamp(indent, 0, 9);
    if (indent > 0)
        bytes += static_cast<char>(kIndent + indent);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (r > 0 || run.style != Style{} || run.text.empty())
            appendStyle(bytes, run.style);
        appendRunText(bytes, run.text);
    }
    bytes += kLineEnd;
}

std::string encode(const std::vector<BodyLine>& lines) {
    std::string bytes;
    for (const BodyLine& line : lines)
        appendLine(bytes, line.indent, line.runs);
    return bytes;
}

bool nextRun(std::string_view& runs, Style& style, std::string_view& text) {
    if (runs.empty())
        return false;
    style = Style{};
    if (runs.front() == kRunStart) {
        runs.remove_prefix(1);
        const unsigned char flags = runs.empty() ? 0 : static_cast<unsigned char>(runs.front()) & 0x3F;
        runs.remove_prefix(std::min<std::size_t>(1, runs.size()));
        style.bold = flags & kBold;
        style.italic = flags & kItalic;
        style.underline = flags & kUnderline;
        style.superscript = flags & kSuperscript;
        style.subscript = flags & kSubscript;
        if (flags & kColor) {
            std::uint32_t rgb = 0;
            for (int k = 0; k < 4 && !runs.empty(); ++k) {
                rgb = (rgb << 6) | (static_cast<unsigned char>(runs.front()) & 0x3F);
                runs.remove_prefix(1);
            }
            style.color = rgb;
        }
    }
    const std::size_t end = std::min(runs.find(kRunStart), runs.size());
    text = runs.substr(0, end);
    runs.remove_prefix(end);
    return true;
}

void appendText(std::string& out, std::string_view runs) {
    Style style;
    std::string_view text;
    while (nextRun(runs, style, text))
        out.append(text);
}

void appendRun(std::string& runs, const Style& style, std::string_view text) {
    appendStyle(runs, style);
    appendRunText(runs, text);
}

void appendRunStart(std::string& runs, const Style& style) { appendStyle(runs, style); }

std::vector<BodyLine> decode(std::string_view bytes) {
    std::vector<BodyLine> lines;
    LineView line;
    while (nextLine(bytes, line)) {
        BodyLine& decoded = lines.emplace_back();
        decoded.indent = line.indent;
        Style style;
        std::string_view text;
        while (nextRun(line.runs, style, text))
            decoded.runs.push_back(Run{std::string(text), style});
    }
    return lines;
}

}  // namespace body

std::string_view CardStore::View::headwordText(std::size_t h) const {
    std::string_view in = headwords_;
    for (std::size_t k = 0; k < h; ++k) {
        takeText(in);
        takeText(in);
    }
    return takeText(in);
}

std::string_view CardStore::View::headwordExtra(std::size_t h) const {
    std::string_view in = headwords_;
    for (std::size_t k = 0; k < h; ++k) {
        takeText(in);
        takeText(in);
    }
    takeText(in);
    return takeText(in);
}

CardStore::CardStore(std::initializer_list<Card> cards) {
    for (const Card& card : cards)
        push_back(card);
}

CardStore& CardStore::operator=(std::initializer_list<Card> cards) {
    *this = CardStore(cards);
    return *this;
}

std::uint32_t CardStore::room(std::size_t size) {
    if (filling_ >= blocks_.size() || blocks_[filling_].capacity() - blocks_[filling_].size() < size) {
        std::string& block = blocks_.emplace_back();
        block.reserve(std::max(size, kBlockBytes));
        // A new block is fresh memory, taken a 4 KB page (one page fault) at
        // a time unless it comes in 2 MB pages (memorytuning.h).
        adviseLargePages(block.data(), block.capacity());
        filling_ = blocks_.size() - 1;
    }
    if (blocks_.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many cards");
    return static_cast<std::uint32_t>(filling_);
}

void CardStore::push_back(const Card& card) { add(card.headwords, body::encode(card.body), card.sourceLine); }

void CardStore::add(const std::vector<Headword>& headwords, std::string&& bodyBytes, std::size_t sourceLine) {
    scratch_.clear();
    appendNumber(scratch_, sourceLine);
    appendNumber(scratch_, headwords.size());
    for (const Headword& h : headwords) {
        appendNumber(scratch_, h.text.size());
        scratch_.append(h.text);
        appendNumber(scratch_, h.extra.size());
        scratch_.append(h.extra);
    }
    keep(bodyBytes, &bodyBytes);
}

void CardStore::headerOf(std::string_view headword, std::size_t sourceLine) {
    scratch_.clear();
    appendNumber(scratch_, sourceLine);
    appendNumber(scratch_, 1);
    appendNumber(scratch_, headword.size());
    scratch_.append(headword);
    appendNumber(scratch_, 0);
}

void CardStore::add(std::string_view headword, std::string_view bodyBytes, std::size_t sourceLine) {
    headerOf(headword, sourceLine);
    keep(bodyBytes, nullptr);
}

CardStore::SharedBody CardStore::keepBody(std::string&& bodyBytes) { return keepShared(bodyBytes, &bodyBytes); }

CardStore::SharedBody CardStore::keepShared(std::string_view bodyBytes, std::string* owned) {
    SharedBody body;
    body.size = bodyBytes.size();
    if (bodyBytes.size() >= kOwnBlockBytes) {
        body.block = static_cast<std::uint32_t>(blocks_.size());
        blocks_.push_back(owned ? std::move(*owned) : std::string(bodyBytes));
        return body;
    }
    body.block = room(bodyBytes.size());
    body.offset = static_cast<std::uint32_t>(blocks_[body.block].size());
    blocks_[body.block].append(bodyBytes);
    return body;
}

void CardStore::add(std::string_view headword, const SharedBody& body, std::size_t sourceLine) {
    headerOf(headword, sourceLine);
    keepRecord(body);
}

void CardStore::keepRecord(const SharedBody& body) {
    Ref ref{};
    ref.headerSize = static_cast<std::uint32_t>(scratch_.size());
    ref.block = room(scratch_.size());
    ref.offset = static_cast<std::uint32_t>(blocks_[ref.block].size());
    blocks_[ref.block].append(scratch_);
    ref.bodyBlock = body.block;
    ref.bodyOffset = body.offset;
    ref.bodySize = body.size;
    cards_.push_back(ref);
}

void CardStore::keep(std::string_view bodyBytes, std::string* ownedBody) {
    if (bodyBytes.size() >= kOwnBlockBytes) {
        keepRecord(keepShared(bodyBytes, ownedBody));
        return;
    }
    // The record and its body together.
    Ref ref{};
    ref.headerSize = static_cast<std::uint32_t>(scratch_.size());
    ref.bodySize = bodyBytes.size();
    ref.block = room(scratch_.size() + bodyBytes.size());
    std::string& block = blocks_[ref.block];
    ref.offset = static_cast<std::uint32_t>(block.size());
    block.append(scratch_);
    block.append(bodyBytes);
    ref.bodyBlock = ref.block;
    ref.bodyOffset = ref.offset + ref.headerSize;
    cards_.push_back(ref);
}

void CardStore::addSharingSame(std::string_view headword, std::string_view bodyBytes, std::size_t sourceLine) {
    if (2 * (seenCount_ + 1) > seen_.size()) {
        // Twice as many slots, the cards placed again.
        std::vector<Seen> old(std::max<std::size_t>(2 * seen_.size(), 1024));
        old.swap(seen_);
        for (const Seen& s : old)
            if (s.card != 0) {
                std::size_t slot = s.fingerprint & (seen_.size() - 1);
                while (seen_[slot].card != 0)
                    slot = (slot + 1) & (seen_.size() - 1);
                seen_[slot] = s;
            }
    }
    // The fingerprint: the size and at most 32 bytes at each end; a body
    // is shared only when all its bytes are the same.
    constexpr std::size_t kEnd = 32;
    const std::size_t head = std::min(kEnd, bodyBytes.size());
    const std::size_t tail = std::min(kEnd, bodyBytes.size() - head);
    const std::hash<std::string_view> hash;
    const auto fingerprint =
        static_cast<std::uint32_t>(hash(bodyBytes.substr(0, head)) * 0x9E3779B97F4A7C15u ^
                                   hash(bodyBytes.substr(bodyBytes.size() - tail)) ^ bodyBytes.size());
    // Looked for among a few bodies of that fingerprint at most, so that a
    // source of many such bodies stays linear: past them it is not shared.
    constexpr int kMostCompared = 8;
    int compared = 0;
    std::size_t slot = fingerprint & (seen_.size() - 1);
    for (; seen_[slot].card != 0; slot = (slot + 1) & (seen_.size() - 1)) {
        if (seen_[slot].fingerprint != fingerprint)
            continue;
        const Ref& same = cards_[seen_[slot].card - 1];
        const SharedBody body{same.bodyBlock, static_cast<std::uint32_t>(same.bodyOffset), same.bodySize};
        if (bytesOf(body) == bodyBytes) {
            add(headword, body, sourceLine);
            return;
        }
        if (++compared == kMostCompared) {
            add(headword, bodyBytes, sourceLine);
            return;
        }
    }
    add(headword, bodyBytes, sourceLine);
    if (cards_.size() >= std::numeric_limits<std::uint32_t>::max())
        return;  // not looked for again
    seen_[slot] = {fingerprint, static_cast<std::uint32_t>(cards_.size())};
    ++seenCount_;
}

CardStore::View CardStore::view(std::size_t i) const {
    const Ref& ref = cards_[i];
    const std::string& block = blocks_[ref.block];
    std::string_view header = std::string_view(block).substr(ref.offset, ref.headerSize);
    View v;
    v.sourceLine_ = takeNumber(header);
    v.headwordCount_ = takeNumber(header);
    v.headwords_ = header;
    v.body_ = std::string_view(blocks_[ref.bodyBlock]).substr(ref.bodyOffset, ref.bodySize);
    return v;
}

Card CardStore::operator[](std::size_t i) const {
    const View v = view(i);
    Card card;
    card.sourceLine = v.sourceLine();
    for (std::size_t h = 0; h < v.headwordCount(); ++h)
        card.headwords.push_back(Headword{std::string(v.headwordText(h)), std::string(v.headwordExtra(h))});
    card.body = body::decode(v.body());
    return card;
}

Card CardStore::at(std::size_t i) const {
    if (i >= size())
        throw std::out_of_range("no card " + std::to_string(i));
    return (*this)[i];
}

std::size_t CardStore::bytes() const {
    std::size_t total = cards_.capacity() * sizeof(Ref);
    for (const std::string& block : blocks_)
        total += block.capacity();
    return total;
}

}  // namespace slovar::import
