#include "import/writer/dictionarywriter.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "import/writer/alphabeticalorder.h"
#include "base/memorytuning.h"
#include "base/asciitext.h"
#include "base/cp1251.h"
#include "base/utf.h"
#include "import/writer/headwordforms.h"
#include "index/layout/letterpages.h"
#include "import/writer/letterrooms.h"
#include "import/writer/outputfolder.h"
#include "import/writer/rtfarticlewriter.h"
#include "import/writer/rtfpage.h"
#include "import/writer/scratchfile.h"

namespace slovar::import {
namespace {

std::string cp(const char* utf8) { return cp1251::fromUtf8(utf8).value(); }

// The words of a page's frame, in Windows-1251.
struct PageWords {
    std::string otherTitle = cp("Прочие слова");
    std::string noWords = cp("в этом словаре слов на эту букву нет");
    std::string page = cp("страница ");
    std::string of = cp(" из ");
    std::string continued = cp(" (продолжение)");
};

const PageWords& pageWords() {
    static const PageWords words;
    return words;
}

int groupOf(const std::string& display) { return letterGroupOf(static_cast<unsigned char>(display.front())); }

// An article is built straight into the kept ones while they have this much
// room left: few articles are larger, so they seldom outgrow their buffer.
constexpr std::size_t kBuildInPlaceRoom = std::size_t{1} << 20;
// When a letter's pages outnumber its page names, its pages grow, but never
// past this: the viewer reads pages of up to 100 MiB.
constexpr std::size_t kLargestPage = std::size_t{64} << 20;
// An item that is a whole article, not a part of one.
constexpr std::uint32_t kWhole = std::numeric_limits<std::uint32_t>::max();
// What a run's style takes in body bytes, at most.
constexpr std::size_t kRunHeaderBytes = 6;
// A line's RTF takes at most this many times its body bytes, and this much more.
constexpr std::size_t kRtfPerBodyByte = 8;
constexpr std::size_t kRtfPerLine = 64;

}  // namespace

// One part of an article cut across pages: its units [begin, end) and its
// size with its heading.
struct ArticlePart {
    struct Cursor {
        std::size_t body = 0;
        std::size_t line = 0;
        std::size_t inLine = 0;
        // Inside a line (inLine not 0): where the line ends in its body and
        // the style in force at inLine, so that a part taken up there reads
        // neither the line before it nor the rest of the line.
        std::size_t lineEnd = 0;
        Style style;
        bool operator==(const Cursor& other) const {
            return body == other.body && line == other.line && inLine == other.inLine;
        }
    };
    Cursor begin;
    Cursor end;
    std::size_t size = 0;
};

namespace {

// A place in an article's bodies where a part of it may begin: a body, the
// start of a line in it and a place in the line's runs (not 0 only inside a
// line cut into segments).
using Cursor = ArticlePart::Cursor;

// The most runs bytes a line may have to fit a page of limit bytes after a
// heading of headingBytes; a longer line is cut into segments. A page too
// small for any text still takes a short line whole.
std::size_t segmentBytesFor(std::size_t limit, std::size_t headingBytes) {
    const std::size_t room = limit > headingBytes + kRtfPerLine ? limit - headingBytes - kRtfPerLine : 0;
    return std::max(room / kRtfPerBodyByte, kRtfPerLine);
}

// Where a line of more than `limit` runs bytes starting at `at` is cut: the
// segment's runs appended to out, the next segment's start returned. Cut
// after a space where there is one, else between characters. style is the
// style in force at `at`, and then at the place returned. No more of the
// line is read than the segment takes and one byte.
std::size_t segmentOf(std::string_view runs, std::size_t at, std::size_t limit, std::string& out, Style& style) {
    std::size_t pos = at;
    while (pos < runs.size()) {
        std::size_t textStart = pos;
        if (runs[pos] == body::kRunStart) {
            std::string_view run = runs.substr(pos);
            std::string_view text;
            body::nextRun(run, style, text);
            textStart = runs.size() - run.size() - text.size();
        }
        // Text past what the segment has room for is never taken.
        const std::string_view ahead = runs.substr(textStart, (limit > out.size() ? limit - out.size() : 0) + 1);
        const std::size_t textEnd = textStart + std::min(ahead.find(body::kRunStart), ahead.size());
        const std::string_view text = runs.substr(textStart, textEnd - textStart);
        if (out.size() + kRunHeaderBytes + text.size() <= limit) {
            body::appendRun(out, style, text);
            pos = textEnd;
            continue;
        }
        const std::size_t room = limit > out.size() + kRunHeaderBytes ? limit - out.size() - kRunHeaderBytes : 0;
        std::size_t cut = 0;
        if (room > 0) {
            const std::size_t space = text.rfind(' ', room - 1);
            if (space != std::string_view::npos && space > 0) {
                cut = space + 1;
            } else {
                cut = room;
                while (cut > 0 && utf::isContinuationByte(static_cast<unsigned char>(text[cut])))
                    --cut;
            }
        }
        if (cut == 0) {
            if (!out.empty())
                return pos;
            // Not even one character fits: it goes alone.
            cut = 1;
            while (cut < text.size() && utf::isContinuationByte(static_cast<unsigned char>(text[cut])))
                ++cut;
        }
        body::appendRun(out, style, text.substr(0, cut));
        return textStart + cut;
    }
    return pos;
}

// Calls unit(cursor, line) for each line of the bodies from `from` on, a line
// of more than segmentBytes runs bytes in segments of at most that many,
// until unit returns false.
template <class Unit>
void forEachUnit(const std::vector<std::string_view>& bodies, Cursor from, std::size_t segmentBytes,
                 std::string& segment, Unit&& unit) {
    for (std::size_t b = from.body; b < bodies.size(); ++b) {
        std::size_t lineStart = b == from.body ? from.line : 0;
        std::string_view rest = bodies[b].substr(lineStart);
        // Taken up inside a line: the line's end is known.
        bool inside = b == from.body && from.inLine > 0;
        body::LineView line;
        for (std::size_t before = rest.size();; before = rest.size()) {
            if (inside) {
                line = body::lineOf(bodies[b].substr(from.line, from.lineEnd - from.line));
                rest = bodies[b].substr(std::min(from.lineEnd + 1, bodies[b].size()));
            } else if (!body::nextLine(rest, line)) {
                break;
            }
            const std::size_t start = lineStart;
            lineStart += before - rest.size();
            if (line.runs.size() <= segmentBytes && !inside) {
                if (!unit(Cursor{b, start, 0, 0, {}}, line))
                    return;
                continue;
            }
            const std::size_t lineEnd =
                static_cast<std::size_t>(line.runs.data() - bodies[b].data()) + line.runs.size();
            std::size_t at = inside ? from.inLine : 0;
            Style style = inside ? from.style : Style{};
            inside = false;
            while (at < line.runs.size()) {
                segment.clear();
                const Style atStyle = style;
                const std::size_t next = segmentOf(line.runs, at, segmentBytes, segment, style);
                if (!unit(Cursor{b, start, at, lineEnd, atStyle}, body::LineView{line.indent, segment}))
                    return;
                at = next;
            }
        }
    }
}

// A page's piece of a room: a whole article or one part of it.
struct Item {
    std::uint32_t article;  // in the room's list
    std::uint32_t part;     // kWhole, or the part of a cut article
    std::size_t size;
};

// A page: items [first, last) of a room's list, all of one letter group.
struct Page {
    int group;
    std::size_t first;
    std::size_t last;
};

// A room's items on pages of at most limit bytes; an article too large for
// a page was cut into parts before, each of which begins a page. A letter
// with a button and no entries gets an empty page.
std::vector<Page> paginate(const LetterRoom& room, const std::vector<std::size_t>& groupEnds, std::size_t roomBegin,
                           const std::vector<Item>& items, std::size_t limit) {
    std::vector<Page> pages;
    std::size_t item = 0;
    for (int g = room.firstGroup; g <= room.lastGroup; ++g) {
        const std::size_t groupEnd = groupEnds[g - room.firstGroup] - roomBegin;
        const std::size_t groupBegin = item;
        if ((item == items.size() || items[item].article >= groupEnd) && hasButton(g))
            pages.push_back({g, item, item});
        std::size_t bytes = 0;
        for (; item < items.size() && items[item].article < groupEnd; ++item) {
            const Item& it = items[item];
            const bool continues = it.part != kWhole && it.part > 0;
            if (item == groupBegin || continues || bytes + it.size > limit) {
                pages.push_back({g, item, item});
                bytes = 0;
            }
            bytes += it.size;
            pages.back().last = item + 1;
        }
    }
    return pages;
}

}  // namespace

DictionaryWriter::DictionaryWriter(const Source& source) : source_(source) {
    // Every headword with its index forms and its sort key, the keys in one
    // buffer; sorted by key, and by source order where keys are equal (as
    // their display texts are then), the headwords of an entry lie together.
    struct Found {
        std::uint32_t card;
        std::uint32_t headword;
        bool folded;
        std::size_t replaced;
        std::string display;
        std::string cross;
    };
    std::vector<Found> found;
    found.reserve(source.cards.size());
    std::string keys;
    std::vector<std::size_t> keyEnds;
    keyEnds.reserve(source.cards.size());
    for (std::size_t c = 0; c < source.cards.size(); ++c) {
        const CardStore::View card = source.cards.view(c);
        for (std::size_t h = 0; h < card.headwordCount(); ++h) {
            HeadwordForms forms = HeadwordForms::of(card.headwordText(h));
            if (forms.display.empty()) {
                ++skipped_;
                continue;
            }
            AlphabeticalOrder::appendKey(keys, forms.display);
            keyEnds.push_back(keys.size());
            found.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(h), forms.folded > 0,
                             forms.replaced, std::move(forms.display), std::move(forms.cross)});
        }
    }
    auto keyOf = [&](std::uint32_t i) {
        const std::size_t begin = i == 0 ? 0 : keyEnds[i - 1];
        return std::string_view(keys).substr(begin, keyEnds[i] - begin);
    };
    std::vector<std::uint32_t> order(found.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int byKey = keyOf(a).compare(keyOf(b));
        return byKey < 0 || (byKey == 0 && a < b);
    });

    // An entry per key, named as its first headword in the source names it.
    std::size_t distinct = 0;
    for (std::size_t k = 0; k < order.size(); ++k)
        distinct += k == 0 || keyOf(order[k]) != keyOf(order[k - 1]);
    entries_.reserve(distinct);
    for (std::size_t k = 0; k < order.size(); ++k) {
        Found& f = found[order[k]];
        if (k == 0 || keyOf(order[k]) != keyOf(order[k - 1])) {
            replaced_ += f.replaced;
            entries_.push_back(Entry{std::move(f.display), std::move(f.cross), {}});
        } else if (entries_.back().occurrences.back().card != f.card) {
            ++merged_;  // a card naming a headword twice merges nothing
        }
        entries_.back().occurrences.push_back({f.card, f.headword, f.folded});
    }
}

