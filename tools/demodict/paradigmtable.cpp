/*
 * Lays out the forms of a word as labelled lines of its paradigm and words the heading that names
 * its part of speech. The constructor looks up the needed grammemes once in the given lexicon, and
 * both linesOf and headingOf test tags through that table. linesOf filters the forms, sorts them
 * by part of speech and hands each group to a function that picks words by grammemes, gathers them
 * into labelled items and writes a line only if there are items. Until they are copied into runs
 * the words are views, so the caller's strings must live through the call.
 */
#include "tools/demodict/paradigmtable.h"

#include <algorithm>
#include <array>

namespace slovar::demodict {

using lexicon::PartOfSpeech;
using lexicon::Tag;

namespace {

// The grammemes the layout asks about.
// clang-format off
enum G : std::size_t {
    // The enumerators index both kGrammemeNames and Grammemes::ids, so their order must be that of
    // the names. A new grammeme goes into both lists at the same place, before kGrammemeCount.
    Nomn, Gent, Datv, Accs, Ablt, Loct, Voct, Gen2, Acc2, Loc2,
    Sing, Plur, Masc, Femn, Neut, MsF, Anim, Inan,
    Per1, Per2, Per3, Pres, Past, Futr, Impr, Incl, Excl, Actv, Pssv,
    Supr, Anum, Apro, Poss, Coll, Pltm, Fixd, Perf, Impf, Tran, Intr, Impe,
    Erro, Dist, Abbr,
    kGrammemeCount
};
// The size is fixed by the enum: a name too many does not compile, but a forgotten one compiles,
// leaves the last entry empty and shifts the names after the gap onto wrong enumerators.
constexpr std::string_view kGrammemeNames[kGrammemeCount] = {
    "nomn", "gent", "datv", "accs", "ablt", "loct", "voct", "gen2", "acc2", "loc2",
    "sing", "plur", "masc", "femn", "neut", "Ms-f", "anim", "inan",
    "1per", "2per", "3per", "pres", "past", "futr", "impr", "incl", "excl", "actv", "pssv",
    "Supr", "Anum", "Apro", "Poss", "Coll", "Pltm", "Fixd", "perf", "impf", "tran", "intr", "Impe",
    "Erro", "Dist", "Abbr",
};
// clang-format on

struct Labelled {
    G grammeme;
    std::string_view text;
};

// clang-format off
constexpr Labelled kCases[] = {
    {Nomn, "им."}, {Gent, "род."}, {Datv, "дат."}, {Accs, "вин."}, {Ablt, "твор."}, {Loct, "предл."}};
// The second cases and the vocative, shown where they differ from the case beside them.
struct ExtraCase {
    G grammeme;
    // The ordinary case whose words this one is compared with; equal words are not shown twice.
    G beside;
    std::string_view text;
};
constexpr ExtraCase kExtraCases[] = {
    {Gen2, Gent, "род. 2"}, {Acc2, Accs, "вин. 2"}, {Loc2, Loct, "местн."}, {Voct, Nomn, "зват."}};
constexpr Labelled kGenders[] = {{Masc, "м. р."}, {Femn, "ж. р."}, {Neut, "ср. р."}};
constexpr Labelled kPersons[] = {{Per1, "1 л."}, {Per2, "2 л."}, {Per3, "3 л."}};
constexpr Labelled kNumbers[] = {{Sing, "ед. ч."}, {Plur, "мн. ч."}};
constexpr Labelled kGerundTenses[] = {{Pres, "наст."}, {Past, "прош."}};
struct Participle {
    G voice;
    G tense;
    std::string_view text;
};
constexpr Participle kParticiples[] = {
    {Actv, Pres, "действ. наст."}, {Actv, Past, "действ. прош."},
    {Pssv, Pres, "страд. наст."}, {Pssv, Past, "страд. прош."}};
// clang-format on

}  // namespace

struct ParadigmTable::Grammemes {
    // A name the lexicon does not know leaves its id empty, and has then answers false for every
    // tag: the forms are not found, but nothing fails.
    std::array<std::optional<lexicon::GrammemeId>, kGrammemeCount> ids;
    bool has(const Tag& tag, G g) const { return ids[g] && tag.has(*ids[g]); }
    // Ms-f does not count as a gender here, so a form marked only with it is not put in a row of
    // one gender.
    bool hasGender(const Tag& tag) const { return has(tag, Masc) || has(tag, Femn) || has(tag, Neut); }
};

namespace {

using Form = ParadigmTable::Form;
using Grams = ParadigmTable::Grammemes;
using Words = std::vector<std::string_view>;

// One labelled group of a line: "им." and its words.
struct Item {
    std::string label;
    Words words;
};

void addWord(Words& words, std::string_view word) {
    // Forms with different tags often share a spelling; a word is kept at its first place, so the
    // order of the forms decides the order shown. The search is linear, which suits lists of a few
    // words.
    if (std::find(words.begin(), words.end(), word) == words.end())
        words.push_back(word);
}

// The words of the forms that have every grammeme asked for.
Words wordsWith(const Grams& g, const std::vector<Form>& forms, std::initializer_list<G> grammemes) {
    // An empty list of grammemes asks for nothing, so all_of is true and the words of all the
    // forms are taken; the comparatives and infinitives are fetched this way.
    Words words;
    for (const Form& form : forms)
        if (std::all_of(grammemes.begin(), grammemes.end(), [&](G x) { return g.has(*form.tag, x); }))
            addWord(words, form.word);
    return words;
}

void addItem(std::vector<Item>& items, std::string_view label, Words words) {
    // Dropping empty groups here lets callers ask for every case, person or voice without checking
    // which the word has.
    if (!words.empty())
        items.push_back({std::string(label), std::move(words)});
}

void appendRun(import::BodyLine& line, std::string_view text, bool italic) {
    // Text of the same style joins the last run. "ед. ч.: им. печь; род. печи" thus becomes four
    // runs: "ед. ч.: им. " in italics, "печь; " upright, "род. " in italics and "печи" upright.
    if (!line.runs.empty() && line.runs.back().style.italic == italic) {
        line.runs.back().text += text;
        return;
    }
    import::Run run{std::string(text), {}};
    run.style.italic = italic;
    line.runs.push_back(std::move(run));
}

// "label: item1 words; item2 words", the labels in italics.
void addLine(std::string_view label, const std::vector<Item>& items, std::vector<import::BodyLine>& lines) {
    // No items means the word lacks this part of the paradigm, so not even the label is written.
    if (items.empty())
        return;
    import::BodyLine line;
    line.indent = 1;
    if (!label.empty())
        appendRun(line, std::string(label) + ": ", true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separators are upright so that they join the run of the words before them.
        if (i != 0)
            appendRun(line, "; ", false);
        if (!items[i].label.empty())
            appendRun(line, items[i].label + " ", true);
        for (std::size_t w = 0; w < items[i].words.size(); ++w)
            appendRun(line, w == 0 ? items[i].words[w] : ", " + std::string(items[i].words[w]), false);
    }
    lines.push_back(std::move(line));
}

// The cases of one number (or gender) of a declension.
std::vector<Item> caseItems(const Grams& g, const std::vector<Form>& forms) {
    std::vector<Item> items;
    // The items follow the order of the table, whatever the order of the forms.
    for (const Labelled& c : kCases)
        addItem(items, c.text, wordsWith(g, forms, {c.grammeme}));
    for (const ExtraCase& c : kExtraCases) {
        Words words = wordsWith(g, forms, {c.grammeme});
        // Sorted copies are compared so that order makes no difference, while the words shown keep
        // their own order. With {лесу} under loc2 and {лесе} under loct the lists differ and
        // "местн. лесу" is added; with equal lists, or both empty, nothing is.
        Words sorted = words;
        Words beside = wordsWith(g, forms, {c.beside});
        std::sort(sorted.begin(), sorted.end());
        std::sort(beside.begin(), beside.end());
        if (sorted != beside)
            addItem(items, c.text, std::move(words));
    }
    return items;
}

// A line for each number, or in the singular for each gender where the
// forms have several (an adjective, a pronoun, два: два, две).
void addDeclension(const Grams& g, const std::vector<Form>& forms, bool mayGoByGender,
                   std::vector<import::BodyLine>& lines) {
    // The order of the rows is the order of the lines, and the values index kRowLabels and rows,
    // so all three change together.
    enum Row { Singular, Masculine, Feminine, Neuter, Unnumbered, Plural, kRows };
    constexpr std::string_view kRowLabels[kRows] = {"ед. ч.", "м. р.", "ж. р.", "ср. р.", "", "мн. ч."};
    // Counts the genders that at least one form outside the plural has. With a single gender a
    // split would only rename the one row, so the forms then go by number alone.
    std::size_t genders = 0;
    for (const Labelled& gender : kGenders)
        genders += std::any_of(forms.begin(), forms.end(),
                               [&](const Form& f) { return g.has(*f.tag, gender.grammeme) && !g.has(*f.tag, Plur); });
    const bool byGender = mayGoByGender && genders > 1;
    std::vector<Form> rows[kRows];
    for (const Form& form : forms) {
        const Tag& tag = *form.tag;
        // Plural is tested first, so a plural form goes to its one row even if its tag names a
        // gender. Forms tagged with neither number get a row of their own.
        Row row = g.has(tag, Plur) ? Plural : g.has(tag, Sing) ? Singular : Unnumbered;
        // With a split by gender, два and две tagged masc and femn leave the unnumbered row for
        // those of their genders, while a form without a gender stays where its number put it.
        if (byGender && row != Plural && g.hasGender(tag))
            row = g.has(tag, Masc) ? Masculine : g.has(tag, Femn) ? Feminine : Neuter;
        rows[row].push_back(form);
    }
    // A row without forms yields no case items, and addLine then writes nothing for it.
    for (std::size_t row = 0; row < kRows; ++row)
        addLine(kRowLabels[row], caseItems(g, rows[row]), lines);
}

// Short forms by gender and number: "м. р. хорош; ж. р. хороша; ...".
void addShortForms(const Grams& g, const std::vector<Form>& forms, std::vector<Item>& items) {
    // Short forms and past tenses are told apart by gender only outside the plural, so anything
    // not marked plur counts as singular here, whether or not it is marked sing.
    std::vector<Form> singular;
    for (const Form& form : forms)
        if (!g.has(*form.tag, Plur))
            singular.push_back(form);
    for (const Labelled& gender : kGenders)
        addItem(items, gender.text, wordsWith(g, singular, {gender.grammeme}));
    addItem(items, "мн. ч.", wordsWith(g, forms, {Plur}));
}

void addAdjectiveDegrees(const Grams& g, const std::vector<Form>& shortForms, const std::vector<Form>& comparatives,
                         const std::vector<Form>& superlatives, std::vector<import::BodyLine>& lines) {
    // One list serves all three lines, and addLine leaves it as it was, so it must be cleared in
    // between or the next line would repeat the earlier items.
    std::vector<Item> items;
    addShortForms(g, shortForms, items);
    addLine("краткая форма", items, lines);
    items.clear();
    addItem(items, "", wordsWith(g, comparatives, {}));
    addLine("сравнительная степень", items, lines);
    items.clear();
    // The superlative is an adjective with a full declension of its own; only its masculine
    // nominative singular stands for it.
    addItem(items, "", wordsWith(g, superlatives, {Masc, Sing, Nomn}));
    addLine("превосходная степень", items, lines);
}

// The personal forms: present or future by person for each number, the
// past by gender and number, the imperative.
void addConjugation(const Grams& g, const std::vector<Form>& forms, std::vector<import::BodyLine>& lines) {
    constexpr Labelled kTenses[] = {{Pres, "настоящее время"}, {Futr, "будущее время"}};
    std::vector<Item> items;
    // Every tense is tried with both numbers. A verb without forms in one of the tenses gets no
    // items and so no line for it.
    for (const Labelled& tense : kTenses) {
        for (const Labelled& number : kNumbers) {
            items.clear();
            for (const Labelled& person : kPersons)
                addItem(items, person.text, wordsWith(g, forms, {tense.grammeme, number.grammeme, person.grammeme}));
            addLine(std::string(tense.text) + ", " + std::string(number.text), items, lines);
        }
    }
    // The past is picked out first because addShortForms looks only at gender and number, which
    // the past has in common with short adjectives.
    std::vector<Form> past;
    std::copy_if(forms.begin(), forms.end(), std::back_inserter(past),
                 [&](const Form& f) { return g.has(*f.tag, Past); });
    items.clear();
    addShortForms(g, past, items);
    addLine("прошедшее время", items, lines);
    items.clear();
    // Only the imperative that leaves the speaker out is split by number; the inclusive one below
    // takes the words of both numbers under one label.
    addItem(items, "ед. ч.", wordsWith(g, forms, {Impr, Excl, Sing}));
    addItem(items, "мн. ч.", wordsWith(g, forms, {Impr, Excl, Plur}));
    addItem(items, "совместное действие", wordsWith(g, forms, {Impr, Incl}));
    addLine("повелительное наклонение", items, lines);
}

// Each participle by its nominative, a short passive one by gender and
// number; each gerund by its tense.
void addParticiplesAndGerunds(const Grams& g, const std::vector<Form>& participles,
                              const std::vector<Form>& shortParticiples, const std::vector<Form>& gerunds,
                              std::vector<import::BodyLine>& lines) {
    std::vector<Item> items;
    for (const Participle& p : kParticiples) {
        // The full participle declines like an adjective, so its masculine nominative singular is
        // enough to stand for the rest.
        addItem(items, p.text, wordsWith(g, participles, {p.voice, p.tense, Masc, Sing, Nomn}));
        std::vector<Item> shortItems;
        std::vector<Form> ofKind;
        std::copy_if(shortParticiples.begin(), shortParticiples.end(), std::back_inserter(ofKind),
                     [&](const Form& f) { return g.has(*f.tag, p.voice) && g.has(*f.tag, p.tense); });
        addShortForms(g, ofKind, shortItems);
        // The short forms are joined without their gender labels, in the order masculine,
        // feminine, neuter, plural: "страд. прош. кратк. сделан, сделана, сделано, сделаны".
        Words words;
        for (const Item& item : shortItems)
            words.insert(words.end(), item.words.begin(), item.words.end());
        addItem(items, std::string(p.text) + " кратк.", std::move(words));
    }
    addLine("причастия", items, lines);
    items.clear();
    // The tenses are the only test, so a gerund tagged with neither pres nor past is not shown.
    for (const Labelled& tense : kGerundTenses)
        addItem(items, tense.text, wordsWith(g, gerunds, {tense.grammeme}));
    addLine("деепричастия", items, lines);
}

// A word's forms sorted by what they are, for the parts of its article.
struct FormsByKind {
    std::vector<Form> declined, shortForms, comparatives, superlatives;
    std::vector<Form> infinitives, personal, participles, shortParticiples, gerunds;

