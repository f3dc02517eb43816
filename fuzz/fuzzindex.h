#pragma once
// What the full-text fuzzers share: a sound index, written once per process
// into a scratch folder (a few articles, one with a word of 120 UTF-16 units,
// letters with stress marks, and one outside the Windows-1251 code page), and
// the demand that aborts when it does not hold.

#include <cstdlib>
#include <string>

#include "fulltext/fulltextindexwriter.h"
#include "tests/common/tempdir.h"

// The folder of the index, ending with '/'.
inline const std::string& soundIndexFolder() {
    static TempDir scratch;
    static const std::string folder = [] {
        const std::string path = scratch.path() + "index/";
        slovar::fulltext::FullTextIndexWriter writer(path);
        std::string stressed;
        for (int i = 0; i < 60; ++i)
            stressed += "а\xCC\x81";
        writer.addArticle(0, "РЕКА", "РЕКА — большой поток воды, текущий в русле.");
        writer.addArticle(1, "РУЧЕЙ", "РУЧЕЙ — маленькая река, небольшой поток воды.");
        writer.addArticle(2, "ЗАМОК", "ЗА\xCC\x81МОК — крепость (греч. ἀκρόπολις), стоит на горе " + stressed + ".");
        writer.addArticle(4, "МАЙСОН", "МАЙСОН — дом; ср. ГЕЙТ-МАЙСОН и БРЮЛЬ-МАЙСОН, дом у реки.");
        writer.commit();
        return path;
    }();
    return folder;
}

// Aborts, for the fuzzer to report as a crash, when a demand is not met.
inline void require(bool holds) {
    if (!holds)
        std::abort();
}
