#include "tools/demodict/demodictionary.h"

#include <algorithm>
#include <unordered_map>
#include <fstream>
#include <sstream>
#include <vector>

#include "forms/affixrules.h"
#include "import/writer/alphabeticalorder.h"
#include "base/cp1251.h"
#include "base/errors.h"
#include "base/russianletters.h"
#include "index/layout/dictionarylayout.h"
#include "import/writer/dictionarywriter.h"
#include "import/extras/formsextras.h"
#include "import/extras/fulltextvolumeextras.h"
#include "import/writer/outputfolder.h"
#include "tools/demodict/partofspeech.h"
#include "import/formats/sourceformats.h"
#include "tools/demodict/thesaurus.h"

namespace slovar::demodict {

namespace {

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot read " + path + " (install the Debian package hunspell-ru)");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw Error("cannot read " + path);
    return content.str();
}

std::string utf8(std::string_view cp1251Text) { return cp1251::toUtf8(cp1251Text); }

// lead, then Windows-1251 words joined by ", " as UTF-8, then a full stop.
std::string sentence(std::string lead, const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i != 0)
            lead += ", ";
        lead += utf8(words[i]);
    }
    lead += '.';
    return lead;
}

using forms::AffixRules;

// The forms the affix rules give, in alphabetical order.
std::vector<std::string> expanded(const AffixRules& rules, std::string_view word, std::string_view flags) {
    std::vector<std::string> forms = rules.expand(word, flags);
    std::sort(forms.begin(), forms.end(), import::AlphabeticalOrder::less);
    return forms;
}

// The forms an article lists: those the affix rules give, or for a noun whose
// stem changes the forms the list gives bare and its plural's forms.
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

import::Run italic(std::string text){import::Run run{std::move(text), {}};
run.style.italic = true;
return run;
}  // namespace

// A lemma's card: its part of speech and forms in one line, then a line for
// each relation the thesaurus gives.
import::Card cardOf(const Lemma& lemma, const std::vector<std::string>& forms,
                    const std::vector<Relation>* related){import::Card card;
card.headwords.push_back({utf8(lemma.word), {}});
import::BodyLine grammar;
grammar.runs.push_back(italic(utf8(partOfSpeechName(partOfSpeech(lemma.word, lemma.flags)))));
grammar.runs.push_back({sentence(forms.empty() ? "" : ". Формы: ", forms), {}});
card.body.push_back(std::move(grammar));
if (related != nullptr) {
    for (const Relation& relation : *related) {
        import::BodyLine line;
        line.indent = 1;
        line.runs.push_back(italic(utf8(relation.label) + ":"));
        line.runs.push_back({sentence(" ", relation.words), {}});
        card.body.push_back(std::move(line));
    }
}
return card;
}  // namespace slovar::demodict

// Counts the headwords first found inside an earlier headword of their page,
// which is where opening them from a result list selects. Only the headwords
// are in capitals, so no other text of a page can match first.
class HeadwordsFoundEarlier : public import::VolumeExtras {
public:
    void beginVolume(const std::string&) override { page_.clear(); }
    void addEntry(const import::WrittenEntry& entry) override {
        if (entry.pageName != page_) {
            page_ = entry.pageName;
            earlier_.clear();
        }
        if (earlier_.find(entry.display) != std::string::npos)
            ++count;
        earlier_.append(entry.display).append(1, '\n');
    }
    void endVolume(import::OutputFolder&, const std::string&) override {}

    std::size_t count = 0;

private:
    std::string page_;
    std::string earlier_;  // the page's headwords so far, a line each
};

// The articles' plain texts, kept as the pages are written: the full-text
// index is made after the word forms of every volume, whose lemmas it reads.
class ArticleTexts : public import::VolumeExtras {
public:
    void beginVolume(const std::string&) override {}
    void addEntry(const import::WrittenEntry& entry) override { texts.emplace_back(entry.plainText); }
    void endVolume(import::OutputFolder&, const std::string&) override {}

    std::vector<std::string> texts;  // in entry order, volume after volume
};

// What an earlier run left in the output folder that this one replaces: its
// volumes, and a single dictionary's folders where this one writes volumes.
std::vector<std::string> staleNames(const import::OutputFolder& folder, const import::WriteReport& written) {
    std::vector<std::string> stale;
    for (const std::string& name : folder.existingVolumes())
        if (std::find(written.written.begin(), written.written.end(), name) == written.written.end())
            stale.push_back(name);
    if (written.volumes > 0) {
        stale.push_back(layout::kIndexFolder);
        stale.push_back(layout::kPageFolder);
    }
    return stale;
}

}  // namespace

BuildReport buildDemoDictionary(const BuildOptions& options) {
    const std::string dic = readWholeFile(options.dicPath);
    const AffixRules rules = AffixRules::parse(readWholeFile(options.affPath));
    Thesaurus thesaurus;
    if (!options.thesaurusPath.empty()) {
        try {
            thesaurus = Thesaurus::fromSource(import::mythesFormat().read(options.thesaurusPath));
        } catch (const import::ImportError& e) {
            throw Error(std::string(e.what()) + " (install the Debian package mythes-ru)");
        }
    }

    BuildReport report;
    report.selection = selectLemmas(dic, options.maxLemmas,
                                    [&thesaurus](std::string_view word) { return thesaurus.find(word) != nullptr; });
    report.affixRules = static_cast<std::size_t>(rules.ruleCount());
    report.skippedAffixRules = static_cast<std::size_t>(rules.skippedRules());
    report.thesaurusWords = thesaurus.size();

    import::Source source;
    source.cards.reserve(report.selection.lemmas.size());
    // Each entry's forms file lists the forms its article prints.
    std::unordered_map<std::string, std::vector<std::string>> formsByCrossForm;
    for (const Lemma& lemma : report.selection.lemmas) {
        const std::vector<std::string> forms = formsOf(lemma, rules);
        std::vector<std::string>& kept = formsByCrossForm[russian::crosswordForm(lemma.word)];
        kept.insert(kept.end(), forms.begin(), forms.end());
        const std::vector<Relation>* related = thesaurus.find(lemma.word);
        report.forms += forms.size();
        report.articlesWithRelated += related != nullptr;
        source.cards.push_back(cardOf(lemma, forms, related));
    }

    const import::DictionaryWriter writer(source);
    import::OutputFolder folder(options.outDir, true);
    HeadwordsFoundEarlier foundEarlier;
    // Every volume carries its word forms and its full-text index.
    forms::FormsExtras formsFiles([&formsByCrossForm](const import::WrittenEntry& entry) {
        const auto found = formsByCrossForm.find(std::string(entry.cross));
        return found == formsByCrossForm.end() ? std::vector<std::string>() : found->second;
    });
    ArticleTexts texts;
    import::VolumeExtrasGroup extras({&foundEarlier, &formsFiles, &texts});
    import::WriteOptions writeOptions;
    writeOptions.split = true;
    writeOptions.pageBytes = options.pageBytes;
    writeOptions.extras = &extras;
    const import::WriteReport written = writer.write(folder, writeOptions);
    fulltext::FullTextVolumeExtras fullText(folder);
    writer.tellIndexExtras(fullText, folder, written,
                           [&texts](std::size_t entry) { return std::string_view(texts.texts[entry]); });
    folder.commit(written.written, staleNames(folder, written));

    report.pages = written.pages;
    report.volumes = written.volumes;
    report.headwordsFoundEarlier = foundEarlier.count;
    return report;
}

}  // namespace slovar::demodict
