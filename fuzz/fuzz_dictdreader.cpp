// libFuzzer entry for the dictd reader: one input holds the .index and the
// .dict (fuzzinputfiles.h); it either reads into well-formed cards or fails
// with an ImportError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/formats/dictdreader.h"
#include "fuzz/fuzzcardchecks.h"
#include "fuzz/fuzzinputfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [index, dict] = splitFuzzInput<2>(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        requireWellFormed(slovar::import::parseDictd(index, dict, "in.index", "in.dict"));
    } catch (const slovar::import::ImportError&) {}
    return 0;
}
