#include "app/commandline.h"

#include <QCommandLineParser>
#include <QDir>

namespace slovar {

QString usageLine() { return QStringLiteral("Usage: slovar [FOLDER]  (the folder that holds text/ and data/)"); }

StartupArguments parseStartupArguments(const QStringList& arguments) {
    StartupArguments result;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QString());
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.help = true;
        return result;
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        result.error = QStringLiteral("one folder at most");
        return result;
    }
    if (folders.size() == 1) {
        // A folder that does not exist is taken all the same: reading its
        // files then fails as it would for a folder without them.
        QString folder = QDir(folders.front()).absolutePath();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        result.appDir = folder;
    }
    return result;
}

QByteArray preferredPlatform(const QByteArray& qpaPlatform, const QByteArray& display,
                             const QByteArray& waylandDisplay) {
    if (!qpaPlatform.isEmpty() || display.isEmpty() || waylandDisplay.isEmpty())
        return QByteArray();
    return QByteArrayLiteral("xcb");
}

}  // namespace slovar
