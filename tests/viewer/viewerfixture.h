#pragma once
// A small dictionary folder for the viewer's tests: text/*.cd in Windows-1251
// and data/*.rtf pages written as RTF with \'hh escapes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>

#include "cp1251.h"
#include "errors.h"

namespace viewertest {

inline QByteArray toCp1251(const QString& text) {
    const std::optional<std::string> bytes = slovar::cp1251::fromUtf8(text.toStdString());
    if (!bytes)
        qFatal("fixture text not in Windows-1251");
    return QByteArray::fromStdString(*bytes);
}

// An RTF page whose paragraphs are the given texts (no trailing \par, so the
// plain text is the paragraphs joined by CR LF).
inline QByteArray rtfPage(const QStringList& paragraphs) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
                     "\\f0\\fs20 ";
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += "\\par ";
        for (char c : toCp1251(paragraphs[i])) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80)
                out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
            else if (c == '\\' || c == '{' || c == '}')
                out += QByteArray("\\") + c;
            else
                out += c;
        }
    }
    out += "}";
    return out;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture file %s", qPrintable(path));
}

struct Entry {
    QString display;
    QString cross;
    QString page;
};

// The folder: appDir() ends with '/', holds text/ and data/.
class DictionaryFolder {
public:
    DictionaryFolder() {
        QDir(dir_.path()).mkdir(QStringLiteral("text"));
        QDir(dir_.path()).mkdir(QStringLiteral("data"));
    }
    QString appDir() const { return dir_.path() + QLatin1Char('/'); }
    QString dataPath(const QString& name) const { return appDir() + QStringLiteral("data/") + name; }

    void addPage(const QString& name, const QStringList& paragraphs) {
        writeFile(dataPath(name), rtfPage(paragraphs));
    }
    void setIndex(const QList<Entry>& entries) {
        QByteArray text, cross, page;
        for (const Entry& e : entries) {
            text += toCp1251(e.display) + "\r\n";
            cross += toCp1251(e.cross) + "\r\n";
            page += toCp1251(e.page) + "\r\n";
        }
        writeFile(appDir() + QStringLiteral("text/text.cd"), text);
        writeFile(appDir() + QStringLiteral("text/cross.cd"), cross);
        writeFile(appDir() + QStringLiteral("text/page.cd"), page);
    }

private:
    QTemporaryDir dir_;
};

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
