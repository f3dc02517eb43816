#include "import/formats/stardictreader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "base/asciitext.h"
#include "base/linereader.h"
#include "import/formats/bodybuilder.h"
#include "import/formats/markup.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

constexpr std::string_view kIfoMagic = "StarDict's dict ifo file";
// A headword longer than this in the .idx means the file is not an index.
constexpr std::size_t kMaxWordBytes = 4096;
// Real sequences name one to three types; a long one only costs time.
constexpr std::size_t kMaxSequenceTypes = 32;

struct IfoInfo {
    std::string bookname;
    std::string sameTypeSequence;
    std::uint64_t wordCount = 0;
    unsigned offsetBytes = 4;
};

using ascii::trim;

IfoInfo parseIfo(std::string_view ifo, const std::string& name) {
    if (ifo.starts_with("\xEF\xBB\xBF"))
        ifo.remove_prefix(3);
    std::map<std::string, std::string, std::less<>> values;
    LineReader lines(ifo);
    std::string_view line;
    if (!lines.next(line) || trim(line) != kIfoMagic)
        throw ImportError(name + ": not a StarDict .ifo file (its first line is not \"" + std::string(kIfoMagic) +
                          "\")");
    while (lines.next(line)) {
        line = trim(line);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos)
            values.emplace(std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1))));
    }
    const auto value = [&](std::string_view key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    const std::string version = value("version");
    if (version != "2.4.2" && version != "3.0.0")
        throw ImportError(name + ": StarDict version \"" + version + "\" is not 2.4.2 or 3.0.0");
    IfoInfo info;
    info.bookname = oneLineText(sanitizeUtf8(value("bookname")));
    info.sameTypeSequence = value("sametypesequence");
    if (info.sameTypeSequence.size() > kMaxSequenceTypes)
        throw ImportError(name + ": sametypesequence names more than " + std::to_string(kMaxSequenceTypes) + " types");
    const std::string count = value("wordcount");
    const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), info.wordCount);
    if (count.empty() || ec != std::errc() || ptr != count.data() + count.size())
        throw ImportError(name + ": no valid wordcount");
    // The 64-bit offsets came with version 3.0.0; 2.4.2 readers ignore the key.
    const std::string bits = value("idxoffsetbits");
    if (version == "3.0.0" && !bits.empty()) {
        if (bits == "64")
            info.offsetBytes = 8;
        else if (bits != "32")
            throw ImportError(name + ": idxoffsetbits is " + bits + ", not 32 or 64");
    }
    return info;
}

std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (char c : bytes)
        value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

// Appends one field of an article to the body.
void appendField(char type, std::string_view data, BodyBuilder& body, BodyBuilder& htmlBody) {
    // 'l' is text in the writer's locale: for a Russian dictionary UTF-8 or else Windows-1251.
    std::string converted;
    std::string_view text = data;
    if (type == 'l')
        text = converted = utf8OrCp1251(data);
    else if (!isValidUtf8(data))
        text = converted = sanitizeUtf8(data);
    body.endLine(false);
    body.setIndent(0);
    switch (type) {
    case 'm':
    case 'l':
        body.append(text, Style{});  // plain text: each of its line breaks ends a line
        break;
    case 't':
        if (!text.empty())
            body.append(std::string("[").append(text).append("]"), Style{});
        break;
    case 'g':
        appendMarkup(text, Markup::Pango, body);
        break;
    case 'x':
        appendMarkup(text, Markup::Xdxf, body);
        break;
    case 'h': {
        // HTML collapses white space: a builder of its own, then its lines.
        appendMarkup(text, Markup::Html, htmlBody);
        std::string_view rest = htmlBody.finish();
        body::LineView line;
        while (body::nextLine(rest, line)) {
            body.setIndent(line.indent);
            Style style;
            std::string_view runText;
            while (body::nextRun(line.runs, style, runText))
                body.append(runText, style);
            body.endLine(true);
        }
        htmlBody.clear();
        break;
    }
    default:
        break;  // sound, pictures and the other kinds carry nothing a page shows
    }
    body.endLine(false);
    body.setIndent(0);
}

class ArticleReader {
public:
    ArticleReader(const StarDictFiles& files, const std::string& sameTypeSequence)
        : files_(files), sequence_(sameTypeSequence) {}