    // Puts each form into at most one list and keeps the order of the forms within it, which later
    // decides the order of the words in an item.
    FormsByKind(const Grams& g, const std::vector<Form>& forms) {
        for (const Form& form : forms) {
            switch (form.tag->partOfSpeech()) {
            case PartOfSpeech::Noun:
            case PartOfSpeech::Npro:
            case PartOfSpeech::Numr:
                declined.push_back(form);
                break;
            // Superlatives carry the same case, number and gender marks as the plain adjective;
            // left among the declined forms they would appear beside its words in each case.
            case PartOfSpeech::Adjf:
                (g.has(*form.tag, Supr) ? superlatives : declined).push_back(form);
                break;
            case PartOfSpeech::Adjs:
                shortForms.push_back(form);
                break;
            case PartOfSpeech::Comp:
                comparatives.push_back(form);
                break;
            case PartOfSpeech::Infn:
                infinitives.push_back(form);
                break;
            case PartOfSpeech::Verb:
                personal.push_back(form);
                break;
            case PartOfSpeech::Prtf:
                participles.push_back(form);
                break;
            case PartOfSpeech::Prts:
                shortParticiples.push_back(form);
                break;
            case PartOfSpeech::Grnd:
                gerunds.push_back(form);
                break;
            default:
                break;  // words that do not change
            }
        }
    }
};

}  // namespace

ParadigmTable::ParadigmTable(const lexicon::OpenCorporaLexicon& lexicon) {
    auto grammemes = std::make_unique<Grammemes>();
    // i runs over the values of G, so ids[g] is the lexicon's id of kGrammemeNames[g].
    for (std::size_t i = 0; i < kGrammemeCount; ++i)
        grammemes->ids[i] = lexicon.grammemes().find(kGrammemeNames[i]);
    grammemes_ = std::move(grammemes);
}

// Defined here because Grammemes is a complete type only in this source file, and deleting it
// through a unique_ptr needs the complete type.
ParadigmTable::~ParadigmTable() = default;

std::vector<import::BodyLine> ParadigmTable::linesOf(const std::vector<Form>& forms) const {
    const Grams& g = *grammemes_;
    // Erroneous, distorted and abbreviated forms go before anything else, so they neither appear
    // in a line nor count as a second spelling in the check below.
    std::vector<Form> shown;
    std::copy_if(forms.begin(), forms.end(), std::back_inserter(shown),
                 [&](const Form& f) { return !g.has(*f.tag, Erro) && !g.has(*f.tag, Dist) && !g.has(*f.tag, Abbr); });
    std::vector<import::BodyLine> lines;
    // A word with one spelling for all its forms, such as пальто, has no paradigm worth a table.
    // all_of is also true for an empty list, without calling front, so no forms give no lines.
    if (std::all_of(shown.begin(), shown.end(), [&](const Form& f) { return f.word == shown.front().word; }))
        return lines;
    const FormsByKind kinds(g, shown);
    // The first declined form speaks for all: a noun goes by number only, while adjectives,
    // pronouns and numerals may go by gender.
    if (!kinds.declined.empty())
        addDeclension(g, kinds.declined, kinds.declined.front().tag->partOfSpeech() != PartOfSpeech::Noun, lines);
    addAdjectiveDegrees(g, kinds.shortForms, kinds.comparatives, kinds.superlatives, lines);
    std::vector<Item> infinitive;
    addItem(infinitive, "", wordsWith(g, kinds.infinitives, {}));
    addLine("инфинитив", infinitive, lines);
    addConjugation(g, kinds.personal, lines);
    addParticiplesAndGerunds(g, kinds.participles, kinds.shortParticiples, kinds.gerunds, lines);
    return lines;
}

std::string ParadigmTable::headingOf(const Tag& lemmaTag) const {
    // clang-format off
    static constexpr std::pair<PartOfSpeech, std::string_view> kNames[] = {
        {PartOfSpeech::Adjs, "краткое прилагательное"}, {PartOfSpeech::Comp, "сравнительная степень"},
        {PartOfSpeech::Prtf, "причастие"}, {PartOfSpeech::Prts, "краткое причастие"},
        {PartOfSpeech::Grnd, "деепричастие"}, {PartOfSpeech::Advb, "наречие"}, {PartOfSpeech::Npro, "местоимение"},
        {PartOfSpeech::Pred, "предикатив"}, {PartOfSpeech::Prep, "предлог"}, {PartOfSpeech::Conj, "союз"},
        {PartOfSpeech::Prcl, "частица"}, {PartOfSpeech::Intj, "междометие"}};
    // clang-format on
    const Grams& g = *grammemes_;
    // Adds the label of each grammeme the tag has, in the order listed. A feminine inanimate noun
    // such as печь gives "существительное, женский род, неодушевлённое".
    const auto with = [&](std::string heading, std::initializer_list<Labelled> labels) {
        for (const Labelled& label : labels)
            if (g.has(lemmaTag, label.grammeme))
                heading += ", " + std::string(label.text);
        return heading;
    };
    switch (lemmaTag.partOfSpeech()) {
    case PartOfSpeech::Noun:
        return with("существительное", {{Masc, "мужской род"},
                                        {Femn, "женский род"},
                                        {Neut, "средний род"},
                                        {MsF, "общий род"},
                                        {Anim, "одушевлённое"},
                                        {Inan, "неодушевлённое"},
                                        {Pltm, "только множественное число"},
                                        {Fixd, "несклоняемое"}});
    case PartOfSpeech::Adjf:
        // The first match wins, so a tag with both Apro and Poss reads as a pronominal adjective.
        // Fixd is asked about only for plain adjectives.
        return g.has(lemmaTag, Anum)   ? "порядковое числительное"
               : g.has(lemmaTag, Apro) ? "местоимённое прилагательное"
               : g.has(lemmaTag, Poss) ? "притяжательное прилагательное"
                                       : with("прилагательное", {{Fixd, "несклоняемое"}});
    case PartOfSpeech::Infn:
    case PartOfSpeech::Verb:
        return with("глагол", {{Perf, "совершенный вид"},
                               {Impf, "несовершенный вид"},
                               {Tran, "переходный"},
                               {Intr, "непереходный"},
                               {Impe, "безличный"}});
    case PartOfSpeech::Numr:
        return g.has(lemmaTag, Coll) ? "собирательное числительное" : "числительное";
    default:
        // Parts of speech that need no further marks get their name from the table; one that is
        // not in it falls through to the general word below, so the heading is never empty.
        for (const auto& [part, name] : kNames)
            if (part == lemmaTag.partOfSpeech())
                return std::string(name);
        return "слово";
    }
}

}  // namespace slovar::demodict
