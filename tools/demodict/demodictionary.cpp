#include "tools/demodict/demodictionary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/cp1251.h"
#include "forms/affixrules.h"
#include "import/importer.h"
#include "tools/demodict/lexiconarticles.h"
#include "tools/demodict/partofspeech.h"
#include "tools/demodict/thesaurus.h"

namespace slovar::demodict {

namespace {

using forms::AffixRules;

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path + " (install the Debian package hunspell-ru)");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return content.str();
}

Thesaurus readThesaurus(const BuildOptions& options) {
    if (options.thesaurusPath.empty())
        return {};
    try {
        return Thesaurus::fromSource(import::mythesFormat().read(options.thesaurusPath));
    } catch (const import::ImportError& e) {
        throw std::runtime_error(std::string(e.what()) + " (install the Debian package mythes-ru)");
    }
}

// The display text the index holds for a word of the word list (Windows-1251).
std::string displayOf(std::string_view word) { return cp1251::upperCase(word); }

// The forms the affix rules give, in alphabetical order.
std::vector<std::string> expanded(const AffixRules& rules, std::string_view word, std::string_view flags) {
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::string& form : rules.expand(word, flags))
        keyed.emplace_back(import::dictionaryOrderKey(form), std::move(form));
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> forms;
    for (auto& [key, form] : keyed)
        forms.push_back(std::move(form));
    return forms;
}

// The forms an article from the word list lists: those the affix rules give,
// or for a noun whose stem changes the forms the list gives bare and its
// plural's forms.
std::vector<std::string> formsOf(const Lemma& lemma, const AffixRules& rules) {
    if (lemma.plural.empty())
        return expanded(rules, lemma.word, lemma.flags);
    std::vector<std::string> forms = lemma.listedForms;
    forms.push_back(lemma.plural);
    for (std::string& form : expanded(rules, lemma.plural, lemma.pluralFlags))
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    return forms;
}

// A word-list lemma's card: its part of speech and forms in one line, then a
// line for each relation the thesaurus gives.
import::Card cardOf(const Lemma& lemma, const std::vector<std::string>& forms,
                    const std::vector<Relation>* related){import::Card card;
card.headwords.push_back({cp1251::toUtf8(lemma.word), {}});
import::Run part{cp1251::toUtf8(partOfSpeechName(partOfSpeech(lemma.word, lemma.flags))), {}};
part.style.italic = true;
std::string formsText;
for (const std::string& form : forms)
    formsText += (formsText.empty() ? ". Формы: " : ", ") + cp1251::toUtf8(form);
card.body.push_back({0, {std::move(part), {formsText + ".", {}}}});
if (related != nullptr)
    for (import::BodyLine& line : relationLines(*related))
        card.body.push_back(std::move(line));
return card;
}  // namespace

// Counts the headwords first found inside an earlier headword of their page,
// which is where opening them from a result list selects. Only the headwords
// are in capitals, so no other text of a page can match first.
class HeadwordsFoundEarlier {
public:
    void add(const import::WrittenIndexLine& line) {
        if (line.volume != volume_ || line.page != page_) {
            volume_ = line.volume;
            page_ = line.page;
            earlier_.clear();
        }
        if (earlier_.find(line.display) != std::string::npos)
            ++count;
        earlier_.append(line.display).append(1, '\n');
    }

    std::size_t count = 0;

private:
    std::string volume_;
    std::string page_;
    std::string earlier_;  // the page's headwords so far, a line each
};

// Writes the cards with the forms formsOf gives (by display text), every
// volume with its forms file and full-text index.
void writeCards(import::Source&& source, std::function<std::vector<std::string>(std::string_view)> formsOf,
                const BuildOptions& options, BuildReport& report) {
    HeadwordsFoundEarlier foundEarlier;
    import::ImportOptions write;
    write.split = true;
    write.force = true;
    write.pageBytes = options.pageBytes;
    write.formsOf = std::move(formsOf);
    write.entryWritten = [&](const import::WrittenIndexLine& line) { foundEarlier.add(line); };
    const import::ImportReport written = import::writeDictionary(std::move(source), options.outDir, write);
    report.entries = written.entries;
    report.pages = written.pages;
    report.volumes = written.volumes;
    report.formPairs = written.formPairs;
    report.formsBytes = written.formsBytes;
    report.headwordsFoundEarlier = foundEarlier.count;
}

void buildFromWordList(const BuildOptions& options, const Thesaurus& thesaurus, BuildReport& report) {
    const std::string dic = readWholeFile(options.dicPath);
    const AffixRules rules = AffixRules::parse(readWholeFile(options.affPath));
    report.selection = selectLemmas(dic, options.maxLemmas,
                                    [&thesaurus](std::string_view word) { return thesaurus.find(word) != nullptr; });
    report.affixRules = static_cast<std::size_t>(rules.ruleCount());
    report.skippedAffixRules = static_cast<std::size_t>(rules.skippedRules());

    import::Source source;
    source.cards.reserve(report.selection.lemmas.size());
    // Each entry's forms file lists the forms its article prints.
    std::unordered_map<std::string, std::vector<std::string>> formsByDisplay;
    for (const Lemma& lemma : report.selection.lemmas) {
        const std::vector<std::string> forms = formsOf(lemma, rules);
        std::vector<std::string>& kept = formsByDisplay[displayOf(lemma.word)];
        kept.insert(kept.end(), forms.begin(), forms.end());
        const std::vector<Relation>* related = thesaurus.find(lemma.word);
        report.forms += forms.size();
        report.articlesWithRelated += related != nullptr;
        source.cards.push_back(cardOf(lemma, forms, related));
    }
    report.articles = source.cards.size();
    writeCards(
        std::move(source),
        [&](std::string_view display) {
            const auto found = formsByDisplay.find(std::string(display));
            return found == formsByDisplay.end() ? std::vector<std::string>() : found->second;
        },
        options, report);
}

void buildFromLexicon(const BuildOptions& options, const Thesaurus& thesaurus, BuildReport& report) {
    report.fromLexicon = true;
    const lexicon::OpenCorporaLexicon lexicon = lexicon::OpenCorporaLexicon::open(options.lexiconPath);
    report.lexemeSelection = selectLexemes(lexicon, WordListWords::fromDic(readWholeFile(options.dicPath)), thesaurus,
                                           {options.maxLemmas, options.onlyWords});
    LexiconArticles articles(lexicon, report.lexemeSelection, thesaurus);
    import::Source source;
    articles.addCards(source);
    report.articles = articles.articles();
    report.articlesWithRelated = articles.lemmasWithRelated();
    writeCards(
        std::move(source), [&](std::string_view display) { return articles.formsOf(display); }, options, report);
}

}  // namespace slovar::demodict

BuildReport buildDemoDictionary(const BuildOptions& options) {
    const Thesaurus thesaurus = readThesaurus(options);
    BuildReport report;
    report.thesaurusWords = thesaurus.size();
    if (options.lexiconPath.empty())
        buildFromWordList(options, thesaurus, report);
    else
        buildFromLexicon(options, thesaurus, report);
    return report;
}

}  // namespace slovar::demodict
