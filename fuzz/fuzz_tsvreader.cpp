// libFuzzer entry for the TSV reader: any bytes either read into well-formed
// cards or fail with an ImportError. A line with nothing before its tab is an
// entry with an empty headword, which the writer counts as skipped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzzcardchecks.h"
#include "import/formats/tsvreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        requireWellFormed(
            slovar::import::parseTsv(std::string_view(reinterpret_cast<const char*>(data), size), "in.tsv"),
            EmptyHeadwords::Allowed);
    } catch (const slovar::import::ImportError&) {}
    return 0;
}
