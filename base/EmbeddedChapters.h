#pragma once
// The chapters a file carries itself, read by libavformat, the one library
// here that reads every kind the player meets: MP4 (.m4b/.m4a: the Nero
// chapter list and the QuickTime chapter track), Matroska, the CHAPTERnnn
// comments of Ogg and FLAC, and the ID3v2 CHAP frames of an MP3.
#include "base/Chapters.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TEmbeddedChapters {
    std::vector<TChapter> Chapters; // as the file lists them, not yet tidied
    double Seconds = 0;             // the file's length when its header tells it, else 0
    bool Audio = false;             // the file holds an audio stream
};

// What the file says; nothing for a file libavformat cannot open. Its length
// is looked for when the file lists chapters or when `lengthWanted`. A
// chapter listed as ending before it starts is left out by the library.
TEmbeddedChapters ReadEmbeddedChapters(const QString& hostPath, bool lengthWanted = false);
