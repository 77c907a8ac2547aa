#include "app/CommandLine.h"

#include "app/PlayerLanguage.h"
#include "base/FolderScan.h"
#include "base/PlayerVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
// What the command line prints speaks the desktop's language, Qt's parser
// words ("Options:") included; translations need an application object, and
// the player's own is made only after the line is read (none when it ends at
// once). A line without arguments prints nothing, so needs none.
class TPrintLanguage {
  public:
    TPrintLanguage() {
        if (!QCoreApplication::instance())
            App_ = std::make_unique<QCoreApplication>(Argc_, Argv_);
        Language_.emplace(DesktopMessagesLocale());
    }

  private:
    int Argc_ = 1;
    char Name_[10] = "mp3player";
    char* Argv_[2] = {Name_, nullptr};
    std::unique_ptr<QCoreApplication> App_;
    std::optional<TPlayerLanguage> Language_;
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The parser's usage line names the program as it was started, or nothing
// before an application object exists; ours names it as it is installed.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString usage =
        QStringLiteral("mp3player ") + QCoreApplication::translate("TCommandLine", "[options]") +
        QLatin1Char(' ') + QCoreApplication::translate("TCommandLine", "[FOLDER]");
    return QCoreApplication::translate("TCommandLine", "Usage: %1").arg(usage) +
           (lineEnd < 0 ? QStringLiteral("\n") : text.mid(lineEnd));
}

TCommandLine Mistake(const QString& text) {
    Print(stderr, QStringLiteral("mp3player: %1\n").arg(text) +
                      QCoreApplication::translate("TCommandLine", "Try 'mp3player --help'.") +
                      QLatin1Char('\n'));
    return {true, 1, {}};
}
} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder) {
    std::optional<TPrintLanguage> language;
    if (arguments.size() > 1)
        language.emplace();
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "TCommandLine", "Plays published collections of recordings (audio books, music) from "
                        "CD-ROM volumes.\nA second start shows the running player and hands it "
                        "the folder given."));
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("TCommandLine", "Show this help and exit."));
    const QCommandLineOption version(
        QStringList{QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("TCommandLine", "Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QCoreApplication::translate("TCommandLine", "FOLDER"),
        QCoreApplication::translate(
            "TCommandLine", "A copied collection (the folder holding its Data, MP3, Pic and HTML "
                            "folders), a folder of recordings, or one recording (its folder "
                            "opens and plays from it)."),
        QCoreApplication::translate("TCommandLine", "[FOLDER]"));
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
    QStringList positional = parser.positionalArguments();
    // Several recordings (a file manager's selection): the first opens its
    // folder and plays first.
    if (positional.size() > 1 &&
        std::all_of(positional.begin(), positional.end(), [&](const QString& p) {
            const QFileInfo file(QDir(currentFolder), p);
            return file.isFile() && IsRecordingName(file.fileName());
        }))
        positional = positional.mid(0, 1);
    if (positional.size() > 1)
        return Mistake(QCoreApplication::translate("TCommandLine", "one folder only, not %1")
                           .arg(positional.size()));
    TCommandLine line;
    if (!positional.isEmpty()) {
        const QFileInfo folder(QDir(currentFolder), positional.front());
        // A recording opens its folder and starts at it.
        const bool recording = folder.isFile() && IsRecordingName(folder.fileName());
        if (!folder.isDir() && !recording)
            return Mistake(
                QCoreApplication::translate("TCommandLine", "%1: no such folder or recording")
                    .arg(positional.front()));
        line.Folder = QDir::cleanPath(folder.absoluteFilePath());
    }
    return line;
}
