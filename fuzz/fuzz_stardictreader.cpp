// libFuzzer entry for the StarDict reader: one input holds the .ifo, .idx and
// .dict (fuzzinputfiles.h); it either reads into well-formed cards or fails
// with an ImportError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzzcardchecks.h"
#include "fuzz/fuzzinputfiles.h"
#include "import/formats/stardictreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [ifo, idx, dict] = splitFuzzInput<3>(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        requireWellFormed(slovar::import::parseStarDict(ifo, idx, dict, {"in.ifo", "in.idx", "in.dict"}));
    } catch (const slovar::import::ImportError&) {}
    return 0;
}