std::vector<DictionaryWriter::Range> DictionaryWriter::volumes(bool split) const {
    const std::size_t n = entries_.size();
    if (n <= kMaxEntries)
        return {{0, n}};
    if (!split)
        throw TooManyEntries(std::to_string(n) + " entries, more than the " + std::to_string(kMaxEntries) +
                             " one dictionary holds; use --split to write volumes of at most " +
                             std::to_string(kMaxEntries) + " entries");
    // Cut between letter groups; inside a group only when it alone is larger
    // than a volume, and then it first fills the room left in the volume before.
    std::vector<Range> ranges;
    std::size_t begin = 0;
    for (std::size_t groupBegin = 0; groupBegin < n;) {
        const int group = groupOf(entries_[groupBegin].display);
        std::size_t groupEnd = groupBegin;
        while (groupEnd < n && groupOf(entries_[groupEnd].display) == group)
            ++groupEnd;
        const std::size_t size = groupEnd - groupBegin;
        if (groupEnd - begin <= kMaxEntries) {
            // the group fits in the volume begun
        } else if (size <= kMaxEntries) {
            ranges.push_back({begin, groupBegin});
            begin = groupBegin;
        } else {
            while (groupEnd - begin > kMaxEntries) {
                ranges.push_back({begin, begin + kMaxEntries});
                begin += kMaxEntries;
            }
        }
        groupBegin = groupEnd;
    }
    ranges.push_back({begin, n});
    return ranges;
}

