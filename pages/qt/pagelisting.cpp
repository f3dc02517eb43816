#include "pages/qt/pagelisting.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <numeric>
#include <system_error>

#include "base/errors.h"

namespace slovar {
namespace {

// The code for a path that names nothing that can be opened: a missing data
// folder (or a file in its place) is reported with it, since the listing
// cannot start in a folder that is not there.
constexpr int kInvalidFilename = 3;

QCollator makeCollator(const QLocale& locale) {
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The collator of the default locale, made again only when that locale
// changes. Everything runs on the one user-interface thread.
const QCollator& pageCollator() {
    static QLocale locale;
    static QCollator collator = makeCollator(locale);
    if (const QLocale current; current != locale) {
        locale = current;
        collator = makeCollator(current);
    }
    return collator;
}

// The listing's order. Only QCollator::compare is used: in the C locale Qt's
// sort keys are the bare UTF-8 bytes and would not ignore case. Names equal
// but for case (or for what the locale ignores) keep a fixed order by their
// bytes, so that the listing does not depend on the folder's own order.
int compareNames(const QCollator& collator, const QString& qa, const QString& qb, const std::string& a,
                 const std::string& b) {
    if (const int c = collator.compare(qa, qb); c != 0)
        return c < 0 ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

int comparePageNames(const std::string& a, const std::string& b) {
    return compareNames(pageCollator(), QString::fromStdString(a), QString::fromStdString(b), a, b);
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

    const QCollator& collator = pageCollator();
    std::vector<QString> qnames;
    qnames.reserve(names.size());
    for (const std::string& n : names)
        qnames.push_back(QString::fromStdString(n));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return compareNames(collator, qnames[x], qnames[y], names[x], names[y]) < 0;
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    return sorted;
}

}  // namespace slovar
