/*
 * Loads the lexicon's tables and answers questions about words by joining the words DAWG to the
 * paradigms. A DAWG entry gives a paradigm and a form number; stemOf cuts that form's affixes off
 * the key, and Paradigms::spell rebuilds the whole lexeme from the stem. Keys and stems are cut in
 * Windows-1251, while the text handed out is UTF-8.
 */
#include "import/lexicon/opencorporalexicon.h"

#include "base/cp1251.h"
#include "base/errors.h"
#include "import/lexicon/jsonvalue.h"
#include "import/lexicon/lexiconerror.h"
#include "import/lexicon/lexiconfiles.h"

namespace slovar::lexicon {

namespace {

// A tag's place in the list is the number the paradigms refer to it by, so an item that cannot be
// read stops the load; skipping it would shift the number of each later tag.
std::vector<Tag> readGramtab(const std::filesystem::path& file, const Grammemes& grammemes) {
    const JsonValue list = JsonValue::parse(readLexiconFile(file), file);
    if (!list.asArray())
        throw LexiconError(file, "not a list of tags");
    std::vector<Tag> tags;
    for (const JsonValue& item : *list.asArray()) {
        const std::string* text = item.asString();
        auto tag = text ? Tag::parse(*text, grammemes) : std::nullopt;
        if (!tag)
            throw LexiconError(file, "tag " + std::to_string(tags.size()) + " names a grammeme there is not");
        tags.push_back(std::move(*tag));
    }
    return tags;
}

// meta.json is a list of [key, value] pairs; the prefixes are the
// paradigm_prefixes of compile_options.
std::vector<std::string> readPrefixes(const std::filesystem::path& file) {
    const JsonValue meta = JsonValue::parse(readLexiconFile(file), file);
    const JsonValue* options = nullptr;
    // If meta is not a list the loop does not run and options stays null, which ends in the same
    // error as a missing key.
    for (std::size_t i = 0; meta.asArray() && i < meta.asArray()->size(); ++i) {
        const auto* pair = (*meta.asArray())[i].asArray();
        if (pair && pair->size() == 2 && (*pair)[0].asString() && *(*pair)[0].asString() == "compile_options")
            options = &(*pair)[1];
    }
    const JsonValue* list = options ? options->member("paradigm_prefixes") : nullptr;
    if (!list || !list->asArray() || list->asArray()->empty())
        throw LexiconError(file, "no paradigm_prefixes in compile_options");
    std::vector<std::string> prefixes;
    for (const JsonValue& item : *list->asArray()) {
        if (!item.asString())
            throw LexiconError(file, "a paradigm prefix is not a string");
        prefixes.push_back(*item.asString());
    }
    return prefixes;
}

}  // namespace

// The members are built in their declaration order, which this relies on: the gramtab is parsed
// with grammemes_, and paradigms_ checks its tag numbers against tags_.size().
OpenCorporaLexicon::OpenCorporaLexicon(const std::filesystem::path& folder)
    : grammemes_(folder / kGrammemesFile),
      tags_(readGramtab(folder / kGramtabFile, grammemes_)),
      paradigms_(folder, readPrefixes(folder / kMetaFile), tags_.size()),
      words_(folder / kWordsFile) {}

OpenCorporaLexicon OpenCorporaLexicon::open(const std::filesystem::path& folder) { return OpenCorporaLexicon(folder); }

const Tag& OpenCorporaLexicon::tag(std::uint16_t index) const {
    if (index >= tags_.size())
        throw ListIndexError(index);
    return tags_[index];
}

// The result is a view into word, so it lasts no longer than the key it was cut from.
std::string_view OpenCorporaLexicon::stemOf(std::string_view word, WordEntry entry) const {
    const auto stem = paradigms_.stemOf(word, entry);
    if (!stem)
        throw LexiconError(words_.file(), "the key " + cp1251::toUtf8(word) + " names form " +
                                              std::to_string(entry.form) + " of paradigm " +
                                              std::to_string(entry.paradigm) + ", which " +
                                              std::string(kParadigmsFile) + " lacks or the word does not fit");
    return *stem;
}

// A lexeme's forms are all keys, each with its own form number; the lexeme
// is given once, at its lemma's key (form 0). The other keys are checked all
// the same.
void OpenCorporaLexicon::forEachLexeme(const std::function<void(const Lexeme&)>& fn) const {
    Lexeme lexeme;
    std::string stem;
    words_.forEachEntry([&](std::string_view word, WordEntry entry) {
        const std::string_view cp1251Stem = stemOf(word, entry);
        if (entry.form != 0)
            return;
        stem = cp1251::toUtf8(cp1251Stem);
        paradigms_.spell(entry.paradigm, stem, lexeme);
        fn(lexeme);
    });
}

std::vector<WordParse> OpenCorporaLexicon::parse(std::string_view word) const {
    auto cp1251Word = cp1251::fromUtf8(word);
    // A word Windows-1251 cannot write is no key of the lexicon, so it has no readings rather than
    // being an error.
    if (!cp1251Word)
        return {};
    for (char& c : *cp1251Word)
        c = static_cast<char>(cp1251::lower(static_cast<unsigned char>(c)));
    std::vector<WordParse> parses;
    Lexeme lexeme;
    words_.lookUp(*cp1251Word, [&](std::string_view found, WordEntry entry) {
        WordParse parse;
        parse.word = cp1251::toUtf8(found);
        // Cut from the key found, not from the word asked for, since the two can differ: for "еж"
        // the key is "ёж".
        parse.stem = cp1251::toUtf8(stemOf(found, entry));
        parse.paradigm = entry.paradigm;
        parse.form = entry.form;
        parse.tag = paradigms_.tag(entry.paradigm, entry.form);
        parse.lemmaTag = paradigms_.tag(entry.paradigm, 0);
        // The lemma does not come with the entry; it is form 0 of the paradigm, had by spelling
        // the forms on the stem.
        paradigms_.spell(entry.paradigm, parse.stem, lexeme);
        parse.lemma = lexeme.lemma().word;
        parses.push_back(std::move(parse));
    });
    return parses;
}

Lexeme OpenCorporaLexicon::lexemeOf(const WordParse& parse) const {
    // spell indexes the paradigm tables without a check, so a paradigm number out of range is
    // refused here.
    if (parse.paradigm >= paradigms_.size())
        throw ListIndexError(parse.paradigm);
    Lexeme lexeme;
    paradigms_.spell(parse.paradigm, parse.stem, lexeme);
    return lexeme;
}

}  // namespace slovar::lexicon
