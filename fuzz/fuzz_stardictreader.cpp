// libFuzzer entry for the StarDict reader: one input holds the .ifo, .idx and
// .dict (stardictfuzzinput.h); it either reads into well-formed cards or fails
// with an ImportError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzzcardchecks.h"
#include "stardictfuzzinput.h"
#include "stardictreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const StarDictFuzzInput input = splitStarDictFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        requireWellFormed(
            slovar::import::parseStarDict(input.ifo, input.idx, input.dict, {"in.ifo", "in.idx", "in.dict"}));
    } catch (const slovar::import::ImportError&) {}
    return 0;
}
