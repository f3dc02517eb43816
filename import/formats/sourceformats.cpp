/*
 * Defines the source formats as shared objects and looks them up by exact name or by path. Each is
 * built on the first call of its function and lives until the program ends, so the references and
 * pointers handed out stay valid. Both lookups walk the same list and return the first match.
 */
#include "import/formats/sourceformats.h"

#include <array>

#include "import/formats/dictdreader.h"
#include "import/formats/dslreader.h"
#include "import/formats/mythesreader.h"
#include "import/formats/stardictreader.h"
#include "import/formats/tsvreader.h"

namespace slovar::import {

using Recognition = SourceFormat::Recognition;

const SourceFormat& dslFormat() {
    static const SourceFormat format("dsl", {".dsl", ".dsl.dz"}, {}, Recognition::ByName, readDsl);
    return format;
}

const SourceFormat& starDictFormat() {
    // The reader gets the companion paths in this order, the word index first. By name alone, an
    // .ifo without them is still recognised, and reading it then reports which one is missing.
    static const SourceFormat format("stardict", {".ifo"},
                                     {{"word index", {".idx", ".idx.gz"}}, {"article file", {".dict", ".dict.dz"}}},
                                     Recognition::ByName, readStarDict);
    return format;
}

const SourceFormat& dictdFormat() {
    static const SourceFormat format("dictd", {".index"}, {{"article file", {".dict", ".dict.dz"}}},
                                     Recognition::ByName, readDictd);
    return format;
}

// Many files end in .dat: only one with its .idx beside it is taken for a thesaurus.
const SourceFormat& mythesFormat() {
    static const SourceFormat format("mythes", {".dat"}, {{"index", {".idx"}}}, Recognition::ByNameAndCompanions,
                                     readMythes);
    return format;
}

const SourceFormat& tsvFormat() {
    static const SourceFormat format("tsv", {".tsv", ".txt"}, {}, Recognition::ByName, readTsv);
    return format;
}

std::span<const SourceFormat* const> sourceFormats() {
    // Static because the returned span only points into this array.
    static const std::array<const SourceFormat*, 5> formats = {&dslFormat(), &starDictFormat(), &dictdFormat(),
                                                               &mythesFormat(), &tsvFormat()};
    return formats;
}

const SourceFormat* formatNamed(std::string_view name) {
    for (const SourceFormat* format : sourceFormats())
        if (format->name() == name)
            return format;
    return nullptr;
}

const SourceFormat* formatOfPath(const std::string& path) {
    // No two formats share a suffix, so the order decides nothing here; it would if a new format
    // reused one.
    for (const SourceFormat* format : sourceFormats())
        if (format->recognises(path))
            return format;
    return nullptr;
}

}  // namespace slovar::import
