#include "forms/formsformat.h"

#include <zlib.h>

namespace slovar::forms::format {

std::uint32_t checksum(std::string_view file) {
    const auto* bytes = reinterpret_cast<const Bytef*>(file.data());
    uLong crc = crc32_z(0, nullptr, 0);
    crc = crc32_z(crc, bytes, kChecksumAt);
    crc = crc32_z(crc, bytes + kHeaderBytes, file.size() - kHeaderBytes);
    return static_cast<std::uint32_t>(crc);
}

}  // namespace slovar::forms::format
