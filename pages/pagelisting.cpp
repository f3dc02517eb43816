#include "pagelisting.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <numeric>
#include <system_error>

#include "errors.h"

namespace slovar {
namespace {

// The platform's code for a path that names nothing that can be opened; a
// missing data folder is reported with it, as the file list of the original
// platform reports a folder it cannot change to.
constexpr int kInvalidFilename = 3;

QCollator pageCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

int comparePageNames(const std::string& a, const std::string& b) {
    static const QCollator collator = pageCollator();
    const QString qa = QString::fromStdString(a);
    const QString qb = QString::fromStdString(b);
    if (const int c = collator.compare(qa, qb); c != 0)
        return c < 0 ? -1 : 1;
    // Names equal but for case (or for what the locale ignores) keep a fixed
    // order, so that the listing does not depend on the folder's own order.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::vector<std::string> listPages(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(dataDir);
    const fs::file_status status = fs::status(dir, ec);
    if (ec && ec.value() != ENOENT && ec.value() != ENOTDIR)
        throw IoError::fromErrno(ec.value());
    if (!fs::is_directory(status))
        throw IoError(kInvalidFilename);

    std::vector<std::string> names;
    fs::directory_iterator it(dir, ec);
    if (ec)
        throw IoError::fromErrno(ec.value());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            throw IoError::fromErrno(ec.value());
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;  // hidden
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;  // folders, devices, sockets, broken links
        names.push_back(std::move(name));
    }
    if (ec)
        throw IoError::fromErrno(ec.value());

    // Sort keys once; the listing may hold thousands of pages.
    const QCollator collator = pageCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const std::string& n : names)
        keys.push_back(collator.sortKey(QString::fromStdString(n)));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        if (const int c = keys[x].compare(keys[y]); c != 0)
            return c < 0;
        return names[x] < names[y];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    return sorted;
}

}  // namespace slovar
