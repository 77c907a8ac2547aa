/*
 * Gives the harnesses their failure exit, their files on disk and their Qt application. The
 * folders and the application are function statics, built on first use and shared by the later
 * inputs of the same process.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void FuzzCheckFailed(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

const TFuzzFolders& FuzzFolders() {
    // Static, so the folder lasts for the whole run; its destructor removes it at exit.
    static QTemporaryDir root;
    static const TFuzzFolders folders = [] {
        TFuzzFolders f{root.filePath(QStringLiteral("config")),
                       root.filePath(QStringLiteral("disc"))};
        QDir().mkpath(f.Config);
        QDir().mkpath(f.Disc);
        qputenv("MP3PLAYER_CONFIG_DIR", f.Config.toUtf8());
        qputenv("MP3PLAYER_DRIVES", (QStringLiteral("d=") + f.Disc).toUtf8());
        return f;
    }();
    return folders;
}

void WriteFuzzFile(const QString& hostPath, const std::string& bytes) {
    QDir().mkpath(QFileInfo(hostPath).path());
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FuzzCheckFailed(__FILE__, __LINE__, "the fuzz folder can be written");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void EnsureFuzzApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

std::string FuzzBytes(const uint8_t* data, size_t size) {
    // An empty input may come with a null pointer, which is not passed on to the string.
    return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}
