#pragma once
// The content folder the shell tests start MainWindow on: a dictionary folder
// (tests/common) with an empty text/, so that the index is missing until a
// test writes one, and the first page, data/0010.rtf.

#include <QString>

#include "tests/common/dictionaryfolder.h"

namespace slovar::test {

class ContentFolder : public DictionaryFolder {
public:
    ContentFolder() {
        makeFolder("text");
        writePage("0010.rtf", "{\\rtf1\\ansi\\ansicpg1251 {\\b Page} one\\par}");
    }
    // The folder, with its trailing '/', as MainWindow takes it.
    QString appDir() const { return QString::fromStdString(DictionaryFolder::appDir()); }
};

}  // namespace slovar::test
