// mp3collection make-demo <folder>: a complete small collection to try the
// player with, and the settings file that gives it a work folder.
#include "tools/MakeDemo.h"

#include "base/Catalog.h"
#include "platform/AtomicWrite.h"
#include "platform/Drives.h"
#include "platform/IniFile.h"
#include "platform/Text1251.h"
#include "tools/demo/DemoContent.h"
#include "tools/demo/DemoEncode.h"
#include "tools/demo/DemoPages.h"
#include "tools/demo/DemoPictures.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {
// One name serves three places: setup.inf holds it bare, MakeSettings adds ".ini" to it, and the
// default work folder is called by it. Changing it in one place alone would part the disc from its
// settings.
constexpr const char* kDemoIniName = "VelmorDemo";
constexpr const char* kMarkerName = "mp3player";

// The exception ends the whole run; MakeDemo catches it, prints the text and returns 1.
[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// mkpath also creates missing parents and succeeds when the folder already exists, so repeated
// calls for one path are fine.
void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        Fail(QStringLiteral("cannot create the folder ") + path);
}

void WriteBytes(const QString& path, const std::string& bytes) {
    ReplaceFileAtomically(path, bytes, path.toStdString());
}

// Collection texts are Windows-1251 bytes.
std::string To1251(const std::string& utf8) {
    return FromUnicode(QString::fromStdString(utf8));
}

void WritePicture(const TDemoScene& scene, int w, int h, const QString& path) {
    QString error;
    if (!WriteSceneJpeg(scene, w, h, path, &error))
        Fail(error);
}

// The scene is taken by value, so the shared group data stays unchanged. The sun is kept between
// 0.1 and 0.9: 0.7 shifted by 0.3 gives 0.9, not 1.0.
TDemoScene Varied(TDemoScene scene, uint32_t seed, double sunShift) {
    scene.Seed = seed;
    scene.SunX = std::min(0.9, std::max(0.1, scene.SunX + sunShift));
    return scene;
}

// Writes the MP3 files and appends their catalog records in the same pass, so the catalog follows
// the order of groups and of tracks within them. The caller encodes the records afterwards.
void MakeRecordings(const QString& root, std::vector<TTrackRecord>& records) {
    // The folder and the WAV inside it are removed when this object goes out of scope, also when
    // Fail throws.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        Fail(QStringLiteral("cannot create a temporary folder"));
    for (const TDemoGroup& group : DemoGroups()) {
        const QString folder = root + QStringLiteral("/MP3/") + QString::fromUtf8(group.Folder);
        MakeFolder(folder);
        for (const TDemoTrack& track : group.Tracks) {
            // The same file name is reused for each track, so at most one uncompressed recording
            // lies on disk; it must be encoded before the next one replaces it.
            const QString wav = scratch.filePath(QStringLiteral("piece.wav"));
            WriteBytes(wav, WavFileBytes(RenderPiece(track.Piece), kDemoSampleRate));
            const QString mp3 =
                folder + QLatin1Char('/') + QString::fromUtf8(track.File) + QStringLiteral(".mp3");
            QString error;
            if (!EncodeWavToMp3(wav, mp3, &error))
                Fail(QStringLiteral("cannot encode ") + mp3 + QStringLiteral(": ") + error);
            TTrackRecord r;
            r.GroupNo = static_cast<uint8_t>(group.GroupNo);
            r.GroupName = To1251(group.Name);
            // Taken before push_back, so the first track gets 0, and the numbers run on across
            // groups instead of restarting.
            r.RecNo = static_cast<uint16_t>(records.size());
            r.Title = To1251(track.Title);
            // The catalog wants a backslash and no extension, while the file on disk was made with
            // '/' and ".mp3". Both are built from Folder and File, and must stay in step for the
            // record to find its recording.
            r.MediaPath = To1251(std::string(group.Folder) + "\\" + track.File);
            r.StartPos = track.StartPos;
            r.EndPos = track.EndPos;
            records.push_back(r);
        }
        const char* notesName = group.PlainTextNotes ? "/Comment.txt" : "/Comment.htm";
        WriteBytes(folder + QString::fromLatin1(notesName), To1251(DemoNotes(group)));
    }
}

// The information window shows illustrations at their natural size, centred,
// in a pane a little under 400 pixels wide: the demo's pictures fit it.
constexpr int kIllustrationWidth = 360, kIllustrationHeight = 240;

