#pragma once
// Content folders for the shell tests: text/ with the three index files and
// data/ with a page, made in a temporary folder that lives as long as the fixture.

#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace slovar::test {

struct Entry {
    std::string display;  // UTF-8 here, written as Windows-1251
    std::string cross;
    std::string page;
};

class ContentFolder {
public:
    ContentFolder();
    // Writes the three index files, one line per entry.
    void writeIndex(const std::vector<Entry>& entries);
    // Writes index files of n generated lines each.
    void writeLines(int n);
    void writePage(const QString& name, const QByteArray& rtf);
    void removeFile(const QString& relative);
    void removeFolder(const QString& relative);
    // The folder with its trailing '/', as Form1 takes it.
    QString appDir() const { return dir_.path() + QLatin1Char('/'); }

private:
    QTemporaryDir dir_;
};

}  // namespace slovar::test
