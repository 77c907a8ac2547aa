/*
 * Turns the argument list into a decision for the caller: end at once with an exit code, or start,
 * perhaps with a folder to load. Parsing, help, version and the folder check run in that order and
 * the first that settles the matter returns, so help wins over version, and both win over a bad
 * folder. Mistakes take one common way out, with a message and exit code 1.
 */
#include "app/CommandLine.h"

#include "app/DesktopIdentity.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The parser's usage line names the program as it was started, or nothing
// before an application object exists; ours names it as it is installed.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    // Only the usage line is replaced: the text is kept from its first line break on, and without
    // a break our line stands alone.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: mp3player [options] [FOLDER]") +
           (lineEnd < 0 ? QStringLiteral("\n") : text.mid(lineEnd));
}

TCommandLine Mistake(const QString& text) {
    Print(stderr, QStringLiteral("mp3player: %1\nTry 'mp3player --help'.\n").arg(text));
    return {true, 1, {}};
}
} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays published collections of recordings (audio books, music) from "
                       "CD-ROM volumes.\nA second start shows the running player and hands it "
                       "the folder given."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QStringLiteral("A copied collection (the folder holding its Data, MP3, Pic and HTML "
                       "folders) to load and play."),
        QStringLiteral("[FOLDER]"));
    // parse() only reports a mistake, where process() would print it and end the program itself,
    // leaving the caller no exit code to handle.
    if (!parser.parse(arguments))
        return Mistake(parser.errorText());
    if (parser.isSet(help)) {
        Print(stdout, HelpText(parser));
        return {true, 0, {}};
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("mp3player %1\n").arg(PlayerVersion()));
        return {true, 0, {}};
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return Mistake(QStringLiteral("one folder only, not %1").arg(positional.size()));
    TCommandLine line;
    if (!positional.isEmpty()) {
        // An absolute argument ignores currentFolder. A link to a folder counts as a folder.
        const QFileInfo folder(QDir(currentFolder), positional.front());
        if (!folder.isDir())
            return Mistake(QStringLiteral("%1: no such folder").arg(positional.front()));
        // With "/home/user" as the current folder, "../disc" becomes "/home/user/../disc" and is
        // cleaned to "/home/disc". The cleaning works on the text alone and does not resolve
        // links.
        line.Folder = QDir::cleanPath(folder.absoluteFilePath());
    }
    return line;
}