void MakePictures(const QString& root) {
    for (const TDemoGroup& group : DemoGroups()) {
        const QString folder = root + QStringLiteral("/Pic/") + QString::fromUtf8(group.Folder);
        // Each picture takes the next seed, illustrations first and then covers: a scene seed of 4
        // gives 41, 42 and so on. Up to ten pictures fit before the range of scene seed 5 begins
        // at 51.
        uint32_t seed = group.Scene.Seed * 10;
        // Illustrations of the group's folder; a group without them shows the
        // pictures lying directly in Pic.
        if (!group.Illustrations.empty())
            MakeFolder(folder);
        // The sun moves from picture to picture, by -0.2, 0.1, 0.4 and onwards from the scene's
        // own place, before clamping.
        double shift = -0.2;
        for (const char* name : group.Illustrations) {
            WritePicture(
                Varied(group.Scene, ++seed, shift), kIllustrationWidth, kIllustrationHeight,
                folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".jpg"));
            shift += 0.3;
        }
        for (const TDemoTrack& track : group.Tracks) {
            if (!track.Cover)
                continue;
            // A group may have covers but no illustrations, and then its folder does not exist
            // yet.
            MakeFolder(folder);
            WritePicture(Varied(group.Scene, ++seed, 0.1), 300, 300,
                         folder + QLatin1Char('/') + QString::fromUtf8(track.File) +
                             QStringLiteral(".jpg"));
        }
    }
    // These two go directly into Pic, which is not created by itself here: it appears as the
    // parent of a group folder. At least one group therefore needs an illustration or a cover. The
    // group list must not be empty either, because of back().
    const TDemoScene night = DemoGroups().back().Scene;
    WritePicture(Varied(night, 91, -0.3), kIllustrationWidth, kIllustrationHeight,
                 root + QStringLiteral("/Pic/") + QString::fromUtf8("Ночное небо.jpg"));
    WritePicture(Varied(night, 92, 0.1), kIllustrationWidth, kIllustrationHeight,
                 root + QStringLiteral("/Pic/") + QString::fromUtf8("Луна.jpg"));
}

void MakePages(const QString& root) {
    const QString html = root + QStringLiteral("/HTML");
    // Creating the inner folder creates HTML as well, so both exist before the pages and pictures
    // are written.
    MakeFolder(html + QStringLiteral("/pictures"));
    for (const TDemoPage& page : DemoPages())
        WriteBytes(html + QLatin1Char('/') + QString::fromLatin1(page.FileName), To1251(page.Html));
    const TDemoScene morning = DemoGroups().front().Scene;
    WritePicture(Varied(morning, 71, 0), 160, 100, html + QStringLiteral("/pictures/small.jpg"));
    // Uses the second group's scene, so the demo content must hold at least two groups.
    WritePicture(Varied(DemoGroups()[1].Scene, 72, 0.2), 800, 300,
                 html + QStringLiteral("/pictures/panorama.jpg"));
}

// The volume's INI file in the settings directory, with a work folder for the
// play lists. A work folder that is already set is left alone.
QString MakeSettings() {
    TIniFile ini(std::string(kDemoIniName) + ".ini");
    const std::string section = "Volume1";
    // "ERROR" is the default for a missing key, which tells an unset work folder from one already
    // chosen.
    const std::string current = ini.ReadString(section, "WorkDir", "ERROR");
    if (current != "ERROR")
        return QString::fromStdString(current);
    QString workDir = SettingsDir() + QStringLiteral("/") + QString::fromLatin1(kDemoIniName);
    // The folder comes before the INI entry: if it cannot be made, Fail throws and no setting
    // points to it.
    MakeFolder(workDir);
    ini.WriteString(section, "WorkDir", workDir.toStdString());
    return workDir;
}
} // namespace

int MakeDemo(const std::vector<std::string>& args) {
    // The size is tested first, so args[0] is read only when it exists. Asking for help returns 0,
    // other wrong usage 2.
    if (args.size() != 1 || args[0].empty() || args[0] == "--help") {
        std::fprintf(stderr, "usage: mp3collection make-demo <folder>\n"
                             "Makes a small demo collection in <folder> and gives it a work\n"
                             "folder in the settings directory.\n");
        return args.size() == 1 && args[0] == "--help" ? 0 : 2;
    }
    try {
        // A relative folder is resolved against the current directory once, so the later steps and
        // the final message use the same full path.
        const QString root = QDir(QString::fromStdString(args[0])).absolutePath();
        MakeFolder(root + QStringLiteral("/Data"));
        std::vector<TTrackRecord> records;
        // Must run before EncodeCatalog, since it fills the list that All.dat is made from.
        MakeRecordings(root, records);
        WriteBytes(root + QStringLiteral("/Data/All.dat"), EncodeCatalog(records));
        MakePictures(root);
        MakePages(root);
        WriteBytes(root + QStringLiteral("/setup.inf"),
                   std::string("[Main]\r\nVolume=1\r\nIniFileName=") + kDemoIniName + "\r\n");
        // Written after the catalog, pictures, pages and setup.inf, so a first run that fails
        // earlier leaves a folder without the marker.
        WriteBytes(root + QLatin1Char('/') + QString::fromLatin1(kMarkerName),
                   "This folder is a collection disc of the mp3 player.\n");
        const QString workDir = MakeSettings();
        std::printf("Made the demo collection in %s (%zu tracks).\nWork folder: %s\n",
                    root.toUtf8().constData(), records.size(), workDir.toUtf8().constData());
        return 0;
    } catch (const std::exception& e) {
        // Nothing is rolled back: files written before the failure stay in the target folder.
        std::fprintf(stderr, "make-demo: %s\n", e.what());
        return 1;
    }
}
