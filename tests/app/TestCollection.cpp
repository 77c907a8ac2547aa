/*
 * Puts on disk what a run of the player expects to find: a collection folder with its catalog,
 * setup.inf and recordings, the INI section of its volume, and play list files. WriteCollection
 * does the main work, turning each test track into a catalog record and having MakeMp3 put a tone
 * of the wanted length at the path TrackFile gives. Tones are encoded once per length and copied
 * from then on. ResetPlayerState clears what would otherwise carry over between runs in one
 * process.
 */
#include "TestCollection.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/PlayOrder.h"
#include "core/MainWindow.h"
#include "platform/IniFile.h"
#include "platform/Text1251.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/GstPipeline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {
// The folder and the map are static, so a returned path stays good until the process ends.
QString EncodedTone(double seconds) {
    static QTemporaryDir cache;
    static std::map<int, QString> made;
    // Lengths are kept in whole tenths, and a buffer of 4410 samples at 44100 a second is a tenth
    // too: 0.6 s gives 6 buffers and the file tone6.mp3.
    const int tenths = static_cast<int>(std::lround(seconds * 10));
    if (auto it = made.find(tenths); it != made.end())
        return it->second;
    const QString path = cache.filePath(QStringLiteral("tone%1.mp3").arg(tenths));
    RunGstPipeline(QStringLiteral("audiotestsrc wave=sine freq=440 volume=0.2 num-buffers=%1 "
                                  "samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=1 ! "
                                  "audioconvert ! lamemp3enc ! filesink location=\"%2\"")
                       .arg(tenths)
                       .arg(path));
    made[tenths] = path;
    return path;
}
} // namespace

void MakeMp3(const QString& path, double seconds) {
    const QString tone = EncodedTone(seconds);
    QDir().mkpath(QFileInfo(path).path());
    // QFile::copy refuses to overwrite, so a recording left at this path by an earlier collection
    // has to go first.
    QFile::remove(path);
    if (!QFile::copy(tone, path))
        throw std::runtime_error("cannot copy to " + path.toStdString());
}

QString TrackFile(const QString& root, const TTestTrack& track) {
    // The catalog's backslashes become host separators: Book1\01 below /r gives
    // /r/MP3/Book1/01.mp3.
    return root + QStringLiteral("/MP3/") +
           QString::fromUtf8(track.MediaPath).replace(QLatin1Char('\\'), QLatin1Char('/')) +
           QStringLiteral(".mp3");
}

void WriteCollection(const QString& root, int volume, const std::string& iniName,
                     const std::vector<TTestTrack>& tracks, bool marker) {
    std::vector<TTrackRecord> records;
    for (const TTestTrack& t : tracks) {
        TTrackRecord r;
        r.GroupNo = static_cast<uint8_t>(t.Group);
        r.GroupName = FromUnicode(QString::fromUtf8(t.GroupName));
        // The size before the push is the record's own index, so numbers run from 0 without gaps.
        r.RecNo = static_cast<uint16_t>(records.size());
        r.Title = FromUnicode(QString::fromUtf8(t.Title));
        r.MediaPath = FromUnicode(QString::fromUtf8(t.MediaPath));
        r.EndPos = t.EndPos;
        records.push_back(r);
        MakeMp3(TrackFile(root, t), t.Seconds);
    }
    const std::string catalog = records.empty() ? std::string() : EncodeCatalog(records);
    WriteHostFile(root + QStringLiteral("/Data/All.dat"), QByteArray::fromStdString(catalog));
    WriteHostFile(root + QStringLiteral("/setup.inf"),
                  QStringLiteral("[Main]\r\nVolume=%1\r\nIniFileName=%2\r\n")
                      .arg(volume)
                      .arg(QString::fromStdString(iniName))
                      .toUtf8());
    if (marker)
        WriteHostFile(root + QStringLiteral("/mp3player"), "disc\n");
}

void WriteVolumeSettings(const std::string& iniName, int volume, const QString& workDir,
                         const QString& favFile) {
    TIniFile ini(iniName + ".ini");
    const std::string section = "Volume" + std::to_string(volume);
    ini.WriteString(section, "WorkDir", workDir.toStdString());
    if (!favFile.isEmpty())
        ini.WriteString(section, "FavFileName", favFile.toStdString());
}

void WritePlayListFile(const QString& path, const std::vector<std::pair<bool, int>>& lines) {
    QByteArray bytes;
    // The separator is one raw byte, so the line is built as bytes: {false, 1} gives 0, that byte,
    // 1, CR LF.
    for (const auto& [checked, index] : lines)
        bytes += QByteArray(checked ? "1" : "0") + '\xA4' + QByteArray::number(index) + "\r\n";
    WriteHostFile(path, bytes);
}

void ResetPlayerState() {
    SetCollectionFolder(""); // the executable's folder, not one opened before
    ResetSettings();
    ResetRandomGenerator();
}