DictionaryWriter::ArticleParts DictionaryWriter::parts(std::size_t entry) const {
    const Entry& e = entries_[entry];
    ArticleParts parts;
    // Each card is looked up once: they lie all over the store.
    std::vector<CardStore::View> cards;
    cards.reserve(e.occurrences.size());
    for (const Occurrence& o : e.occurrences)
        cards.push_back(source_.cards.view(o.card));
    // A headword whose index form lost its diacritics is spelt in full after
    // the index form the heading begins with (BACHE bâche, bêche).
    std::vector<std::string_view> spellings;
    for (std::size_t k = 0; k < e.occurrences.size(); ++k) {
        const Occurrence& o = e.occurrences[k];
        if (!o.folded)
            continue;
        const std::string_view spelling = ascii::trim(cards[k].headwordText(o.headword));
        if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
            parts.extras.append(spellings.empty() ? "" : ", ").append(spelling);
            spellings.push_back(spelling);
        }
    }
    const std::size_t spelt = parts.extras.size();
    for (std::size_t k = 0; k < e.occurrences.size(); ++k) {
        const std::string_view extra = cards[k].headwordExtra(e.occurrences[k].headword);
        if (!extra.empty() && parts.extras.find(extra, spelt) == std::string::npos) {
            if (!parts.extras.empty())
                parts.extras += "; ";
            parts.extras += extra;
        }
    }
    std::size_t lastCard = static_cast<std::size_t>(-1);
    for (std::size_t k = 0; k < e.occurrences.size(); ++k) {
        if (e.occurrences[k].card == lastCard)
            continue;  // a card that names the headword twice gives its body once
        lastCard = e.occurrences[k].card;
        const CardStore::View& card = cards[k];
        std::string_view lines = card.body();
        std::string_view rest = lines;
        body::LineView firstLine;
        if (body::nextLine(rest, firstLine)) {
            for (std::size_t h = 0; h < card.headwordCount(); ++h)
                if (onlyRepeats(firstLine.runs, card.headwordText(h))) {
                    lines = rest;
                    break;
                }
        }
        parts.bodies.push_back(lines);
    }
    return parts;
}

