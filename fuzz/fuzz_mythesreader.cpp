// libFuzzer entry for the MyThes reader: the bytes of a .dat either read into
// well-formed cards or fail with an ImportError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzzcardchecks.h"
#include "import/formats/mythesreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        requireWellFormed(
            slovar::import::parseMythes(std::string_view(reinterpret_cast<const char*>(data), size), "in.dat"));
    } catch (const slovar::import::ImportError&) {}
    return 0;
}
