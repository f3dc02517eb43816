#pragma once
// The viewer tests' helpers: the dictionary folder they start MainWindow on
// (tests/common) and the message of an error a handler throws.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/dictionaryfolder.h"
#include "base/errors.h"
#include "tests/common/rtffixture.h"

namespace viewertest {

// The dictionary folder with its texts given as QString.
struct Entry {
    QString display;
    QString cross;
    QString page;
};

class ViewerDictionaryFolder : public slovar::test::DictionaryFolder {
public:
    QString appDir() const { return QString::fromStdString(slovar::test::DictionaryFolder::appDir()); }
    QString dataPath(const QString& name) const {
        return QString::fromStdString(slovar::test::DictionaryFolder::dataPath(name.toStdString()));
    }

    void addPage(const QString& name, const QStringList& paragraphs) const {
        std::vector<std::string> texts;
        for (const QString& p : paragraphs)
            texts.push_back(p.toStdString());
        writePage(name.toStdString(), slovar::test::rtfPage(texts));
    }
    void setIndex(const QList<Entry>& entries) const {
        std::vector<slovar::test::IndexEntry> utf8;
        for (const Entry& e : entries)
            utf8.push_back({e.display.toStdString(), e.cross.toStdString(), e.page.toStdString()});
        writeIndex(utf8);
    }
    void addTextPage(const QString& name, const QString& text) const {
        writeTextPage(name.toStdString(), text.toStdString());
    }
};

// Fixture text in Windows-1251; throws for a character outside it.
inline QByteArray toCp1251(const QString& text) {
    return QByteArray::fromStdString(slovar::test::cp(text.toStdString()));
}

// The message of the slovar::Error the call throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const slovar::Error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

}  // namespace viewertest
