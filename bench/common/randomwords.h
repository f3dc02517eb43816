#pragma once
// Plausible words for the benchmarks' generated dictionaries: alternating
// Windows-1251 capital consonants and vowels, 3 to 12 letters.

#include <random>
#include <string>

namespace slovar::bench {

inline std::string randomWord(std::mt19937& rng) {
    static const std::string consonants =
        "\xC1\xC2\xC3\xC4\xC6\xC7\xCA\xCB\xCC\xCD\xCF\xD0\xD1\xD2\xD4\xD5\xD6\xD7\xD8";
    static const std::string vowels = "\xC0\xC5\xC8\xCE\xD3\xDB\xDD\xDE\xDF";
    std::uniform_int_distribution<int> length(3, 12);
    std::string word;
    const int n = length(rng);
    bool vowel = rng() % 2 == 0;
    for (int i = 0; i < n; ++i, vowel = !vowel) {
        const std::string& from = vowel ? vowels : consonants;
        word += from[rng() % from.size()];
    }
    return word;
}

}  // namespace slovar::bench
