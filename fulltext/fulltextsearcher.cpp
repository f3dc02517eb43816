#include "fulltext/fulltextsearcher.h"

#include <xapian.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "fulltext/articlestore.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextquery.h"
#include "fulltext/indexformat.h"
#include "fulltext/indexmanifest.h"
#include "fulltext/russianstemmer.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {

namespace {
// A query has few words: the stemmer keeps a few.
constexpr std::size_t kQueryStemSlots = 64;
}  // namespace
namespace {

FullTextError damaged(const std::string& path, const Xapian::Error& e) {
    return damagedIndex(path, e.get_msg().empty() ? std::string(e.get_type()) : e.get_msg());
}
FullTextError damaged(const std::string& path, const std::exception& e) { return damagedIndex(path, e.what()); }

// The words of an article: where each stands and its folded form, for
// the snippet's marks.
struct ArticleWords {
    std::vector<SnippetWord> places;
    std::vector<std::string> forms;

    explicit ArticleWords(std::u16string_view text) {
        forEachWord(text, [&](const Word& word) {
            places.push_back({word.start, word.start + word.length, false});
            forms.emplace_back(word.folded);
        });
    }

    // Calls onFound(first word) for each place where phrase stands.
    template <class OnFound>
    void forEachOccurrence(const std::vector<std::string>& phrase, OnFound&& onFound) const {
        if (phrase.empty() || phrase.size() > forms.size())
            return;
        for (std::size_t i = 0; i + phrase.size() <= forms.size(); ++i) {
            if (std::equal(phrase.begin(), phrase.end(), forms.begin() + static_cast<long>(i)))
                onFound(i);
        }
    }
};

// Passes on the documents of the entries that accept takes and whose text
// holds every phrase and none of the excluded ones: the terms, stems
// without positions, only find the articles that hold their words.
class ArticleFilter : public Xapian::MatchDecider {
public:
    ArticleFilter(const FullTextSearcher::Accept& accept, const FullTextQuery& query, ArticleStore& texts)
        : accept_(accept), texts_(texts) {
        for (const auto& phrase : query.phrases)
            phrases_.emplace_back(phrase);
        for (const auto& phrase : query.excludedPhrases)
            excludedPhrases_.emplace_back(phrase);
    }
    bool operator()(const Xapian::Document& document) const override {
        const std::uint32_t entry = entryOf(document.get_docid());
        if (accept_ && !accept_(entry))
            return false;
        if (phrases_.empty() && excludedPhrases_.empty())
            return true;
        // A few texts are read one by one; a search that reads many has
        // them all read at once, for itself and the searches after it.
        if (++reads_ == kReadsBeforeLoading && !texts_.loaded())
            texts_.loadAll();
        const std::string_view text = texts_.stored(entry, buffer_);
        for (const StoredPhrase& phrase : phrases_)
            if (!phrase.isIn(text))
                return false;
        for (const StoredPhrase& phrase : excludedPhrases_)
            if (phrase.isIn(text))
                return false;
        return true;
    }

private:
    static constexpr std::size_t kReadsBeforeLoading = 1000;

    const FullTextSearcher::Accept& accept_;
    ArticleStore& texts_;
    std::vector<StoredPhrase> phrases_;
    std::vector<StoredPhrase> excludedPhrases_;
    mutable std::string buffer_;
    mutable std::size_t reads_ = 0;
};

}  // namespace

struct FullTextSearcher::Impl {
    std::string path;
    Xapian::Database database;
    std::optional<ArticleStore> texts;
    std::string sourceKey;
    std::uint32_t articles = 0;
    RussianStemmer stemmer{kQueryStemSlots};
};

