#include "dictionarywriter.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "alphabeticalorder.h"
#include "asciitext.h"
#include "cp1251.h"
#include "headwordforms.h"
#include "letterpages.h"
#include "letterrooms.h"
#include "outputfolder.h"
#include "rtfarticlewriter.h"
#include "rtfpage.h"

namespace slovar::import {
namespace {

std::string cp(const char* utf8) { return cp1251::fromUtf8(utf8).value(); }

// The words of a page's frame, in Windows-1251.
struct PageWords {
    std::string otherTitle = cp("Прочие слова");
    std::string noWords = cp("в этом словаре слов на эту букву нет");
    std::string page = cp("страница ");
    std::string of = cp(" из ");
};

const PageWords& pageWords() {
    static const PageWords words;
    return words;
}

int groupOf(const std::string& display) { return letterGroupOf(static_cast<unsigned char>(display.front())); }

// A page: articles [first, last) of a room's list, all of one letter group.
struct Page {
    int group;
    std::size_t first;
    std::size_t last;
};

// A room's articles (articles[i] is entry roomBegin + i; groupEnds the end of
// each of its groups' entries) on pages of at most limit bytes, never
// splitting an article; a letter with a button and no entries gets an empty page.
std::vector<Page> paginate(const LetterRoom& room, const std::vector<std::size_t>& groupEnds, std::size_t roomBegin,
                           const std::vector<std::string>& articles, std::size_t limit) {
    std::vector<Page> pages;
    std::size_t groupBegin = 0;
    for (int g = room.firstGroup; g <= room.lastGroup; ++g) {
        const std::size_t groupEnd = groupEnds[g - room.firstGroup] - roomBegin;
        if (groupBegin == groupEnd && hasButton(g))
            pages.push_back({g, groupBegin, groupEnd});
        std::size_t bytes = 0;
        for (std::size_t a = groupBegin; a < groupEnd; ++a) {
            if (a == groupBegin || bytes + articles[a].size() > limit) {
                pages.push_back({g, a, a});
                bytes = 0;
            }
            bytes += articles[a].size();
            pages.back().last = a + 1;
        }
        groupBegin = groupEnd;
    }
    return pages;
}

}  // namespace

DictionaryWriter::DictionaryWriter(const Source& source) : source_(source) {
    std::unordered_map<std::string, std::uint32_t> byDisplay;
    for (std::size_t c = 0; c < source.cards.size(); ++c) {
        const Card& card = source.cards[c];
        for (std::size_t h = 0; h < card.headwords.size(); ++h) {
            HeadwordForms forms = HeadwordForms::of(card.headwords[h].text);
            if (forms.display.empty()) {
                ++skipped_;
                continue;
            }
            const auto [it, added] = byDisplay.try_emplace(forms.display, static_cast<std::uint32_t>(entries_.size()));
            if (added) {
                replaced_ += forms.replaced;
                entries_.push_back(Entry{std::move(forms.display), std::move(forms.cross), {}});
            } else if (entries_[it->second].occurrences.back().card != c) {
                ++merged_;  // a card naming a headword twice merges nothing
            }
            entries_[it->second].occurrences.push_back(
                {static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(h), forms.folded > 0});
        }
    }
    byDisplay = {};

    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_)
        keys.push_back(AlphabeticalOrder::key(e.display));
    std::vector<std::uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    for (std::uint32_t i : order)
        sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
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
    // A headword whose index form lost its diacritics is spelt in full after
    // the index form the heading begins with (BACHE bâche, bêche).
    std::vector<std::string_view> spellings;
    for (const Occurrence& o : e.occurrences) {
        const std::string_view spelling = ascii::trim(source_.cards[o.card].headwords[o.headword].text);
        if (o.folded && std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
            parts.extras.append(spellings.empty() ? "" : ", ").append(spelling);
            spellings.push_back(spelling);
        }
    }
    const std::size_t spelt = parts.extras.size();
    for (const Occurrence& o : e.occurrences) {
        const std::string& extra = source_.cards[o.card].headwords[o.headword].extra;
        if (!extra.empty() && parts.extras.find(extra, spelt) == std::string::npos) {
            if (!parts.extras.empty())
                parts.extras += "; ";
            parts.extras += extra;
        }
    }
    std::size_t lastCard = static_cast<std::size_t>(-1);
    for (const Occurrence& o : e.occurrences) {
        if (o.card == lastCard)
            continue;  // a card that names the headword twice gives its body once
        lastCard = o.card;
        const Card& card = source_.cards[o.card];
        std::size_t first = 0;
        if (!card.body.empty()) {
            for (const Headword& h : card.headwords)
                if (onlyRepeats(card.body.front(), h.text))
                    first = 1;
        }
        parts.bodies.emplace_back(&card, first);
    }
    return parts;
}

std::string DictionaryWriter::article(std::size_t entry, RtfArticleWriter& writer) const {
    const ArticleParts p = parts(entry);
    std::string out;
    writer.heading(out, entries_[entry].display, p.extras);
    for (const auto& [card, first] : p.bodies)
        writer.body(out, card->body, first);
    return out;
}

