#pragma once
// Small collections made by the tests themselves: setup.inf, Data\All.dat,
// real MP3 recordings made with GStreamer's encoder, the disc marker, and the
// volume's INI section.
#include <QString>
#include <string>
#include <vector>

struct TTestTrack {
    int Group;
    const char* GroupName; // UTF-8; stored as Windows-1251
    const char* Title;
    const char* MediaPath; // below MP3, no extension: "Book1\\01"
    double Seconds = 2;
    double EndPos = 0; // the end of the track's stretch of the file; 0: the file's end
};

// Writes a collection into the host folder root. An empty `tracks` gives an
// empty catalog file.
void WriteCollection(const QString& root, int volume, const std::string& iniName,
                     const std::vector<TTestTrack>& tracks, bool marker = true);
// An MP3 of `seconds` of a soft tone (copies of one made per length).
void MakeMp3(const QString& path, double seconds);
// The host path of a track's recording in a collection.
QString TrackFile(const QString& root, const TTestTrack& track);
// Writes "WorkDir" (and, when given, "FavFileName") of a volume's section into
// iniName + ".ini" in the settings directory.
void WriteVolumeSettings(const std::string& iniName, int volume, const QString& workDir,
                         const QString& favFile = {});
// A play list file: "1"/"0", the separator, the record index, CR LF.
void WritePlayListFile(const QString& path, const std::vector<std::pair<bool, int>>& lines);

// Puts the random generator, the opened collection folder and the installed
// session's settings back as a fresh start finds them, so one test's
// collection never leaks into the next. The catalog, the current track and the
// rest live in the test's own session (TSessionScope).
void ResetPlayerState();