void DictionaryWriter::article(std::size_t entry, RtfArticleWriter& writer, std::string& out) const {
    const ArticleParts p = parts(entry);
    writer.heading(out, entries_[entry].display, p.extras);
    for (std::string_view lines : p.bodies)
        writer.body(out, lines);
}

std::string DictionaryWriter::plainText(std::size_t entry) const {
    const ArticleParts p = parts(entry);
    std::string text = cp1251::toUtf8(entries_[entry].display);
    if (!p.extras.empty())
        text.append(1, ' ').append(p.extras);
    for (std::string_view lines : p.bodies) {
        body::LineView line;
        while (body::nextLine(lines, line)) {
            text += '\n';
            body::appendText(text, line.runs);
        }
    }
    return text;
}

// A room's articles laid out on pages, with the names of those pages.
struct DictionaryWriter::RoomPages {
    std::size_t begin = 0;              // the room's first entry
    std::vector<std::size_t> sizes;     // sizes[i]: the size of entry begin + i's article
    std::string kept;                   // the first keptEnds.size() articles, one after another
    std::vector<std::size_t> keptEnds;  // where each of them ends in kept
    std::string colorTable;
    std::vector<Item> items;
    std::unordered_map<std::size_t, std::vector<ArticlePart>> cuts;  // the parts of each article cut
    std::vector<Page> pages;
    std::size_t limit = 0;  // the most bytes of articles a page holds
    std::vector<std::string> names;
};

