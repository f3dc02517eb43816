/*
 * Sets up a dictionary folder on disk for tests: the constructor makes its text and data folders
 * and one page, and the other methods write or remove index files and pages. Files are written
 * through writeFile, which aborts the run by qFatal when one cannot be opened.
 */
#include "fixtures.h"

#include <QDir>
#include <QFile>

#include "cp1251.h"

namespace slovar::test {

namespace {

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// value() throws when the text has no Windows-1251 form, so a wrong fixture stops the test.
std::string bytesOf(const std::string& utf8) { return cp1251::fromUtf8(utf8).value(); }

}  // namespace

ContentFolder::ContentFolder() {
    QDir(dir_.path()).mkpath(QStringLiteral("text"));
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    writePage(QStringLiteral("0010.rtf"), "{\\rtf1\\ansi\\ansicpg1251 {\\b Page} one\\par}");
}

void ContentFolder::writeIndex(const std::vector<Entry>& entries) {
    // The files are parallel: line n of each belongs to entry n, so every entry adds a line to all
    // three, even an empty one.
    std::string text, cross, page;
    for (const Entry& e : entries) {
        text.append(bytesOf(e.display)).append("\r\n");
        cross.append(bytesOf(e.cross)).append("\r\n");
        page.append(bytesOf(e.page)).append("\r\n");
    }
    writeFile(appDir() + "text/text.cd", text);
    writeFile(appDir() + "text/cross.cd", cross);
    writeFile(appDir() + "text/page.cd", page);
}

// For n = 2 each file holds the lines W0 and W1.
void ContentFolder::writeLines(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) {
        lines.append(1, 'W').append(std::to_string(i)).append("\r\n");
    }
    for (const char* name : {"text/text.cd", "text/cross.cd", "text/page.cd"})
        writeFile(appDir() + QLatin1String(name), lines);
}

void ContentFolder::writePage(const QString& name, const QByteArray& rtf) {
    writeFile(appDir() + "data/" + name, rtf.toStdString());
}

void ContentFolder::removeFile(const QString& relative) { QFile::remove(appDir() + relative); }

void ContentFolder::removeFolder(const QString& relative) {
    QDir(appDir() + relative).removeRecursively();
}

}  // namespace slovar::test
