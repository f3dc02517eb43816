/*
 * Turns the JSON list into parallel arrays in which a grammeme's position is its id. A first pass
 * collects names and parent names, then resolveParents() turns the parent names into ids and
 * builds each grammeme's set of members. The split lets an entry name a parent that stands later
 * in the list. A failure throws from the constructor, so no half-built table is left behind.
 */
#include "import/lexicon/grammemes.h"

#include "import/lexicon/jsonvalue.h"
#include "import/lexicon/lexiconerror.h"
#include "import/lexicon/lexiconfiles.h"

namespace slovar::lexicon {

namespace {

// One entry of grammemes.json: [name, parent, Russian name, description];
// nullptr for the field when it is not a string.
const std::string* field(const JsonValue& entry, std::size_t i) {
    const auto* items = entry.asArray();
    return items && i < items->size() ? (*items)[i].asString() : nullptr;
}

}  // namespace

Grammemes::Grammemes(const std::filesystem::path& file) {
    const JsonValue list = JsonValue::parse(readLexiconFile(file), file);
    if (!list.asArray())
        throw LexiconError(file, "not a list of grammemes");
    // An id must fit GrammemeId's eight bits and be a valid bit of a GrammemeSet, so 256 entries
    // use up ids 0 to 255.
    if (list.asArray()->size() > kMaxGrammemes)
        throw LexiconError(file, "more than " + std::to_string(kMaxGrammemes) + " grammemes");
    std::vector<std::string> parentNames;
    for (const JsonValue& entry : *list.asArray()) {
        const std::string* name = field(entry, 0);
        const std::string* parent = field(entry, 1);
        const std::string* russian = field(entry, 2);
        if (!name || name->empty() || !parent)
            throw LexiconError(file, "grammeme " + std::to_string(names_.size()) + " has no name and parent");
        // A second entry of the same name could never be found, since find() returns the first.
        if (find(*name))
            throw LexiconError(file, "grammeme " + *name + " is listed twice");
        names_.push_back(*name);
        russianNames_.push_back(russian ? *russian : std::string());
        parentNames.push_back(*parent);
    }
    resolveParents(parentNames, file);
}

// Each grammeme is added to its own members and to those of every grammeme
// above it; a chain longer than the list is a loop.
void Grammemes::resolveParents(const std::vector<std::string>& parentNames, const std::filesystem::path& file) {
    for (const std::string& parentName : parentNames) {
        const auto parent = parentName.empty() ? std::nullopt : find(parentName);
        if (!parentName.empty() && !parent)
            throw LexiconError(file, "no grammeme is named " + parentName);
        parents_.push_back(parent ? *parent : -1);
    }
    members_.resize(size());
    for (std::size_t id = 0; id < size(); ++id) {
        // With gent (say id 1) under CAse (id 0), id 1 sets bit 1 in members_[1] and then in
        // members_[0]. In a list of two that name each other, the third step exceeds the size and
        // throws.
        std::size_t steps = 0;
        for (int above = static_cast<int>(id); above >= 0; above = parents_[above]) {
            if (++steps > size())
                throw LexiconError(file, "the parents of " + names_[id] + " form a loop");
            members_[above].set(id);
        }
    }
}

std::optional<GrammemeId> Grammemes::parent(GrammemeId id) const {
    if (parents_[id] < 0)
        return std::nullopt;
    return static_cast<GrammemeId>(parents_[id]);
}

std::optional<GrammemeId> Grammemes::find(std::string_view name) const {
    for (std::size_t id = 0; id < names_.size(); ++id) {
        if (names_[id] == name)
            return static_cast<GrammemeId>(id);
    }
    return std::nullopt;
}

}  // namespace slovar::lexicon