std::vector<ArticlePart> DictionaryWriter::cutArticle(std::size_t entry, std::size_t limit,
                                                      RtfArticleWriter& writer) const {
    const ArticleParts p = parts(entry);
    std::string rtf;
    writer.heading(rtf, entries_[entry].display, p.extras);
    const std::size_t firstHeading = rtf.size();
    rtf.clear();
    writer.continuationHeading(rtf, entries_[entry].display, pageWords().continued);
    const std::size_t heading = rtf.size();
    const std::size_t segmentBytes = segmentBytesFor(limit, heading);

    std::vector<ArticlePart> cut;
    ArticlePart part;
    part.size = firstHeading;
    bool holdsAUnit = false;
    std::string segment;
    forEachUnit(p.bodies, Cursor{}, segmentBytes, segment, [&](const Cursor& at, const body::LineView& line) {
        rtf.clear();
        writer.line(rtf, line);
        if (holdsAUnit && part.size + rtf.size() > limit) {
            part.end = at;
            cut.push_back(part);
            part = ArticlePart{at, {}, heading};
        }
        part.size += rtf.size();
        holdsAUnit = true;
        return true;
    });
    part.end = Cursor{p.bodies.size(), 0, 0, 0, {}};
    cut.push_back(part);
    return cut;
}

void DictionaryWriter::writeArticlePart(std::string& out, std::size_t entry, const ArticleParts& p,
                                        const std::vector<ArticlePart>& cut, std::size_t k, std::size_t limit,
                                        RtfArticleWriter& writer) const {
    std::string rtf;
    writer.continuationHeading(rtf, entries_[entry].display, pageWords().continued);
    const std::size_t heading = rtf.size();
    const std::size_t segmentBytes = segmentBytesFor(limit, heading);
    if (k == 0)
        writer.heading(out, entries_[entry].display, p.extras);
    else
        out += rtf;
    const ArticlePart& part = cut[k];
    std::string segment;
    forEachUnit(p.bodies, part.begin, segmentBytes, segment, [&](const Cursor& at, const body::LineView& line) {
        if (at == part.end)
            return false;
        writer.line(out, line);
        return true;
    });
}

DictionaryWriter::RoomPages DictionaryWriter::layOutRoom(const LetterRoom& room, std::size_t roomBegin,
                                                         const std::vector<std::size_t>& groupEnds,
                                                         const WriteOptions& options, ScratchFile& spill,
                                                         RtfArticleWriter& writer) const {
    RoomPages laidOut;
    laidOut.begin = roomBegin;
    measureArticles(laidOut, groupEnds.back(), options.keptRoomBytes, spill, writer);
    paginateRoom(laidOut, room, groupEnds, options.pageBytes, writer);
    laidOut.names = pageNames(room.firstNumber, room.numbers, laidOut.pages.size());
    return laidOut;
}

void DictionaryWriter::measureArticles(RoomPages& laidOut, std::size_t roomEnd, std::size_t keptBytes,
                                       ScratchFile& spill, RtfArticleWriter& writer) const {
    laidOut.sizes.reserve(roomEnd - laidOut.begin);
    std::string rtf;
    bool keeping = true;
    // Reserved whole, so that it never grows by copies: pages it does not
    // fill are never touched and take no memory. The articles after the
    // kept ones are put aside on disk, one after another.
    laidOut.kept.reserve(keptBytes);
    spill.clear();
    adviseLargePages(laidOut.kept.data(), laidOut.kept.capacity());
    for (std::size_t i = laidOut.begin; i < roomEnd; ++i) {
        // Built straight into the kept ones while they have a good deal of
        // room left, and taken off again if it went past their limit.
        if (keeping && keptBytes - laidOut.kept.size() >= kBuildInPlaceRoom) {
            const std::size_t before = laidOut.kept.size();
            article(i, writer, laidOut.kept);
            laidOut.sizes.push_back(laidOut.kept.size() - before);
            if (laidOut.kept.size() <= keptBytes) {
                laidOut.keptEnds.push_back(laidOut.kept.size());
            } else {
                spill.append(std::string_view(laidOut.kept).substr(before));
                laidOut.kept.resize(before);
                keeping = false;
            }
            continue;
        }
        rtf.clear();
        article(i, writer, rtf);
        laidOut.sizes.push_back(rtf.size());
        keeping = keeping && laidOut.kept.size() + rtf.size() <= keptBytes;
        if (keeping) {
            laidOut.kept += rtf;
            laidOut.keptEnds.push_back(laidOut.kept.size());
        } else {
            spill.append(rtf);
        }
    }
}

