// libFuzzer entry for an index folder as the searcher opens it: any files
// are refused with FullTextError, checked against their manifest before
// Xapian reads them, or open and answer a few queries. The input holds the
// files (fuzzinputfiles.h) iamglass, postlist.glass, articles.dat and
// manifest, behind a byte of flags. (A manifest made to match damaged files
// on purpose is beyond it: it finds damage, it is no signature.)
//
// With flag 1 the harness makes the manifest's line of articles.dat match
// that file, so that the fuzzer reaches the article file's reader, which is
// ours, behind the manifest; Xapian's files are still checked against the
// rest of it, as Xapian does not promise to survive damaged files.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fulltext/articlestore.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/indexmanifest.h"
#include "fuzz/fuzzinputfiles.h"
#include "tests/common/tempdir.h"

namespace {

namespace fs = std::filesystem;
using namespace slovar::fulltext;

constexpr const char* kFiles[] = {"iamglass", "postlist.glass", kArticleFile, kManifestFile};

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The manifest with the line of the article file made to match its bytes.
std::string sealArticles(std::string manifest, std::string_view articles) {
    const std::string name = std::string(kArticleFile) + ' ';
    const std::size_t line = manifest.find('\n' + name);
    if (line == std::string::npos)
        return manifest;
    const std::size_t end = manifest.find('\n', line + 1);
    char fields[64];
    const auto crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(articles.data()), articles.size());
    std::snprintf(fields, sizeof fields, "%zu %08lx", articles.size(), static_cast<unsigned long>(crc));
    return manifest.replace(line + 1, end == std::string::npos ? std::string::npos : end - line - 1, name + fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempDir scratch;
    if (size == 0)
        return 0;
    const auto files = splitFuzzInput<4>(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::string folder = scratch.path() + "index/";
    fs::remove_all(folder);
    fs::create_directory(folder);
    writeFile(folder + "flintlock", "");
    for (std::size_t k = 0; k + 1 < files.size(); ++k)
        writeFile(folder + kFiles[k], files[k]);
    const bool sealed = (data[0] & 1) != 0;
    writeFile(folder + kManifestFile, sealed ? sealArticles(std::string(files[3]), files[2]) : std::string(files[3]));
    try {
        FullTextSearcher searcher = FullTextSearcher::open(folder);
        for (const char* query : {"река", "\"поток воды\"", "дом -река", "майсон"})
            searcher.search(query, 10);
    } catch (const FullTextError&) {}
    return 0;
}
