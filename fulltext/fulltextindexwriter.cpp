#include "fulltext/fulltextindexwriter.h"

#include <xapian.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/utf.h"
#include "fulltext/articlestore.h"
#include "fulltext/folderpath.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/indexformat.h"
#include "fulltext/indexmanifest.h"
#include "fulltext/russianstemmer.h"
#include "fulltext/wordsplitter.h"
#include "index/layout/dictionarylayout.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// The folder an error names: the one the index is written in, which
// outlives the writer's own folders.
std::string outerFolder(const std::string& path) { return fs::path(withoutSlash(path)).parent_path().string(); }

// A fresh folder beside path for the work database and the spilled texts.
std::string makeWorkFolder(const std::string& path) {
    const std::string base = withoutSlash(path);
    std::string pattern = base + ".work-XXXXXX";
    std::error_code ignored;
    fs::create_directories(fs::path(base).parent_path(), ignored);
    if (::mkdtemp(pattern.data()) == nullptr)
        throw cannotWrite(outerFolder(path), std::strerror(errno));
    return pattern;
}

// A fresh work database is thrown away after compaction: it need not
// survive a crash, nor serve a reader while it is written. No term lists: a
// document is never replaced or taken out.
constexpr int kFreshDatabase = Xapian::DB_CREATE_OR_OVERWRITE | Xapian::DB_BACKEND_GLASS | Xapian::DB_NO_SYNC |
                               Xapian::DB_DANGEROUS | Xapian::DB_NO_TERMLIST;
// A lasting one is taken up again after the process ends, however it ends:
// its batches are committed whole and synced, each in a transaction, so
// that what was added since the last batch is dropped, not half kept.
constexpr int kLastingDatabase = Xapian::DB_BACKEND_GLASS | Xapian::DB_NO_TERMLIST;

// What a lasting work database keeps with each batch: how many texts the
// spill holds for its documents, and the caller's mark.
constexpr const char* kBatchTextsKey = "slovar.fulltext.batch.texts";
constexpr const char* kBatchMarkKey = "slovar.fulltext.batch.mark";

// One term of an article and how often it stands there.
struct CountedTerm {
    std::string term;
    Xapian::termcount count = 0;
};

std::string causeOf(const Xapian::Error& e) {
    const char* cause = e.get_error_string();
    return e.get_msg() + (cause != nullptr && *cause != '\0' ? std::string(": ") + cause : std::string());
}

}  // namespace

struct FullTextIndexWriter::Impl {
    std::string path;
    std::string workFolder;
    bool lasting = false;
    WriterLimits limits;
    Xapian::WritableDatabase database;
    RussianStemmer stemmer;
    std::optional<ArticleStoreWriter> texts;
    std::vector<CountedTerm> terms;  // an article's terms, the strings kept for the next
    std::vector<std::string> headingWords;
    std::size_t textSinceCommit = 0;  // bytes
    std::string sourceKey;
    std::string mark;
    std::string resumedMark;
    bool done = false;

    FullTextError writeError(const std::string& cause) const { return cannotWrite(outerFolder(path), cause); }
    FullTextError writeError(const Xapian::Error& e) const { return writeError(causeOf(e)); }

    std::string databasePath() const { return workFolder + "/database"; }
    bool takeUp();
    void startAfresh();
    void commitBatch();
    void removeWorkFolder() {
        std::error_code ignored;
        fs::remove_all(workFolder, ignored);
    }
};

// The batches a writer before this one committed in the work folder, when
// the database opens and its documents and the spilled texts agree.
bool FullTextIndexWriter::Impl::takeUp() {
    try {
        database = Xapian::WritableDatabase(databasePath(), Xapian::DB_OPEN | kLastingDatabase);
        const std::string count = database.get_metadata(kBatchTextsKey);
        char* end = nullptr;
        const unsigned long texts = std::strtoul(count.c_str(), &end, 10);
        if (count.empty() || *end != '\0' || texts != database.get_doccount())
            return false;
        this->texts.emplace(workFolder + "/texts", ArticleStoreWriter::Spill::Kept);
        if (!this->texts->resume(static_cast<std::uint32_t>(texts)))
            return false;
        resumedMark = mark = database.get_metadata(kBatchMarkKey);
        database.begin_transaction();
        return true;
    } catch (const Xapian::Error&) {
        return false;
    }
}

void FullTextIndexWriter::Impl::startAfresh() {
    texts.reset();
    resumedMark.clear();
    mark.clear();
    try {
        database.close();
        database = Xapian::WritableDatabase(databasePath(), Xapian::DB_CREATE_OR_OVERWRITE | kLastingDatabase);
        database.begin_transaction();
    } catch (const Xapian::Error& e) {
        throw writeError(e);
    }
    texts.emplace(workFolder + "/texts", ArticleStoreWriter::Spill::Kept);
}

