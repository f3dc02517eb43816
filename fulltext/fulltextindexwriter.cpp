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
    std::optional<ArticleStoreWriter> texts;
    std::vector<CountedTerm> terms;  // an article's terms, the strings kept for the next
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
};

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
    std::size_t count = 0;
    auto keep = [&](const std::string& term, Xapian::termcount times) {
        if (count == d.terms.size())
            d.terms.emplace_back();
        d.terms[count].term.assign(term);
        d.terms[count++].count = times;
    };
    forEachWord(articleText, [&](const Word& word) { keep(d.stemmer.term(word.folded), 1); });
    // The heading stands in the text once already.
    forEachWord(heading, [&](const Word& word) { keep(d.stemmer.term(word.folded), kHeadingWeight - 1); });
    std::sort(d.terms.begin(), d.terms.begin() + static_cast<long>(count),
              [](const CountedTerm& a, const CountedTerm& b) { return a.term < b.term; });
    Xapian::Document document;
    for (std::size_t i = 0; i < count;) {
        Xapian::termcount times = d.terms[i].count;
        std::size_t j = i + 1;
        for (; j < count && d.terms[j].term == d.terms[i].term; ++j)
            times += d.terms[j].count;
        document.add_term(d.terms[i].term, times);
        i = j;
    }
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
