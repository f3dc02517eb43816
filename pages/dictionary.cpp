#include "dictionary.h"

#include <utility>

#include "cp1251.h"
#include "letterpages.h"
#include "loadwordindex.h"
#include "pageload.h"
#include "textfind.h"

namespace slovar {

Dictionary::Dictionary(PageLister listPages, PageNameOrder order)
    : listPages_(std::move(listPages)), order_(std::move(order)) {}

void Dictionary::load(const std::string& appDir, const std::function<void()>& advance) {
    folder = appDir;
    pages = listPages_(folder + "data/");
    LoadWordIndex(folder, wordIndex, advance);
}

RichDocument Dictionary::openPage(const std::string& file, const BeforeRead& beforeRead) {
    if (beforeRead)
        beforeRead();
    currentPage = file;
    return loadPageFile(folder + "data/", currentPage);
}

std::optional<RichDocument> Dictionary::openLetter(int i, const BeforeRead& beforeRead) {
    const std::string file = letterPageFile(i);
    if (file.empty())
        return std::nullopt;
    return openPage(file, beforeRead);
}

RichDocument Dictionary::pageForward() { return openPage(slovar::pageForward(pages, currentPage, order_)); }

RichDocument Dictionary::pageBack() { return openPage(slovar::pageBack(pages, currentPage, order_)); }

Dictionary::OpenedHit Dictionary::openHit(std::string_view pageNumber, std::string_view word,
                                          const BeforeRead& beforeRead) {
    OpenedHit hit{openPage(cp1251::toUtf8(pageNumber) + ".rtf", beforeRead), std::nullopt};
    heldWord = std::string(word.substr(0, kMaxHeldWord));
    const std::u16string target = cp1251::toUtf16(heldWord);
    if (target.empty())
        return hit;
    const int p = findExact(hit.document.plainText(), target);
    if (p >= 0)
        hit.selection = TextSelection{p, static_cast<int>(target.size())};
    return hit;
}

std::optional<TextSelection> Dictionary::findNext(std::u16string_view text, std::u16string_view what, int start,
                                                  bool wholeWord, bool matchCase) {
    const int p = findText(text, what, start, static_cast<int>(text.size()), wholeWord, matchCase);
    if (p < 0)
        return std::nullopt;
    return TextSelection{p, static_cast<int>(what.size())};
}

std::u16string Dictionary::notFoundMessage(std::u16string_view what) {
    return u"Слово \"" + std::u16string(what) + u"\"не найдено\r";
}

}  // namespace slovar
