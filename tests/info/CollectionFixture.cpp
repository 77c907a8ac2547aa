/*
 * Builds a throwaway collection on disk and points process-wide state at it: two environment
 * variables and the executable path, all set in the constructor. The file helpers turn a relative
 * name into a place below Root_ through HostPath, while PathText gives the same file as the
 * player's path text. SetTracks is separate and replaces the track list of the shared session.
 */
#include "CollectionFixture.h"

#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "platform/Executable.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"
#include "tests/common/FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

TCollectionFixture::TCollectionFixture() {
    if (!Root_.isValid() || !Config_.isValid())
        throw std::runtime_error("no temporary folder");
    Env_.Set("MP3PLAYER_CONFIG_DIR", Config_.path().toUtf8());
    Env_.Set("MP3PLAYER_DRIVES", QByteArray()); // no CD-ROM drives at all
    // Only the path is set; no file mp3player is created here, as PathText builds on its folder
    // alone.
    SetExecutablePath(
        QDir(Root_.path()).filePath(QStringLiteral("mp3player")).toUtf8().constData());
}

TCollectionFixture::~TCollectionFixture() {
    // The path outlives the fixture, so it is reset before Root_ deletes the folder it names.
    SetExecutablePath("");
}

QString TCollectionFixture::HostPath(const QString& relative) const {
    return QDir(Root_.path()).filePath(relative);
}

std::string TCollectionFixture::PathText(const QString& relative) const {
    return ExecutableFolder() + FromHostPath(relative);
}

void TCollectionFixture::MakeFolder(const QString& relative) const {
    QDir().mkpath(HostPath(relative));
}

void TCollectionFixture::Write(const QString& relative, const std::string& bytes) const {
    WriteHostFile(HostPath(relative), QByteArray::fromStdString(bytes));
}

void TCollectionFixture::WriteJpeg(const QString& relative, int width, int height,
                                   const QColor& color) const {
    const QString path = HostPath(relative);
    // QImage::save does not create missing folders.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path, "JPG"))
        throw std::runtime_error("cannot write JPEG fixture (Qt's jpeg plugin missing?)");
}

std::string Cp1251(const QString& text) {
    return FromUnicode(text);
}

void SetTracks(const std::vector<std::pair<uint8_t, std::string>>& groupsAndPaths) {
    Session().Tracks.clear();
    for (const auto& [group, path] : groupsAndPaths) {
        TTrackRecord r;
        r.GroupNo = group;
        r.MediaPath = path;
        Session().Tracks.push_back(r);
    }
    Session().MediaFolder = "MP3";
    Session().SetCurrentTrack(-1);
}
