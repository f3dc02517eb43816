/*
 * Tells whether a path belongs to a source format, finds the companion files it needs and hands
 * both to the format's reader. Everything rests on cutting the suffix off the path: the remaining
 * stem names the companions, and the suffix's case decides which spelling is tried first. Reading
 * resolves the companions before the reader runs, so a missing one stops the import there. A
 * separate check limits how much article text an index may ask for.
 */
#include "import/formats/sourceformat.h"

#include <algorithm>

#include "base/asciitext.h"

namespace slovar::import {

namespace {

constexpr std::uint64_t kMaxArticleReuse = 2;
constexpr std::uint64_t kArticleAllowance = std::uint64_t{32} << 20;

std::string_view fileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A suffix written in capitals only (".DAT") asks for its companions in capitals first.
bool inCapitals(std::string_view suffix) {
    // An empty suffix, as from a path with none of the format's suffixes, has no capital and so
    // counts as lower case; ".Dat" does too.
    return std::none_of(suffix.begin(), suffix.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
           std::any_of(suffix.begin(), suffix.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

SourceFormat::SourceFormat(std::string_view name, std::vector<std::string_view> suffixes,
                           std::vector<CompanionFile> companions, Recognition recognition, Reader reader)
    : name_(name),
      suffixes_(std::move(suffixes)),
      companions_(std::move(companions)),
      recognition_(recognition),
      reader_(reader) {
    // The longest suffix first, so that ".dsl.dz" is taken off whole.
    std::sort(suffixes_.begin(), suffixes_.end(), [](auto a, auto b) { return a.size() > b.size(); });
}

std::string SourceFormat::stemOf(const std::string& path) const {
    const std::string_view name = fileName(path);
    // A file called just ".dsl" has no stem and is not matched, even as "dir/.dsl", because only
    // the file name is measured. "dir/d.DSL.dz" gives "dir/d".
    for (std::string_view suffix : suffixes_)
        if (name.size() > suffix.size() && ascii::endsWithIgnoringCase(name, suffix))
            return path.substr(0, path.size() - suffix.size());
    return path;
}

bool SourceFormat::recognises(const std::string& path) const {
    // An unshortened stem means that no suffix matched.
    if (stemOf(path).size() == path.size())
        return false;
    if (recognition_ == Recognition::ByNameAndCompanions)
        for (const CompanionFile& companion : companions_)
            if (!findCompanion(path, companion))
                return false;
    return true;
}

std::optional<std::string> SourceFormat::findCompanion(const std::string& path, const CompanionFile& companion) const {
    const std::string stem = stemOf(path);
    const bool capitals = inCapitals(std::string_view(path).substr(stem.size()));
    // Suffix order outranks case: for "d.IFO", "d.idx" is found through ".IDX" before ".IDX.GZ" is
    // tried. Capitals only settle which file wins when both "d.IDX" and "d.idx" exist.
    for (std::string_view suffix : companion.suffixes)
        if (auto found = findSibling(stem, capitals ? ascii::toUpper(suffix) : std::string(suffix)))
            return found;
    return std::nullopt;
}

std::vector<std::string> SourceFormat::companionsOf(const std::string& path) const {
    std::vector<std::string> found;
    for (const CompanionFile& companion : companions_) {
        auto companionPath = findCompanion(path, companion);
        if (!companionPath) {
            const std::string stem = stemOf(path);
            std::string tried;
            // Lists each spelling looked for, such as "d.idx or d.idx.gz", in the format's own
            // case even for a source in capitals.
            for (std::string_view suffix : companion.suffixes)
                tried += (tried.empty() ? "" : " or ") + stem + std::string(suffix);
            throw ImportError(path + ": its " + std::string(companion.what) + " " + tried + " is missing");
        }
        found.push_back(std::move(*companionPath));
    }
    return found;
}

Source SourceFormat::read(SourceFile& source) const {
    return reader_(SourceFiles{source, companionsOf(source.path())});
}

Source SourceFormat::read(const std::string& path) const {
    SourceFile source(path);
    return read(source);
}

void checkArticleSharing(std::uint64_t asked, std::uint64_t dictBytes, const std::string& indexName,
                         const std::string& dictName) {
    // A 10 MiB .dict allows 2 * 10 + 32 = 52 MiB: exactly that passes, a byte more throws. The
    // fixed part lets a small .dict share its articles more often.
    if (asked > kMaxArticleReuse * dictBytes + kArticleAllowance)
        throw ImportError(indexName + ": its entries ask for " + std::to_string(asked >> 20) +
                          " MiB of articles from " + dictName + " of " + std::to_string(dictBytes >> 20) +
                          " MiB: they share articles so often that the import would need many times the memory "
                          "of the source; refused");
}

}  // namespace slovar::import