void DictionaryWriter::paginateRoom(RoomPages& laidOut, const LetterRoom& room,
                                    const std::vector<std::size_t>& groupEnds, std::size_t pageBytes,
                                    RtfArticleWriter& writer) const {
    const PageWords& words = pageWords();
    laidOut.colorTable = writer.colorTable();
    const std::size_t frame =
        RtfPage::open(words.otherTitle, words.page + "99999" + words.of + "99999", laidOut.colorTable).size() +
        RtfPage::close().size();
    const std::size_t largest = std::max(kLargestPage, frame + 1) - frame;
    for (std::size_t limit = std::min(std::max(pageBytes, frame + 1) - frame, largest);;
         limit = std::min(limit * 2, largest)) {
        itemsAt(laidOut, limit, writer);
        laidOut.pages = paginate(room, groupEnds, laidOut.begin, laidOut.items, limit);
        laidOut.limit = limit;
        if (laidOut.pages.size() <= pageNameCapacity(room.numbers))
            return;
        if (limit == largest) {
            const unsigned char capital = groupCapital(room.firstGroup);
            const std::string letter =
                capital ? cp1251::toUtf8(std::string(1, static_cast<char>(capital))) : cp1251::toUtf8(words.otherTitle);
            throw TooManyPages("the articles of " + letter + " need " + std::to_string(laidOut.pages.size()) +
                               " pages of up to " + std::to_string(largest >> 20) + " MiB, more than the " +
                               std::to_string(pageNameCapacity(room.numbers)) +
                               " its page numbers name; a page the viewer could show cannot hold them");
        }
    }
}

void DictionaryWriter::itemsAt(RoomPages& laidOut, std::size_t limit, RtfArticleWriter& writer) const {
    laidOut.items.clear();
    laidOut.cuts.clear();
    for (std::size_t a = 0; a < laidOut.sizes.size(); ++a) {
        if (laidOut.sizes[a] <= limit) {
            laidOut.items.push_back({static_cast<std::uint32_t>(a), kWhole, laidOut.sizes[a]});
            continue;
        }
        std::vector<ArticlePart> cut = cutArticle(laidOut.begin + a, limit, writer);
        for (std::size_t k = 0; k < cut.size(); ++k)
            laidOut.items.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(k), cut[k].size});
        laidOut.cuts.emplace(a, std::move(cut));
    }
}

// What writing a room's pages carries from one item to the next: the parts of
// the article cut across pages being written, and where the next article put
// aside lies.
struct DictionaryWriter::RoomWriting {
    RoomWriting(const RoomPages& room, std::vector<std::string>& pageOf, std::size_t volumeBegin, ScratchFile& spill,
                RtfArticleWriter& writer)
        : room(room), pageOf(pageOf), volumeBegin(volumeBegin), spill(spill), writer(writer) {}

    const RoomPages& room;
    std::vector<std::string>& pageOf;
    std::size_t volumeBegin;
    ScratchFile& spill;
    RtfArticleWriter& writer;
    std::optional<ArticleParts> cutParts;  // of the article cut across pages being written
    std::size_t cutArticle = 0;
    // Where article a lies among those put aside (a past the kept ones, and
    // asked for in their order).
    std::size_t spillArticle = room.keptEnds.size();
    std::uint64_t spillAt = 0;

    std::uint64_t spilledAt(std::size_t a) {
        for (; spillArticle < a; ++spillArticle)
            spillAt += room.sizes[spillArticle];
        return spillAt;
    }
};

void DictionaryWriter::writeRoomPages(OutputFolder& folder, const std::string& prefix, const RoomPages& room,
                                      std::vector<std::string>& pageOf, std::size_t volumeBegin, ScratchFile& spill,
                                      RtfArticleWriter& writer) const {
    RoomWriting writing(room, pageOf, volumeBegin, spill, writer);
    std::string rtf;
    for (std::size_t p = 0; p < room.pages.size(); ++p) {
        // Appended, not assigned, so that the page keeps the room it had.
        rtf.clear();
        rtf += pageOpening(room, p);
        for (std::size_t i = room.pages[p].first; i < room.pages[p].last; ++i)
            i = appendItems(rtf, writing, p, i);
        rtf += RtfPage::close();
        folder.writeFile(prefix + layout::kPageFolder + '/' + layout::pageFileName(room.names[p]), rtf);
    }
}