    // The article's body bytes, valid until the next article is read.
    std::string_view read(std::string_view article, std::size_t entry, const std::string& word) {
        entry_ = entry;
        word_ = &word;
        body_.clear();
        if (sequence_.empty())
            readTyped(article);
        else
            readSequence(article);
        return body_.finish();
    }
    // The body read last, handed over: the reader's memory goes with it.
    std::string take() { return body_.takeBytes(); }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ImportError(files_.dict + ": entry " + std::to_string(entry_) + " (" + *word_ + "): " + what);
    }

    // Each field: its type character, then text up to a zero byte (lower-case
    // types) or a 32-bit big-endian size and that many bytes (upper-case).
    void readTyped(std::string_view article) {
        std::size_t pos = 0;
        while (pos < article.size()) {
            const char type = article[pos++];
            pos = readField(article, pos, type, false);
        }
    }

    // The types are given once; the last field runs to the end of the article.
    void readSequence(std::string_view article) {
        std::size_t pos = 0;
        for (std::size_t k = 0; k < sequence_.size(); ++k) {
            if (pos > article.size())
                fail("the article is shorter than its fields");
            pos = readField(article, pos, sequence_[k], k + 1 == sequence_.size());
        }
    }

    std::size_t readField(std::string_view article, std::size_t pos, char type, bool last) {
        const bool sized = type >= 'A' && type <= 'Z';
        std::string_view data;
        if (last) {
            data = article.substr(pos);
            pos = article.size();
        } else if (sized) {
            if (article.size() - pos < 4)
                fail("a field's size runs past the end of the article");
            const std::uint64_t size = bigEndian(article.substr(pos, 4));
            pos += 4;
            if (size > article.size() - pos)
                fail("a field of " + std::to_string(size) + " bytes runs past the end of the article");
            data = article.substr(pos, size);
            pos += size;
        } else {
            // A missing terminator at the very end is forgiven.
            const std::size_t zero = article.find('\0', pos);
            const std::size_t end = zero == std::string_view::npos ? article.size() : zero;
            data = article.substr(pos, end - pos);
            pos = zero == std::string_view::npos ? article.size() : zero + 1;
        }
        appendField(type, data, body_, htmlBody_);
        return pos;
    }

    const StarDictFiles& files_;
    std::string sequence_;
    std::size_t entry_ = 0;
    const std::string* word_ = nullptr;
    BodyBuilder body_;
    BodyBuilder htmlBody_{true};
};

// A .dict held whole.
struct WholeDict {
    std::string_view bytes;
    std::size_t size() const { return bytes.size(); }
    std::string_view at(std::uint64_t offset, std::size_t size) const { return bytes.substr(offset, size); }
};

// An entry of the .idx: its headword and where its article lies.
struct IdxEntry {
    std::uint64_t offset;
    std::uint64_t size;
    std::size_t wordEnd;  // the end of its headword in the list of headwords
};

// The .idx read whole before any article: its entries, their headwords in
// one buffer.
struct IdxEntries {
    std::vector<IdxEntry> entries;
    std::string words;

    std::string_view wordOf(std::size_t e) const {
        const std::size_t begin = e == 0 ? 0 : entries[e - 1].wordEnd;
        return std::string_view(words).substr(begin, entries[e].wordEnd - begin);
    }
};

// What the .idx's entries ask to read from the .dict, in all.
std::uint64_t bytesAskedFor(std::string_view idx, const IfoInfo& info) {
    const std::size_t tail = info.offsetBytes + 4;
    std::uint64_t asked = 0;
    for (std::size_t at = 0; at < idx.size();) {
        const std::size_t zero = idx.find('\0', at);
        if (zero == std::string_view::npos || idx.size() - (zero + 1) < tail)
            break;
        asked += bigEndian(idx.substr(zero + 1 + info.offsetBytes, 4));
        at = zero + 1 + tail;
    }
    return asked;
}

