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
#include "fulltext/lemmaterms.h"
#include "fulltext/russianstemmer.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {

namespace {
// A query has few words: the stemmer keeps a few.
constexpr std::size_t kQueryStemSlots = 64;
// Ranked by the lead, the weight of the words in the whole article only
// tells apart the hits whose leads weigh the same.
constexpr double kWeightBesideLead = 0.01;

// BM25 with Xapian's defaults but for the article's length (b = 0): what
// weighs is the lead, whose meaning a long paradigm after it does not thin.
// (On 1,000 thesaurus clues over the demo the answer comes first 1 % more
// often than with the length counted.)
Xapian::BM25Weight leadWeighting() { return Xapian::BM25Weight(1, 0, 1, 0, 0.5); }
}  // namespace
namespace {

FullTextError damaged(const std::string& path, const std::string& what) {
    return FullTextError("The full-text index " + path + " is damaged or incomplete (" + what + ")");
}
FullTextError damaged(const std::string& path, const Xapian::Error& e) {
    return damaged(path, e.get_msg().empty() ? std::string(e.get_type()) : e.get_msg());
}
FullTextError damaged(const std::string& path, const std::exception& e) { return damaged(path, e.what()); }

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
    LemmaTerms* lemmas = nullptr;

    // What a query word matches: its stem, or any form of its lemmas; in
    // the lead with prefix kLeadPrefix.
    Xapian::Query wordQuery(std::string_view word, std::unordered_set<std::string>* marked, char prefix = 0);
    Xapian::Query leadQuery(const FullTextQuery& query, const Xapian::Query& all);
    Xapian::Query queryOf(const FullTextQuery& query, std::unordered_set<std::string>& marked);
    // Whether an article's word is one the query's words match.
    bool isMarked(std::string_view word, const std::unordered_set<std::string>& marked);
};

Xapian::Query FullTextSearcher::Impl::wordQuery(std::string_view word, std::unordered_set<std::string>* marked,
                                                char prefix) {
    std::vector<std::string> terms;
    if (lemmas != nullptr)
        terms = lemmas->of(word);
    // In the lead a word known to the forms is its lemmas alone: a word of
    // the same stem but another lemma ("отзывчивость" for "отзывчивый")
    // does not define an answer by the clue.
    if (terms.empty() || prefix == 0)
        terms.push_back(stemmer.term(word));
    if (prefix != 0)
        for (std::string& term : terms)
            term.insert(term.begin(), prefix);
    if (marked != nullptr)
        marked->insert(terms.begin(), terms.end());
    // One term to the weighting: an article that holds the word in two of
    // these ways is not twice as relevant.
    return terms.size() == 1 ? Xapian::Query(terms[0])
                             : Xapian::Query(Xapian::Query::OP_SYNONYM, terms.begin(), terms.end());
}

// The words (each in any of its forms), the stems of the phrases' words
// (the filter then decides the phrases on the text), and none of the
// excluded words in any of their forms.
Xapian::Query FullTextSearcher::Impl::queryOf(const FullTextQuery& query, std::unordered_set<std::string>& marked) {
    std::vector<Xapian::Query> required;
    for (const std::string& word : query.words)
        required.push_back(wordQuery(word, &marked));
    for (const std::vector<std::string>& phrase : query.phrases)
        for (const std::string& word : phrase)
            required.emplace_back(stemmer.term(word));
    Xapian::Query all(Xapian::Query::OP_AND, required.begin(), required.end());
    std::vector<Xapian::Query> excluded;
    for (const std::string& word : query.excludedWords)
        excluded.push_back(wordQuery(word, nullptr));
    if (!excluded.empty())
        all = Xapian::Query(Xapian::Query::OP_AND_NOT, all,
                            Xapian::Query(Xapian::Query::OP_OR, excluded.begin(), excluded.end()));
    return all;
}

// The query's hits ranked by the weight of its words in their leads, the
// weight in the whole article only a tie-break.
Xapian::Query FullTextSearcher::Impl::leadQuery(const FullTextQuery& query, const Xapian::Query& all) {
    std::vector<Xapian::Query> inLead;
    for (const std::string& word : query.words)
        inLead.push_back(wordQuery(word, nullptr, kLeadPrefix));
    for (const std::vector<std::string>& phrase : query.phrases)
        for (const std::string& word : phrase)
            inLead.push_back(wordQuery(word, nullptr, kLeadPrefix));
    return Xapian::Query(Xapian::Query::OP_AND_MAYBE,
                         Xapian::Query(Xapian::Query::OP_SCALE_WEIGHT, all, kWeightBesideLead),
                         Xapian::Query(Xapian::Query::OP_OR, inLead.begin(), inLead.end()));
}

bool FullTextSearcher::Impl::isMarked(std::string_view word, const std::unordered_set<std::string>& marked) {
    if (marked.count(stemmer.term(word)) != 0)
        return true;
    if (lemmas != nullptr)
        for (const std::string& term : lemmas->of(word))
            if (marked.count(term) != 0)
                return true;
    return false;
}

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

std::vector<FullTextHit> FullTextSearcher::search(std::string_view queryUtf8, std::size_t limit, const Accept& accept,
                                                  Ranking ranking) {
    const FullTextQuery query = parseQuery(queryUtf8);
    Impl& d = *d_;
    if (!query.findsAnything() || limit == 0 || d.articles == 0)
        return {};

    std::unordered_set<std::string> markedTerms;
    Xapian::Query all = d.queryOf(query, markedTerms);
    if (ranking == Ranking::Lead)
        all = d.leadQuery(query, all);
    const bool filtered = accept || !query.phrases.empty() || !query.excludedPhrases.empty();

    std::vector<FullTextHit> hits;
    try {
        Xapian::Enquire enquire(d.database);
        enquire.set_query(all);
        if (ranking == Ranking::Lead)
            enquire.set_weighting_scheme(leadWeighting());
        const ArticleFilter filter(accept, query, *d.texts);
        const auto most = static_cast<Xapian::doccount>(std::min<std::size_t>(limit, d.articles));
        const Xapian::MSet found = enquire.get_mset(0, most, 0, nullptr, filtered ? &filter : nullptr);
        hits.reserve(found.size());
        for (Xapian::MSetIterator it = found.begin(); it != found.end(); ++it) {
            const std::u16string text = d.texts->text(entryOf(*it));
            ArticleWords words(text);
            for (std::size_t i = 0; i < words.forms.size(); ++i)
                words.places[i].marked = d.isMarked(words.forms[i], markedTerms);
            for (const auto& phrase : query.phrases)
                words.forEachOccurrence(phrase, [&](std::size_t first) {
                    for (std::size_t k = 0; k < phrase.size(); ++k)
                        words.places[first + k].marked = true;
                });
            FullTextHit hit;
            hit.entry = entryOf(*it);
            hit.relevance = it.get_weight();
            hit.snippet = makeSnippet(text, words.places);
            hits.push_back(std::move(hit));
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

void FullTextSearcher::setLemmaTerms(LemmaTerms* lemmas) { d_->lemmas = lemmas; }

std::uint32_t FullTextSearcher::articleCount() const { return d_->articles; }
const std::string& FullTextSearcher::sourceKey() const { return d_->sourceKey; }
const std::string& FullTextSearcher::path() const { return d_->path; }

}  // namespace slovar::fulltext