void FullTextIndexWriter::Impl::commitBatch() {
    textSinceCommit = 0;
    // The texts reach the disk before the batch that counts them.
    if (lasting && !texts->sync())
        throw writeError(std::strerror(errno));
    try {
        if (!lasting) {
            database.commit();
            return;
        }
        database.set_metadata(kBatchTextsKey, std::to_string(texts->count()));
        database.set_metadata(kBatchMarkKey, mark);
        database.commit_transaction();
        database.begin_transaction();
    } catch (const Xapian::Error& e) {
        throw writeError(e);
    }
}

FullTextIndexWriter::FullTextIndexWriter(const std::string& path, const WriterLimits& limits)
    : d_(std::make_unique<Impl>()) {
    d_->path = path;
    d_->limits = limits;
    d_->workFolder = makeWorkFolder(path);
    try {
        d_->database = Xapian::WritableDatabase(d_->databasePath(), kFreshDatabase);
    } catch (const Xapian::Error& e) {
        d_->removeWorkFolder();
        throw d_->writeError(e);
    }
    d_->texts.emplace(d_->workFolder + "/texts");
}

FullTextIndexWriter::FullTextIndexWriter(const std::string& path, const std::string& workFolder,
                                         const WriterLimits& limits)
    : d_(std::make_unique<Impl>()) {
    d_->path = path;
    d_->limits = limits;
    d_->workFolder = withoutSlash(workFolder);
    d_->lasting = true;
    std::error_code error;
    fs::create_directory(d_->workFolder, error);
    if (error)
        throw d_->writeError(error.message());
    if (!d_->takeUp())
        d_->startAfresh();
}

FullTextIndexWriter::~FullTextIndexWriter() {
    if (d_->done)
        return;
    // A lasting database drops what its open transaction holds.
    try {
        d_->database.close();
    } catch (const Xapian::Error&) {}
    d_->texts.reset();
    if (!d_->lasting)
        d_->removeWorkFolder();
}

void FullTextIndexWriter::addArticle(std::uint32_t entry, std::string_view headingUtf8,
                                     std::string_view articleTextUtf8) {
    addArticle(entry, utf::toUtf16(headingUtf8), utf::toUtf16(articleTextUtf8));
}

void FullTextIndexWriter::addArticle(std::uint32_t entry, std::u16string_view heading,
                                     std::u16string_view articleText) {
    Impl& d = *d_;
    if (d.done || entry >= layout::kMaxEntries || d.texts->has(entry))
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
    d.headingWords.clear();
    forEachWord(heading, [&](const Word& word) {
        keep(d.stemmer.term(word.folded), kHeadingWeight - 1);
        d.headingWords.emplace_back(word.folded);
    });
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
    if (const std::string term = headingTerm(d.headingWords); !term.empty())
        document.add_term(term);
    try {
        d.database.replace_document(documentOf(entry), document);
    } catch (const Xapian::Error& e) {
        throw d.writeError(e);
    }
    if (!d.texts->add(entry, encodeText(articleText)))
        throw d.writeError(std::strerror(errno));
    // Xapian gathers the postings of new documents in memory, several times
    // the size of their text, until a commit writes them out: committed by
    // the text taken, the writer's memory stays within bounds whatever the
    // articles' length.
    d.textSinceCommit += articleText.size() * sizeof(char16_t);
    if (d.textSinceCommit >= d.limits.textBytesPerCommit)
        d.commitBatch();
}

void FullTextIndexWriter::setMark(const std::string& mark) { d_->mark = mark; }
const std::string& FullTextIndexWriter::resumedMark() const { return d_->resumedMark; }

void FullTextIndexWriter::setSourceKey(const std::string& key) { d_->sourceKey = key; }

std::uint32_t FullTextIndexWriter::articleCount() const { return d_->texts->count(); }

void FullTextIndexWriter::commit() {
    Impl& d = *d_;
    if (d.done)
        return;
    d.done = true;
    const std::string index = withoutSlash(d.path);
    try {
        d.database.set_metadata(kFormatKey, kFormatVersion);
        d.database.set_metadata(kSourceKey, d.sourceKey);
        if (d.lasting) {
            d.database.set_metadata(kBatchTextsKey, "");
            d.database.set_metadata(kBatchMarkKey, "");
            d.database.commit_transaction();
        }
        d.database.commit();
        d.database.close();
        // Compaction fills every block, about halving the database, and
        // keeps the document numbers, which are the entries.
        Xapian::Database(d.databasePath()).compact(index, Xapian::DBCOMPACT_NO_RENUMBER | Xapian::DBCOMPACT_MULTIPASS);
    } catch (const Xapian::Error& e) {
        d.texts.reset();
        d.removeWorkFolder();
        throw d.writeError(e);
    }
    const bool written = d.texts->write(index + '/' + kArticleFile);
    const int cause = errno;
    d.texts.reset();
    d.removeWorkFolder();
    if (!written)
        throw d.writeError(std::strerror(cause));
    writeManifest(index);
}

}  // namespace slovar::fulltext