IdxEntries readIdx(std::string_view idx, const IfoInfo& info, std::uint64_t dictSize, const StarDictFiles& files) {
    const std::size_t tail = info.offsetBytes + 4;
    IdxEntries read;
    for (std::size_t pos = 0; pos < idx.size();) {
        const std::size_t entry = read.entries.size() + 1;
        const std::size_t zero = idx.find('\0', pos);
        if (zero == std::string_view::npos || zero - pos > kMaxWordBytes)
            throw ImportError(files.idx + ": entry " + std::to_string(entry) +
                              ": the index is truncated or corrupt (a word without its end)");
        std::string word = oneLineText(sanitizeUtf8(idx.substr(pos, zero - pos)));
        if (idx.size() - (zero + 1) < tail)
            throw ImportError(files.idx + ": entry " + std::to_string(entry) + " (" + word +
                              "): the index is truncated");
        const std::uint64_t offset = bigEndian(idx.substr(zero + 1, info.offsetBytes));
        const std::uint64_t size = bigEndian(idx.substr(zero + 1 + info.offsetBytes, 4));
        pos = zero + 1 + tail;
        if (offset > dictSize || size > dictSize - offset)
            throw ImportError(files.dict + ": entry " + std::to_string(entry) + " (" + word +
                              "): its article (offset " + std::to_string(offset) + ", size " + std::to_string(size) +
                              ") runs past the end of the file (" + std::to_string(dictSize) + " bytes)");
        if (entry > info.wordCount)
            throw ImportError(files.idx + ": holds more entries than the wordcount " + std::to_string(info.wordCount) +
                              " of " + files.ifo);
        read.words.append(word);
        read.entries.push_back({offset, size, read.words.size()});
    }
    if (read.entries.size() != info.wordCount)
        throw ImportError(files.idx + ": holds " + std::to_string(read.entries.size()) + " entries, but " + files.ifo +
                          " gives wordcount " + std::to_string(info.wordCount) + " (is the index truncated?)");
    return read;
}

// The cards of the entries, their articles read in the order they lie in the
// .dict, so that it is read once from start to end; entries that share an
// article (a third of the Littré's) share its body, read once. An entry
// without a headword indexes nothing and its article is not read.
template <class Dict>
void readCards(const IdxEntries& idx, Dict& dict, const StarDictFiles& files, const IfoInfo& info, Source& source) {
    const std::vector<IdxEntry>& entries = idx.entries;
    std::vector<std::uint32_t> byPlace;
    byPlace.reserve(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (!idx.wordOf(e).empty())
            byPlace.push_back(static_cast<std::uint32_t>(e));
    std::sort(byPlace.begin(), byPlace.end(), [&](std::uint32_t a, std::uint32_t b) {
        const IdxEntry& x = entries[a];
        const IdxEntry& y = entries[b];
        return x.offset != y.offset ? x.offset < y.offset : x.size != y.size ? x.size < y.size : a < b;
    });
    ArticleReader articles(files, info.sameTypeSequence);
    std::vector<CardStore::SharedBody> bodies(entries.size());
    for (std::size_t k = 0; k < byPlace.size(); ++k) {
        const std::uint32_t e = byPlace[k];
        if (k > 0 && entries[byPlace[k - 1]].offset == entries[e].offset &&
            entries[byPlace[k - 1]].size == entries[e].size) {
            bodies[e] = bodies[byPlace[k - 1]];
            continue;
        }
        const std::string word(idx.wordOf(e));
        const std::string_view body = articles.read(dict.at(entries[e].offset, entries[e].size), e + 1, word);
        bodies[e] =
            // One the store keeps whole is handed over, so that it is never in memory twice.
            body.size() >= CardStore::kOwnBlockBytes ? source.cards.keepBody(articles.take())
                                                     : source.cards.keepBody(body);
    }
    source.cards.reserve(byPlace.size());
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (!idx.wordOf(e).empty())
            source.cards.add(idx.wordOf(e), bodies[e], e + 1);
}

template <class Dict>
Source parseWith(std::string_view ifo, std::string_view idx, Dict& dict, const StarDictFiles& files) {
    const IfoInfo info = parseIfo(ifo, files.ifo);
    checkArticleSharing(bytesAskedFor(idx, info), dict.size(), files.idx, files.dict);
    Source source;
    source.name = info.bookname;
    readCards(readIdx(idx, info, dict.size(), files), dict, files, info, source);
    if (source.cards.empty())
        throw ImportError(files.ifo + ": holds no entries");
    return source;
}

}  // namespace

Source parseStarDict(std::string_view ifo, std::string_view idx, std::string_view dict, const StarDictFiles& files) {
    WholeDict whole{dict};
    return parseWith(ifo, idx, whole, files);
}

// The .dict is read a window at a time, as the index asks for its articles:
// it is not whole in memory beside their cards.
Source readStarDict(const SourceFiles& files) {
    const std::string ifo = files.source.read();
    const StarDictFiles names{files.source.path(), files.companions.at(0), files.companions.at(1)};
    const std::string idx = SourceFile(names.idx).read();
    SourceFile dictFile(names.dict);
    SourceWindow dict(dictFile);
    return parseWith(ifo, idx, dict, names);
}

}  // namespace slovar::import