std::string DictionaryWriter::pageOpening(const RoomPages& room, std::size_t p) const {
    const PageWords& words = pageWords();
    const Page& page = room.pages[p];
    // The page's place among its letter's pages.
    std::size_t index = 0, ofGroup = 0;
    for (const Page& other : room.pages) {
        if (other.group == page.group) {
            index += &other < &page;
            ++ofGroup;
        }
    }
    const std::string title =
        page.group == kOtherGroup ? words.otherTitle : std::string(1, static_cast<char>(groupCapital(page.group)));
    const std::string caption = page.first == page.last
                                    ? words.noWords
                                    : words.page + std::to_string(index + 1) + words.of + std::to_string(ofGroup);
    // The viewer selects an opened word at its first occurrence in the page,
    // so a heading the frame holds too (the entry "И" under the title "И",
    // "1" in "страница 1 из 1") leaves the frame out.
    for (std::size_t i = page.first; i < page.last; ++i) {
        const std::string& display = entries_[room.begin + room.items[i].article].display;
        if (title.find(display) != std::string::npos || caption.find(display) != std::string::npos)
            return RtfPage::open({}, {}, room.colorTable);
    }
    return RtfPage::open(title, caption, room.colorTable);
}

std::size_t DictionaryWriter::appendItems(std::string& rtf, RoomWriting& writing, std::size_t p, std::size_t i) const {
    const RoomPages& room = writing.room;
    const Item& item = room.items[i];
    const std::size_t entry = room.begin + item.article;
    const auto onPage = [&](std::size_t article) {
        writing.pageOf[room.begin + article - writing.volumeBegin] = room.names[p];
    };
    if (item.part != kWhole) {
        // The parts of one article follow one another: it is read once for them all.
        if (!writing.cutParts || writing.cutArticle != item.article) {
            writing.cutParts = parts(entry);
            writing.cutArticle = item.article;
        }
        writeArticlePart(rtf, entry, *writing.cutParts, room.cuts.at(item.article), item.part, room.limit,
                         writing.writer);
        if (item.part == 0)
            onPage(item.article);
        return i;
    }
    if (item.article < room.keptEnds.size()) {
        const std::size_t from = item.article == 0 ? 0 : room.keptEnds[item.article - 1];
        rtf.append(room.kept, from, room.keptEnds[item.article] - from);
        onPage(item.article);
        return i;
    }
    // This article and the whole ones right after it, read back at once.
    std::size_t bytes = room.sizes[item.article];
    onPage(item.article);
    while (i + 1 < room.pages[p].last && room.items[i + 1].part == kWhole &&
           room.items[i + 1].article == room.items[i].article + 1) {
        bytes += room.sizes[room.items[++i].article];
        onPage(room.items[i].article);
    }
    writing.spill.readAt(writing.spilledAt(item.article), bytes, rtf);
    return i;
}

void DictionaryWriter::tellExtras(VolumeExtras& extras, std::size_t begin, std::size_t end, std::size_t volumeBegin,
                                  const std::vector<std::string>& pageOf) const {
    for (std::size_t i = begin; i < end; ++i) {
        const std::string text = plainText(i);
        const Entry& e = entries_[i];
        extras.addEntry(
            {static_cast<std::uint32_t>(i - volumeBegin), e.display, e.cross, pageOf[i - volumeBegin], text});
    }
}

void DictionaryWriter::writeIndex(OutputFolder& folder, const std::string& prefix, Range range,
                                  const std::vector<std::string>& pageOf) const {
    std::string text, cross, page;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const Entry& e = entries_[i];
        layout::appendIndexLine(text, e.display);
        layout::appendIndexLine(cross, e.cross);
        layout::appendIndexLine(page, pageOf[i - range.begin]);
    }
    folder.writeFile(prefix + layout::kTextIndexFile, text);
    folder.writeFile(prefix + layout::kCrossIndexFile, cross);
    folder.writeFile(prefix + layout::kPageIndexFile, page);
}

