// libFuzzer entry for the reader of forms files (text/forms.dat): any bytes
// either are refused with DamagedFormsFile or answer within bounds: entries
// below the file's entry count, lemmas ascending, crossword hits of the
// pattern's length in entry order. The checksums are made to match first, so
// the fuzzer reaches the tables and records behind them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "forms/formsformat.h"
#include "forms/formsreader.h"

namespace {

using slovar::forms::FormsReader;

// Capitals of Windows-1251: СТАЛИ, Е, ЕЖИК, А.
constexpr const char* kForms[] = {"\xD1\xD2\xC0\xCB\xC8", "\xC5", "\xC5\xC6\xC8\xCA", "\xC0"};
constexpr const char* kPatterns[] = {"+", "++", "+++", "++++", "+++++", "\xD1+++", "++\xC8+", "\xC5\xC6\xC8\xCA"};

void require(bool holds) {
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace format = slovar::forms::format;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    format::sealChecksums(bytes);
    try {
        const FormsReader reader(bytes);
        for (const char* form : kForms) {
            const auto entries = reader.lemmasOf(form);
            for (std::size_t k = 0; k < entries.size(); ++k)
                require(entries[k] < reader.entryCount() && (k == 0 || entries[k - 1] < entries[k]));
        }
        for (const char* pattern : kPatterns) {
            const std::string_view wanted(pattern);
            std::uint64_t previous = 0;
            reader.matchingForms(wanted, [&](std::uint32_t entry, std::string_view form) {
                require(entry < reader.entryCount() && entry >= previous && form.size() == wanted.size());
                previous = entry;
            });
        }
    } catch (const slovar::forms::DamagedFormsFile&) {}
    return 0;
}