FullTextSearcher::FullTextSearcher(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
FullTextSearcher::FullTextSearcher(FullTextSearcher&&) noexcept = default;
FullTextSearcher& FullTextSearcher::operator=(FullTextSearcher&&) noexcept = default;
FullTextSearcher::~FullTextSearcher() = default;

FullTextSearcher FullTextSearcher::open(const std::string& path) {
    auto d = std::make_unique<Impl>();
    d->path = path;
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
        throw FullTextError("The full-text index " + path + " does not exist");
    // Before Xapian reads a byte of it: Xapian does not survive every
    // damaged file.
    checkManifest(path);
    try {
        d->database = Xapian::Database(path, Xapian::DB_BACKEND_GLASS);
        if (d->database.get_metadata(kFormatKey) != kFormatVersion)
            throw FullTextError("The full-text index " + path + " was written in another format");
        d->sourceKey = d->database.get_metadata(kSourceKey);
        d->articles = d->database.get_doccount();
        // A first look at the terms: the first one and its first
        // documents. Damage found later is reported by search().
        Xapian::TermIterator term = d->database.allterms_begin();
        if (term != d->database.allterms_end()) {
            Xapian::PostingIterator posting = d->database.postlist_begin(*term);
            if (posting != d->database.postlist_end(*term))
                (void)posting.get_wdf();
        }
    } catch (const Xapian::Error& e) {
        throw damaged(path, e);
    } catch (const FullTextError&) {
        throw;
    } catch (const std::exception& e) {
        // Lengths read from garbled blocks can ask for absurd allocations.
        throw damaged(path, e);
    }
    d->texts.emplace(path);
    return FullTextSearcher(std::move(d));
}

namespace {

// The heading terms of what a query asks for weigh this many times more than
// all the rest: BM25 gives a term at most about 2 ln(documents), under 25
// for a volume, so the articles whose heading is the very word asked for
// (or the phrase, or all the words) come first, best first among them.
constexpr double kOwnHeadingFactor = 1000;

// The Xapian query of a parsed one: the stems of every word (the phrases'
// words too: the filter decides the phrases on the text), none of the
// excluded stems, and the heading terms of what it asks for.
Xapian::Query xapianQuery(const FullTextQuery& query, RussianStemmer& stemmer) {
    std::vector<Xapian::Query> required;
    std::vector<Xapian::Query> headings;
    auto heading = [&](const std::vector<std::string>& words) {
        if (std::string term = headingTerm(words); !term.empty())
            headings.emplace_back(term);
    };
    for (const std::string& word : query.words) {
        required.emplace_back(stemmer.term(word));
        heading({word});
    }
    for (const std::vector<std::string>& phrase : query.phrases) {
        for (const std::string& word : phrase)
            required.emplace_back(stemmer.term(word));
        heading(phrase);
    }
    if (query.words.size() > 1)
        heading(query.words);
    Xapian::Query all(Xapian::Query::OP_AND, required.begin(), required.end());
    std::vector<Xapian::Query> excluded;
    for (const std::string& word : query.excludedWords)
        excluded.emplace_back(stemmer.term(word));
    if (!excluded.empty())
        all = Xapian::Query(Xapian::Query::OP_AND_NOT, all,
                            Xapian::Query(Xapian::Query::OP_OR, excluded.begin(), excluded.end()));
    const Xapian::Query ownHeading(Xapian::Query::OP_OR, headings.begin(), headings.end());
    return Xapian::Query(Xapian::Query::OP_AND_MAYBE, all,
                         Xapian::Query(Xapian::Query::OP_SCALE_WEIGHT, ownHeading, kOwnHeadingFactor));
}

// The snippet of a hit's article: its words that the query's words stem
// alike, and its places where a phrase stands, marked.
Snippet snippetOf(const std::u16string& text, const FullTextQuery& query, RussianStemmer& stemmer,
                  const std::unordered_set<std::string>& markedTerms) {
    ArticleWords words(text);
    for (std::size_t i = 0; i < words.forms.size(); ++i)
        words.places[i].marked = markedTerms.count(stemmer.term(words.forms[i])) != 0;
    for (const auto& phrase : query.phrases)
        words.forEachOccurrence(phrase, [&](std::size_t first) {
            for (std::size_t k = 0; k < phrase.size(); ++k)
                words.places[first + k].marked = true;
        });
    return makeSnippet(text, words.places);
}

}  // namespace

std::vector<FullTextHit> FullTextSearcher::search(std::string_view queryUtf8, std::size_t limit, const Accept& accept,
                                                  std::size_t* matches) {
    if (matches != nullptr)
        *matches = 0;
    const FullTextQuery query = parseQuery(queryUtf8);
    Impl& d = *d_;
    if (!query.findsAnything() || limit == 0 || d.articles == 0)
        return {};
    std::unordered_set<std::string> markedTerms;
    for (const std::string& word : query.words)
        markedTerms.insert(d.stemmer.term(word));
    const bool filtered = accept || !query.phrases.empty() || !query.excludedPhrases.empty();

    std::vector<FullTextHit> hits;
    try {
        Xapian::Enquire enquire(d.database);
        enquire.set_query(xapianQuery(query, d.stemmer));
        const ArticleFilter filter(accept, query, *d.texts);
        const auto most = static_cast<Xapian::doccount>(std::min<std::size_t>(limit, d.articles));
        // Every match is looked at when the count is asked for, so that it
        // is exact, not Xapian's estimate: 13 ms instead of 2.5 for a word
        // in 49,000 articles of a volume, as little more for rarer ones.
        const Xapian::doccount checked = matches != nullptr ? d.articles : 0;
        const Xapian::MSet found = enquire.get_mset(0, most, checked, nullptr, filtered ? &filter : nullptr);
        if (matches != nullptr)
            *matches = found.get_matches_estimated();
        hits.reserve(found.size());
        for (Xapian::MSetIterator it = found.begin(); it != found.end(); ++it) {
            const std::uint32_t entry = entryOf(*it);
            hits.push_back({entry, it.get_weight(), snippetOf(d.texts->text(entry), query, d.stemmer, markedTerms)});
        }
    } catch (const Xapian::Error& e) {
        throw damaged(d.path, e);
    } catch (const FullTextError&) {
        throw;
    } catch (const std::exception& e) {
        throw damaged(d.path, e);
    }
    return hits;
}

std::uint32_t FullTextSearcher::articleCount() const { return d_->articles; }
const std::string& FullTextSearcher::sourceKey() const { return d_->sourceKey; }
const std::string& FullTextSearcher::path() const { return d_->path; }

}  // namespace slovar::fulltext
