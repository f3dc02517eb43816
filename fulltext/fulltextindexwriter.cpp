#include "fulltextindexwriter.h"

#include <xapian.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "articlestore.h"
#include "fulltexterror.h"
#include "indexformat.h"
#include "russianstemmer.h"
#include "utf.h"
#include "dictionarylayout.h"
#include "wordsplitter.h"

namespace slovar::fulltext {
namespace {

// A fresh folder beside path for the uncompacted database.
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

constexpr std::uint32_t kArticlesPerFlush = 2000;

}  // namespace

struct FullTextIndexWriter::Impl {
    std::string path;
    std::string workFolder;
    Xapian::WritableDatabase database;
    RussianStemmer stemmer;
    ArticleStoreWriter texts;
    std::vector<std::string> terms;  // an article's terms, the strings kept for the next
    std::vector<bool> added = std::vector<bool>(layout::kMaxEntries, false);
    std::uint32_t articles = 0;
    std::string sourceKey;
    bool done = false;

    void removeWorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(workFolder, ignored);
    }
};

FullTextIndexWriter::FullTextIndexWriter(const std::string& path) : d_(std::make_unique<Impl>()) {
    d_->path = path;
    d_->workFolder = makeWorkFolder(path);
    try {
        // The work database is thrown away after compaction: it need not
        // survive a crash, nor serve a reader while it is written. No term
        // lists: a document is never replaced or taken out.
        d_->database = Xapian::WritableDatabase(d_->workFolder, Xapian::DB_CREATE_OR_OVERWRITE |
                                                                    Xapian::DB_BACKEND_GLASS | Xapian::DB_NO_SYNC |
                                                                    Xapian::DB_DANGEROUS | Xapian::DB_NO_TERMLIST);
    } catch (const Xapian::Error& e) {
        d_->removeWorkFolder();
        throw FullTextError("Cannot create the full-text index " + path + ": " + e.get_msg());
    }
}

FullTextIndexWriter::~FullTextIndexWriter() {
    if (!d_->done) {
        try {
            d_->database.close();
        } catch (const Xapian::Error&) {}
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
    auto keep = [&](const std::string& term) {
        if (count == d.terms.size())
            d.terms.emplace_back();
        d.terms[count++].assign(term);
    };
    forEachWord(articleText, [&](const Word& word) { keep(d.stemmer.term(word.folded)); });
    // The heading stands in the text once already.
    for (unsigned k = 1; k < kHeadingWeight; ++k)
        forEachWord(heading, [&](const Word& word) { keep(d.stemmer.term(word.folded)); });
    std::sort(d.terms.begin(), d.terms.begin() + static_cast<long>(count));
    Xapian::Document document;
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i + 1;
        while (j < count && d.terms[j] == d.terms[i])
            ++j;
        document.add_term(d.terms[i], static_cast<Xapian::termcount>(j - i));
        i = j;
    }
    try {
        d.database.replace_document(documentOf(entry), document);
    } catch (const Xapian::Error& e) {
        throw FullTextError("Cannot write the full-text index " + d.path + ": " + e.get_msg());
    }
    d.texts.add(entry, encodeText(articleText));
    d.added[entry] = true;
    // Xapian gathers the postings of new documents in a map of every term
    // they hold before it writes them out; written out this often, the map
    // stays small enough to be quick (a fifth faster than Xapian's own
    // default of 10,000 documents).
    if (++d.articles % kArticlesPerFlush == 0) {
        try {
            d.database.commit();
        } catch (const Xapian::Error& e) {
            throw FullTextError("Cannot write the full-text index " + d.path + ": " + e.get_msg());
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
        Xapian::Database(d.workFolder).compact(d.path, Xapian::DBCOMPACT_NO_RENUMBER | Xapian::DBCOMPACT_MULTIPASS);
    } catch (const Xapian::Error& e) {
        d.removeWorkFolder();
        throw FullTextError("Cannot write the full-text index " + d.path + ": " + e.get_msg());
    }
    d.removeWorkFolder();
    if (!d.texts.write((d.path.back() == '/' ? d.path : d.path + '/') + kArticleFile))
        throw FullTextError("Cannot write the full-text index " + d.path);
}

}  // namespace slovar::fulltext
