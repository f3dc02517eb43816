#pragma once
// How one fuzzer input holds the three files of a StarDict dictionary: two
// little-endian 16-bit lengths (of the .ifo and of the .idx), then the .ifo,
// the .idx and the .dict bytes. A length past the input's end is cut short.

#include <cstddef>
#include <string_view>

struct StarDictFuzzInput {
    std::string_view ifo;
    std::string_view idx;
    std::string_view dict;
};

inline StarDictFuzzInput splitStarDictFuzzInput(std::string_view bytes) {
    StarDictFuzzInput input;
    if (bytes.size() < 4)
        return input;
    const auto length = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const std::size_t ifoLength = length(0);
    const std::size_t idxLength = length(2);
    std::string_view rest = bytes.substr(4);
    input.ifo = rest.substr(0, ifoLength);
    rest = rest.substr(input.ifo.size());
    input.idx = rest.substr(0, idxLength);
    input.dict = rest.substr(input.idx.size());
    return input;
}
