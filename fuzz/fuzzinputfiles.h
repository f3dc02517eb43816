#pragma once
// How one fuzzer input holds the several files of a source: N - 1
// little-endian 16-bit lengths (of each file but the last), then the files'
// bytes in turn, the last taking the rest. A length past the input's end is
// cut short. StarDict's .ifo, .idx and .dict are three files; dictd's .index
// and .dict two.

#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t N>
std::array<std::string_view, N> splitFuzzInput(std::string_view bytes) {
    static_assert(N >= 2);
    std::array<std::string_view, N> files{};
    constexpr std::size_t kHeader = 2 * (N - 1);
    if (bytes.size() < kHeader)
        return files;
    std::string_view rest = bytes.substr(kHeader);
    for (std::size_t k = 0; k + 1 < N; ++k) {
        const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[2 * k])) |
                                   static_cast<std::size_t>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8;
        files[k] = rest.substr(0, length);
        rest.remove_prefix(files[k].size());
    }
    files[N - 1] = rest;
    return files;
}
