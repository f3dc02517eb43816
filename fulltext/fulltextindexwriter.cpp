#include "fulltext/fulltextindexwriter.h"

#include <xapian.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "fulltext/articlestore.h"
#include "index/layout/dictionarylayout.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/indexformat.h"
#include "fulltext/lemmaterms.h"
#include "fulltext/russianstemmer.h"
#include "base/utf.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {
namespace {

// A fresh folder beside path for the work database and the spilled texts.
std::string makeWorkFolder(const std::string& path) {
    std::string base = path;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string pattern = base + ".work-XXXXXX";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ignored);
    if (::mkdtemp(pattern.data()) == nullptr)
        throw FullTextError("Cannot create the full-text index " + path);
    return pattern;
}

// The work database is thrown away after compaction: it need not survive a
// crash, nor serve a reader while it is written. No term lists: a document
// is never replaced or taken out.
constexpr int kWorkDatabase = Xapian::DB_CREATE_OR_OVERWRITE | Xapian::DB_BACKEND_GLASS | Xapian::DB_NO_SYNC |
                              Xapian::DB_DANGEROUS | Xapian::DB_NO_TERMLIST;

// One term of an article and how often it stands there.
struct CountedTerm {
    std::string term;
    Xapian::termcount count = 0;
};

}  // namespace

struct FullTextIndexWriter::Impl {
    std::string path;
    std::string workFolder;
    WriterLimits limits;
    Xapian::WritableDatabase database;
    RussianStemmer stemmer;
    LemmaTerms* lemmas = nullptr;
    std::optional<ArticleStoreWriter> texts;
    std::vector<CountedTerm> terms;  // an article's terms, the strings kept for the next
    std::size_t count = 0;           // of them in use
    std::vector<std::string> headingWords;
    std::vector<std::string> headingTerms;
    std::vector<std::string> lineWords;     // the first line's first words, to pass over the heading
    std::vector<std::size_t> lineTermEnds;  // where each word's terms end in terms
    std::string prefixed;
    std::vector<bool> added = std::vector<bool>(layout::kMaxEntries, false);
    std::uint32_t articles = 0;
    std::size_t textSinceCommit = 0;  // bytes
    std::string sourceKey;
    bool done = false;

    FullTextError writeError(const Xapian::Error& e) const {
        return FullTextError("Cannot write the full-text index " + path + ": " + e.get_msg());
    }

    void removeWorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(workFolder, ignored);
    }

    void keep(std::string_view term, Xapian::termcount times) {
        if (count == terms.size())
            terms.emplace_back();
        terms[count].term.assign(term);
        terms[count++].count = times;
    }
    // A word's terms: its stem and its lemma terms, those that its stem
    // does the work of counted 0 times, for the lead and the paradigm only.
    void keepWord(std::string_view folded, Xapian::termcount times) {
        keep(stemmer.term(folded), times);
        if (lemmas != nullptr)
            for (const std::string& term : lemmas->of(folded))
                keep(term, lemmas->stemFindsEveryForm(term) ? 0 : times);
    }
    void gatherTerms(std::u16string_view heading, std::u16string_view text);
    bool takeLine(std::u16string_view line, bool first, bool leadFound);
    bool ofTheHeadword(std::size_t begin, std::size_t end) const;
    Xapian::Document document();
};

// Every term of an article into terms, line after line; the first line
// that is its lead (indexformat.h) has its first words' terms kept once
// more behind kLeadPrefix.
void FullTextIndexWriter::Impl::gatherTerms(std::u16string_view heading, std::u16string_view text) {
    count = 0;
    headingWords.clear();
    headingTerms.clear();
    forEachWord(heading, [&](const Word& word) {
        headingWords.emplace_back(word.folded);
        const std::size_t first = count;
        // The heading stands in the text once already.
        keepWord(word.folded, kHeadingWeight - 1);
        for (std::size_t i = first; i < count; ++i)
            headingTerms.push_back(terms[i].term);
    });
    bool leadFound = false;
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(u"\r\n", at), text.size());
        if (end > at) {
            leadFound = takeLine(text.substr(at, end - at), first, leadFound) || leadFound;
            first = false;
        }
        at = end + 1;
    }
}

// Keeps the terms of a line's words, and the lead's when no line before was
// the lead and this one is: it holds words besides the heading (which the
// first line may open with), fewer than one in kParadigmShare of them forms
// of the headword.
bool FullTextIndexWriter::Impl::takeLine(std::u16string_view line, bool first, bool leadFound) {
    const std::size_t lineBegin = count;
    lineWords.clear();
    lineTermEnds.clear();
    forEachWord(line, [&](const Word& word) {
        keepWord(word.folded, 1);
        if (first && lineWords.size() < headingWords.size())
            lineWords.emplace_back(word.folded);
        lineTermEnds.push_back(count);
    });
    if (leadFound)
        return false;
    const std::size_t lineLength = lineTermEnds.size();
    std::size_t from = 0;
    while (from < lineWords.size() && lineWords[from] == headingWords[from])
        ++from;
    std::size_t ofHeadword = 0;
    for (std::size_t w = from; w < lineLength; ++w)
        ofHeadword += ofTheHeadword(w == 0 ? lineBegin : lineTermEnds[w - 1], lineTermEnds[w]) ? 1 : 0;
    const std::size_t words = lineLength - from;
    if (words == 0 || ofHeadword * kParadigmShare >= words)
        return false;
    const std::size_t leadEnd = lineTermEnds[std::min(lineLength, from + kLeadWords) - 1];
    for (std::size_t i = from == 0 ? lineBegin : lineTermEnds[from - 1]; i < leadEnd; ++i) {
        prefixed.assign(1, kLeadPrefix).append(terms[i].term);
        keep(prefixed, 1);
    }
    return true;
}

