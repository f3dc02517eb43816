#include "dictionarywriter.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "alphabeticalorder.h"
#include "cp1251.h"
#include "headwordforms.h"
#include "letterrooms.h"
#include "outputfolder.h"
#include "pagenames.h"
#include "rtfarticlewriter.h"
#include "rtfpage.h"

namespace slovar::import {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string cp(const char* utf8) { return cp1251::fromUtf8(utf8).value(); }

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
            }
            entries_[it->second].occurrences.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(h)});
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

std::string DictionaryWriter::article(std::size_t entry, RtfArticleWriter& writer) const {
    const Entry& e = entries_[entry];
    std::string extras;
    for (const Occurrence& o : e.occurrences) {
        const std::string& extra = source_.cards[o.card].headwords[o.headword].extra;
        if (!extra.empty() && extras.find(extra) == std::string::npos) {
            if (!extras.empty())
                extras += "; ";
            extras += extra;
        }
    }
    std::string out;
    writer.heading(out, e.display, extras);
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
        writer.body(out, card.body, first);
    }
    return out;
}

std::size_t DictionaryWriter::writeVolume(OutputFolder& folder, const std::string& prefix, Range range,
                                          const WriteOptions& options, std::size_t& done) const {
    folder.makeFolder(prefix + "text");
    folder.makeFolder(prefix + "data");
    static const std::string otherTitle = cp("Прочие слова");
    static const std::string noWords = cp("в этом словаре слов на эту букву нет");
    static const std::string pageWord = cp("страница ");
    static const std::string ofWord = cp(" из ");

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
        RtfArticleWriter writer;
        std::vector<std::string> articles;
        articles.reserve(next - roomBegin);
        for (std::size_t i = roomBegin; i < next; ++i)
            articles.push_back(article(i, writer));

        // Pages of about pageBytes, counting what a page holds besides its
        // articles; larger ones only when the room's names would not reach.
        const std::string colorTable = writer.colorTable();
        const std::size_t frame = RtfPage::open(otherTitle, pageWord + "99999" + ofWord + "99999", colorTable).size() +
                                  RtfPage::close().size();
        std::vector<Page> pages;
        for (std::size_t limit = std::max(options.pageBytes, frame + 1) - frame;; limit *= 2) {
            pages = paginate(room, groupEnds, roomBegin, articles, limit);
            if (pages.size() <= PageNames::capacity(room))
                break;
        }

        const std::vector<std::string> names = PageNames::forRoom(room, pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            // The page's place among its letter's pages.
            std::size_t index = 0, ofGroup = 0;
            for (const Page& other : pages) {
                if (other.group == page.group) {
                    index += &other < &page;
                    ++ofGroup;
                }
            }
            const std::string title =
                page.group == kOtherGroup ? otherTitle : std::string(1, static_cast<char>(groupCapital(page.group)));
            const std::string caption = page.first == page.last
                                            ? noWords
                                            : pageWord + std::to_string(index + 1) + ofWord + std::to_string(ofGroup);
            // The viewer selects an opened word at its first occurrence in
            // the page, so a heading the frame holds too (the entry "И" under
            // the title "И", "1" in "страница 1 из 1") leaves the frame out.
            bool frameHoldsAHeading = false;
            for (std::size_t a = page.first; a < page.last && !frameHoldsAHeading; ++a) {
                const std::string& display = entries_[roomBegin + a].display;
                frameHoldsAHeading =
                    title.find(display) != std::string::npos || caption.find(display) != std::string::npos;
            }
            std::string rtf =
                frameHoldsAHeading ? RtfPage::open({}, {}, colorTable) : RtfPage::open(title, caption, colorTable);
            for (std::size_t a = page.first; a < page.last; ++a) {
                rtf += articles[a];
                pageOf[roomBegin + a - range.begin] = names[p];
            }
            rtf += RtfPage::close();
            folder.writeFile(prefix + "data/" + names[p] + ".rtf", rtf);
        }
        pagesWritten += pages.size();
        done += next - roomBegin;
        if (options.progress)
            options.progress(done, entries_.size());
    }

    std::string text, cross, page;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const Entry& e = entries_[i];
        text += e.display;
        text += kLineEnd;
        cross += e.cross;
        cross += kLineEnd;
        page += pageOf[i - range.begin];
        page += kLineEnd;
    }
    folder.writeFile(prefix + "text/text.cd", text);
    folder.writeFile(prefix + "text/cross.cd", cross);
    folder.writeFile(prefix + "text/page.cd", page);
    return pagesWritten;
}

WriteReport DictionaryWriter::write(OutputFolder& folder, const WriteOptions& options) const {
    const std::vector<Range> ranges = volumes(options.split);
    WriteReport report;
    report.entries = entries_.size();
    std::size_t done = 0;
    if (entries_.size() <= kMaxEntries) {
        report.pages = writeVolume(folder, "", ranges.front(), options, done);
        report.written = {"text", "data"};
        return report;
    }
    for (std::size_t v = 0; v < ranges.size(); ++v) {
        const std::string name = std::to_string(v + 1);
        report.pages += writeVolume(folder, name + "/", ranges[v], options, done);
        report.written.push_back(name);
    }
    report.volumes = ranges.size();
    return report;
}

}  // namespace slovar::import
