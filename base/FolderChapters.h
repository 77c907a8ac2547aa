#pragma once
// The tracks a folder's recording gives when it has chapters: the hook the
// folder scan asks once per file (TFolderScanner::FileTracks), on its worker.
//
// A CUE sheet of the file's folder covers the files it names: the file's own
// sheet (album.cue or album.flac.cue beside album.flac) first, else the first
// sheet in natural order that names it. Otherwise a file of a kind that lists
// chapters (MP4, Matroska, Ogg, FLAC, an MP3 whose ID3v2 tag holds CHAP
// frames) gives its own. Each chapter is a track of the file's folder group:
// an audio book alone in its folder is its folder, and the book's album tag
// and cover name that group already, so Repeat group repeats the book.
//
// What the chapter reader left out comes back in the scan's notes, to be told
// once after the load.
#include "base/FolderScan.h"

#include <QString>
#include <cstdint>

// A fresh hook: each copy keeps the sheets of the folder it is in, so a copy
// serves one scan at a time (the scanner copies its hook for each scan).
TFileTracks FolderChapterTracks();

// Whether the file may list chapters of its own, decided without a library:
// by its ending, and for an MP3 of at least kSmallestChapteredMp3 bytes by
// the frame ids of its ID3v2 tag (a few reads of ten bytes), so a folder of
// thousands of plain MP3s is not opened by the chapter reader at all, and
// one of thousands of short ones not even glanced at.
bool MayListChapters(const QString& hostPath, int64_t size);

// An MP3 smaller than this (half a minute at 128 kbit/s) is taken to hold no
// chapters: a chapter list is a long recording's, and glancing at each of
// ten thousand short files would hold up the folder's first sound.
inline constexpr int64_t kSmallestChapteredMp3 = 512 * 1024;
