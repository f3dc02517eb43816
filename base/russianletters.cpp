/*
 * Folds Windows-1251 words byte by byte into the forms that are compared, with Ё read as Е; each
 * function works on a copy of its argument.
 */
#include "base/russianletters.h"

#include "base/cp1251.h"

namespace slovar::russian {

std::string withoutYo(std::string_view word) {
    std::string text(word);
    for (char& c : text)
        c = static_cast<char>(withoutYo(static_cast<unsigned char>(c)));
    return text;
}

bool holdsYo(std::string_view text) {
    return text.find(static_cast<char>(kCapitalYo)) != std::string_view::npos ||
           text.find(static_cast<char>(kSmallYo)) != std::string_view::npos;
}

std::string crosswordForm(std::string_view word) {
    std::string form;
    form.reserve(word.size());
    for (char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        // The capital is taken before Ё is folded: "ёлка-2" gives "ЕЛКА", and a word without
        // letters gives an empty form.
        if (cp1251::isLetter(byte))
            form += static_cast<char>(withoutYo(cp1251::upper(byte)));
    }
    return form;
}

std::string crosswordPattern(std::string_view typed) {
    std::string pattern(typed);
    // Nothing is dropped, so the pattern keeps its length and each letter its position.
    for (char& c : pattern)
        c = static_cast<char>(withoutYo(cp1251::upper(static_cast<unsigned char>(c))));
    return pattern;
}

}  // namespace slovar::russian