std::size_t DictionaryWriter::writeVolume(OutputFolder& folder, const std::string& prefix, Range range,
                                          const WriteOptions& options, std::size_t& done, WriteReport& report) const {
    folder.makeFolder(prefix + layout::kIndexFolder);
    folder.makeFolder(prefix + layout::kPageFolder);
    if (options.extras)
        options.extras->beginVolume(prefix);

    std::vector<std::string> pageOf(range.end - range.begin);
    std::size_t pagesWritten = 0;
    ScratchFile spill(folder.staging(), "the articles of a letter's later pages");
    std::size_t next = range.begin;  // the first entry not yet written
    for (const LetterRoom& room : letterRooms()) {
        // The room's entries, group by group; entries are sorted by group.
        const std::size_t roomBegin = next;
        std::vector<std::size_t> groupEnds;
        for (int g = room.firstGroup; g <= room.lastGroup; ++g) {
            while (next < range.end && groupOf(entries_[next].display) == g)
                ++next;
            groupEnds.push_back(next);
        }
        {
            RtfArticleWriter writer;
            const RoomPages pages = layOutRoom(room, roomBegin, groupEnds, options, spill, writer);
            writeRoomPages(folder, prefix, pages, pageOf, range.begin, spill, writer);
            report.cut += pages.cuts.size();
            pagesWritten += pages.pages.size();
        }
        // The room's kept articles are gone before the extras take their share.
        if (options.extras)
            tellExtras(*options.extras, roomBegin, next, range.begin, pageOf);
        done += next - roomBegin;
        if (options.progress)
            options.progress(done, entries_.size());
    }
    writeIndex(folder, prefix, range, pageOf);
    if (!source_.name.empty()) {
        std::string name = source_.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        folder.writeFile(prefix + layout::kNameFile, name + '\n');
    }
    if (options.extras)
        options.extras->endVolume(folder, prefix);
    report.pageOf.insert(report.pageOf.end(), std::make_move_iterator(pageOf.begin()),
                         std::make_move_iterator(pageOf.end()));
    return pagesWritten;
}

WriteReport DictionaryWriter::write(OutputFolder& folder, const WriteOptions& options) const {
    const std::vector<Range> ranges = volumes(options.split);
    WriteReport report;
    report.entries = entries_.size();
    report.pageOf.reserve(entries_.size());
    std::size_t done = 0;
    if (entries_.size() <= kMaxEntries) {
        report.pages = writeVolume(folder, "", ranges.front(), options, done, report);
        report.written = {layout::kIndexFolder, layout::kPageFolder};
        return report;
    }
    for (std::size_t v = 0; v < ranges.size(); ++v) {
        const std::string name = layout::volumeName(v + 1);
        report.pages += writeVolume(folder, name + "/", ranges[v], options, done, report);
        report.written.push_back(name);
    }
    report.volumes = ranges.size();
    return report;
}

void DictionaryWriter::tellIndexExtras(VolumeExtras& extras, OutputFolder& folder, const WriteReport& written,
                                       const PlainTextOf& plainTextOf,
                                       const std::function<void(std::size_t, std::size_t)>& progress) const {
    constexpr std::size_t kProgressEvery = 1024;
    const std::vector<Range> ranges = volumes(written.volumes > 0);
    for (std::size_t v = 0; v < ranges.size(); ++v) {
        const std::string prefix = written.volumes > 0 ? layout::volumeName(v + 1) + "/" : std::string();
        extras.beginVolume(prefix);
        for (std::size_t i = ranges[v].begin; i < ranges[v].end; ++i) {
            const Entry& e = entries_[i];
            const std::string_view pageName =
                i < written.pageOf.size() ? std::string_view(written.pageOf[i]) : std::string_view();
            extras.addEntry({static_cast<std::uint32_t>(i - ranges[v].begin), e.display, e.cross, pageName,
                             plainTextOf ? plainTextOf(i) : std::string_view()});
            if (progress && (i + 1) % kProgressEvery == 0)
                progress(i + 1, entries_.size());
        }
        extras.endVolume(folder, prefix);
    }
}

}  // namespace slovar::import
