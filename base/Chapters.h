#pragma once
// The chapters of one recording: the tracks of a CUE sheet, or the chapters a
// file carries itself (an audio book's .m4b/.m4a, a Matroska .mka, the
// CHAPTERnnn comments of an Ogg Opus/Vorbis or FLAC file, the ID3v2 CHAP
// frames of an MP3). Each chapter becomes a catalog record of its own whose
// StartPos and EndPos cut its stretch out of the file, as a disc's segments do.
//
// The chapters come back tidied: each file's chapters in the order of their
// starts, each running to the start of the next one of its file and the last
// one to the end of the file (EndPos 0), so every second of a file belongs to
// exactly one chapter and Next never skips or repeats a stretch. A chapter
// that cannot be played (no time, a start at or past the end of its file, a
// second one starting where another does, its file missing or not audio) is
// left out and named in `leftOut`.
//
// Reading opens only regular files (a pipe named like a recording is left
// out); it may run on any thread.
#include "base/Catalog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

struct TChapter {
    QString Title;     // empty when the source names none
    QString Performer; // a CUE sheet's PERFORMER; empty otherwise
    double Start = 0;  // seconds from the start of the file
    double End = 0;    // seconds; 0 runs to the end of the file
    QString HostPath;  // the file the chapter plays from
    int Number = 0;    // its place in the source (a sheet's track number), from 1
};

// The chapters of a CUE sheet (a name ending in .cue) or of an audio file;
// none when it has none (it is then one track as it is). A sheet's chapters
// name the files it covers (HostPath), whose own tracks a folder's catalog
// then leaves out. Each problem goes to `leftOut` as a line headed by the
// name of the sheet or file, naming what was left out and why.
std::vector<TChapter> ReadChapters(const QString& hostPath, QStringList* leftOut = nullptr);

// Whether the name is a CUE sheet's.
bool IsCueSheetName(const QString& hostPath);

// Sorts, thins and tiles chapters as described above; what it drops is told
// in `leftOut`, each line headed by the name of `source` (the sheet or the
// file that lists them). `lengths` gives a file's length in seconds when it
// is known (0 when not), to drop chapters that start at or past the end.
std::vector<TChapter> TidyChapters(std::vector<TChapter> chapters,
                                   const std::function<double(const QString&)>& lengths,
                                   const QString& source, QStringList* leftOut);

// The catalog records of chapters: each a copy of `like` (the group and
// whatever the caller's catalog keeps) with the chapter's title (Windows-1251;
// an untitled chapter gets `like.Title` and its number), StartPos, EndPos
// and the media path `mediaPath` gives for its file.
std::vector<TTrackRecord>
ChapterRecords(const std::vector<TChapter>& chapters, const TTrackRecord& like,
               const std::function<std::string(const QString& hostPath)>& mediaPath);
