/*
 * Derives page names and page ranges from kLetterPages and plain numbers. A letter's range runs up
 * to the next button's first page, and pageNames() fills such a range, choosing between plain and
 * extended names by whether the count fits.
 */
#include "index/layout/letterpages.h"

#include <cstdio>
#include <stdexcept>

#include "index/layout/dictionarylayout.h"

namespace slovar {

std::string pageName(int page) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", page);
    return digits;
}

std::string pageName(int page, int sub) {
    // Room for two 32-bit ints of up to 11 characters each and the terminator.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%04d%02d", page, sub);
    return digits;
}

int letterPageNumbers(int i) {
    const int n = static_cast<int>(kLetterPages.size());
    if (i < 0 || i >= n)
        return 0;
    const int first = kLetterPages[static_cast<std::size_t>(i)].firstPage;
    // Е gets 61 - 60 = 1 number and Ё 70 - 61 = 9.
    return i + 1 < n ? kLetterPages[static_cast<std::size_t>(i) + 1].firstPage - first : 10;
}

std::size_t pageNameCapacity(int numbers) {
    return numbers <= 0 ? 0 : static_cast<std::size_t>(numbers) * kNamesPerPageNumber;
}

std::vector<std::string> pageNames(int firstNumber, int numbers, std::size_t count) {
    // Also bounds the loops below: a negative numbers has capacity 0, so only a count of 0 passes.
    if (count > pageNameCapacity(numbers))
        throw std::logic_error("more pages than their page numbers can name");
    std::vector<std::string> names;
    names.reserve(count);
    if (count <= static_cast<std::size_t>(numbers)) {
        for (std::size_t i = 0; i < count; ++i)
            names.push_back(pageName(firstNumber + static_cast<int>(i)));
        return names;
    }
    // For (60, 1, 3) this gives 0060, 006001, 006002.
    for (int n = firstNumber; names.size() < count; ++n) {
        names.push_back(pageName(n));
        for (std::size_t s = 1; s < kNamesPerPageNumber && names.size() < count; ++s)
            names.push_back(pageName(n, static_cast<int>(s)));
    }
    return names;
}

std::string letterPageFile(int i) {
    if (i < 0 || i >= static_cast<int>(kLetterPages.size()))
        return {};
    return layout::pageFileName(pageName(kLetterPages[static_cast<std::size_t>(i)].firstPage));
}

}  // namespace slovar
