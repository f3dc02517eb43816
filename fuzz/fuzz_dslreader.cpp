// libFuzzer entry for the DSL reader: any bytes either read into well-formed
// cards or fail with an ImportError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/formats/dslreader.h"
#include "fuzz/fuzzcardchecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        requireWellFormed(
            slovar::import::parseDsl(std::string_view(reinterpret_cast<const char*>(data), size), "in.dsl"));
    } catch (const slovar::import::ImportError&) {}
    return 0;
}
