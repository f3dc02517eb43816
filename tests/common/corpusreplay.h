#pragma once
// Replays a fuzzer's corpus (its hand-made seeds and every input it once found
// a fault with): each file's bytes are handed to check, under the file's name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace slovar::test {

inline void replayCorpus(const std::filesystem::path& corpus, const std::function<void(const std::string&)>& check) {
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        check(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace slovar::test
