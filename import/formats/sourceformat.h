#pragma once
// One source format slovar-import reads: its name, how a source of it is told
// by its file name, the companion files it needs beside the source, and its
// reader. The formats are listed in sourceformats.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/cards/card.h"
#include "import/formats/sourcefile.h"

namespace slovar::import {

// A file a source needs beside it, named after the source's stem ("d.dict"
// beside "d.index"): the first suffix found wins, in any case.
struct CompanionFile {
    std::string_view what;                   // "word index": named when it is missing
    std::vector<std::string_view> suffixes;  // ".idx", ".idx.gz"
};

// A source as its reader gets it: the file the user named, open, and the
// paths of its companions in the order the format lists them.
struct SourceFiles {
    SourceFile& source;
    std::vector<std::string> companions;
};

class SourceFormat {
public:
    // Whether a source's name alone tells the format, or only its name with
    // its companions beside it (a thesaurus is a .dat with its .idx).
    enum class Recognition { ByName, ByNameAndCompanions };
    using Reader = Source (*)(const SourceFiles& files);

    SourceFormat(std::string_view name, std::vector<std::string_view> suffixes, std::vector<CompanionFile> companions,
                 Recognition recognition, Reader reader);

    // "dsl", "stardict", "dictd", "mythes", "tsv": what --format takes.
    std::string_view name() const { return name_; }
    // The source's own suffixes, in lower case (".dsl", ".dsl.dz").
    const std::vector<std::string_view>& suffixes() const { return suffixes_; }

    // Whether path names a source of this format: its file name is a stem
    // followed by one of the suffixes in any case, and where the format says
    // so its companions are beside it.
    bool recognises(const std::string& path) const;

    // The companions of the source at path, found beside it in any case (in
    // the case of the source's suffix first). ImportError naming the source
    // and what was looked for when one is missing.
    std::vector<std::string> companionsOf(const std::string& path) const;

    // Reads the source, opened by the caller, with its companions.
    Source read(SourceFile& source) const;
    // Opens the source at path and reads it.
    Source read(const std::string& path) const;

private:
    // The source's path without its suffix; the whole path when its name
    // ends in none of them (a format named with --format).
    std::string stemOf(const std::string& path) const;
    std::optional<std::string> findCompanion(const std::string& path, const CompanionFile& companion) const;

    std::string_view name_;
    std::vector<std::string_view> suffixes_;
    std::vector<CompanionFile> companions_;
    Recognition recognition_;
    Reader reader_;
};

// Several headwords of a dictd or StarDict index may share an article, but
// all the articles the index asks for together stay within twice the .dict's
// size and 32 MiB more (the Littré asks for one and a half times its .dict):
// the cards hold about what they ask for, so memory stays bounded by the
// source. ImportError, naming both files, when asked is more; checked before
// any article is read.
void checkArticleSharing(std::uint64_t asked, std::uint64_t dictBytes, const std::string& indexName,
                         const std::string& dictName);

}  // namespace slovar::import