// Whether the word whose terms are terms[begin, end) is a form of the
// headword: a stem or a lemma of the heading's.
bool FullTextIndexWriter::Impl::ofTheHeadword(std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end; ++i)
        if (std::find(headingTerms.begin(), headingTerms.end(), terms[i].term) != headingTerms.end())
            return true;
    return false;
}

// The document of the terms gathered, each with its count.
Xapian::Document FullTextIndexWriter::Impl::document() {
    std::sort(terms.begin(), terms.begin() + static_cast<long>(count),
              [](const CountedTerm& a, const CountedTerm& b) { return a.term < b.term; });
    Xapian::Document built;
    for (std::size_t i = 0; i < count;) {
        Xapian::termcount times = terms[i].count;
        std::size_t j = i + 1;
        for (; j < count && terms[j].term == terms[i].term; ++j)
            times += terms[j].count;
        if (times > 0)
            built.add_term(terms[i].term, times);
        i = j;
    }
    return built;
}

FullTextIndexWriter::FullTextIndexWriter(const std::string& path, const WriterLimits& limits)
    : d_(std::make_unique<Impl>()) {
    d_->path = path;
    d_->limits = limits;
    d_->workFolder = makeWorkFolder(path);
    try {
        d_->database = Xapian::WritableDatabase(d_->workFolder + "/database", kWorkDatabase);
    } catch (const Xapian::Error& e) {
        d_->removeWorkFolder();
        throw FullTextError("Cannot create the full-text index " + path + ": " + e.get_msg());
    }
    d_->texts.emplace(d_->workFolder + "/texts");
}

FullTextIndexWriter::~FullTextIndexWriter() {
    if (!d_->done) {
        try {
            d_->database.close();
        } catch (const Xapian::Error&) {}
        d_->texts.reset();
        d_->removeWorkFolder();
    }
}

void FullTextIndexWriter::addArticle(std::uint32_t entry, std::string_view headingUtf8,
                                     std::string_view articleTextUtf8) {
    addArticle(entry, utf::toUtf16(headingUtf8), utf::toUtf16(articleTextUtf8));
}

void FullTextIndexWriter::addArticle(std::uint32_t entry, std::u16string_view heading,
                                     std::u16string_view articleText) {
    Impl& d = *d_;
    if (d.done || entry >= layout::kMaxEntries || d.added[entry])
        return;
    // Each term counted here and handed to the document once with its
    // count: a dictionary's article repeats its word in many forms, and the
    // document's own term map costs more a call than a sort of the terms.
    d.gatherTerms(heading, articleText);
    const Xapian::Document document = d.document();
    try {
        d.database.replace_document(documentOf(entry), document);
    } catch (const Xapian::Error& e) {
        throw d.writeError(e);
    }
    d.added[entry] = true;
    ++d.articles;
    if (!d.texts->add(entry, encodeText(articleText)))
        throw FullTextError("Cannot write the full-text index " + d.path);
    // Xapian gathers the postings of new documents in memory, several times
    // the size of their text, until a commit writes them out: committed by
    // the text taken, the writer's memory stays within bounds whatever the
    // articles' length.
    d.textSinceCommit += articleText.size() * sizeof(char16_t);
    if (d.textSinceCommit >= d.limits.textBytesPerCommit) {
        d.textSinceCommit = 0;
        try {
            d.database.commit();
        } catch (const Xapian::Error& e) {
            throw d.writeError(e);
        }
    }
}

void FullTextIndexWriter::setLemmaTerms(LemmaTerms* lemmas) { d_->lemmas = lemmas; }

void FullTextIndexWriter::setSourceKey(const std::string& key) { d_->sourceKey = key; }

std::uint32_t FullTextIndexWriter::articleCount() const { return d_->articles; }

void FullTextIndexWriter::commit() {
    Impl& d = *d_;
    if (d.done)
        return;
    d.done = true;
    try {
        d.database.set_metadata(kFormatKey, kFormatVersion);
        d.database.set_metadata(kSourceKey, d.sourceKey);
        d.database.commit();
        d.database.close();
        // Compaction fills every block, about halving the database, and
        // keeps the document numbers, which are the entries.
        Xapian::Database(d.workFolder + "/database")
            .compact(d.path, Xapian::DBCOMPACT_NO_RENUMBER | Xapian::DBCOMPACT_MULTIPASS);
    } catch (const Xapian::Error& e) {
        d.texts.reset();
        d.removeWorkFolder();
        throw d.writeError(e);
    }
    const bool written = d.texts->write((d.path.back() == '/' ? d.path : d.path + '/') + kArticleFile);
    d.texts.reset();
    d.removeWorkFolder();
    if (!written)
        throw FullTextError("Cannot write the full-text index " + d.path);
}

}  // namespace slovar::fulltext