std::string DictionaryWriter::plainText(std::size_t entry) const {
    const ArticleParts p = parts(entry);
    std::string text = cp1251::toUtf8(entries_[entry].display);
    if (!p.extras.empty())
        text.append(1, ' ').append(p.extras);
    for (const auto& [card, first] : p.bodies) {
        for (std::size_t i = first; i < card->body.size(); ++i) {
            text += '\n';
            for (const Run& run : card->body[i].runs)
                text += run.text;
        }
    }
    return text;
}

// A room's articles laid out on pages, with the names of those pages.
struct DictionaryWriter::RoomPages {
    std::size_t begin = 0;              // the room's first entry
    std::vector<std::string> articles;  // articles[i] is entry begin + i
    std::string colorTable;
    std::vector<Page> pages;
    std::vector<std::string> names;
};

DictionaryWriter::RoomPages DictionaryWriter::layOutRoom(const LetterRoom& room, std::size_t roomBegin,
                                                         const std::vector<std::size_t>& groupEnds,
                                                         std::size_t pageBytes) const {
    RoomPages laidOut;
    laidOut.begin = roomBegin;
    RtfArticleWriter writer;
    const std::size_t roomEnd = groupEnds.back();
    laidOut.articles.reserve(roomEnd - roomBegin);
    for (std::size_t i = roomBegin; i < roomEnd; ++i)
        laidOut.articles.push_back(article(i, writer));

    // Pages of about pageBytes, counting what a page holds besides its
    // articles; larger ones only when the room's names would not reach.
    const PageWords& words = pageWords();
    laidOut.colorTable = writer.colorTable();
    const std::size_t frame =
        RtfPage::open(words.otherTitle, words.page + "99999" + words.of + "99999", laidOut.colorTable).size() +
        RtfPage::close().size();
    for (std::size_t limit = std::max(pageBytes, frame + 1) - frame;; limit *= 2) {
        laidOut.pages = paginate(room, groupEnds, roomBegin, laidOut.articles, limit);
        if (laidOut.pages.size() <= pageNameCapacity(room.numbers))
            break;
    }
    laidOut.names = pageNames(room.firstNumber, room.numbers, laidOut.pages.size());
    return laidOut;
}

void DictionaryWriter::writeRoomPages(OutputFolder& folder, const std::string& prefix, const RoomPages& room,
                                      std::vector<std::string>& pageOf, std::size_t volumeBegin) const {
    const PageWords& words = pageWords();
    for (std::size_t p = 0; p < room.pages.size(); ++p) {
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
        // The viewer selects an opened word at its first occurrence in the
        // page, so a heading the frame holds too (the entry "И" under the
        // title "И", "1" in "страница 1 из 1") leaves the frame out.
        bool frameHoldsAHeading = false;
        for (std::size_t a = page.first; a < page.last && !frameHoldsAHeading; ++a) {
            const std::string& display = entries_[room.begin + a].display;
            frameHoldsAHeading = title.find(display) != std::string::npos || caption.find(display) != std::string::npos;
        }
        std::string rtf = frameHoldsAHeading ? RtfPage::open({}, {}, room.colorTable)
                                             : RtfPage::open(title, caption, room.colorTable);
        for (std::size_t a = page.first; a < page.last; ++a) {
            rtf += room.articles[a];
            pageOf[room.begin + a - volumeBegin] = room.names[p];
        }
        rtf += RtfPage::close();
        folder.writeFile(prefix + layout::kPageFolder + '/' + layout::pageFileName(room.names[p]), rtf);
    }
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
                                          const WriteOptions& options, std::size_t& done) const {
    folder.makeFolder(prefix + layout::kIndexFolder);
    folder.makeFolder(prefix + layout::kPageFolder);
    if (options.extras)
        options.extras->beginVolume(prefix);

    std::vector<std::string> pageOf(range.end - range.begin);
    std::size_t pagesWritten = 0;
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
        const RoomPages pages = layOutRoom(room, roomBegin, groupEnds, options.pageBytes);
        writeRoomPages(folder, prefix, pages, pageOf, range.begin);
        if (options.extras)
            tellExtras(*options.extras, roomBegin, next, range.begin, pageOf);
        pagesWritten += pages.pages.size();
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
    return pagesWritten;
}

WriteReport DictionaryWriter::write(OutputFolder& folder, const WriteOptions& options) const {
    const std::vector<Range> ranges = volumes(options.split);
    WriteReport report;
    report.entries = entries_.size();
    std::size_t done = 0;
    if (entries_.size() <= kMaxEntries) {
        report.pages = writeVolume(folder, "", ranges.front(), options, done);
        report.written = {layout::kIndexFolder, layout::kPageFolder};
        return report;
    }
    for (std::size_t v = 0; v < ranges.size(); ++v) {
        const std::string name = layout::volumeName(v + 1);
        report.pages += writeVolume(folder, name + "/", ranges[v], options, done);
        report.written.push_back(name);
    }
    report.volumes = ranges.size();
    return report;
}

}  // namespace slovar::import
