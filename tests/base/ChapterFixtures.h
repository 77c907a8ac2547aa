#pragma once
// Recordings with chapters, made by the tests: an encoded file copied into a
// container of its kind with a chapter list (libavformat's muxers write
// MP4's, Matroska's and Ogg's), and ID3v2 CHAP frames added to an MP3 (TagLib).
#include <QString>
#include <vector>

struct TWrittenChapter {
    const char* Title; // UTF-8; nullptr writes none
    double Start, End; // seconds
};

// Copies the streams of `source` into `target` (its kind from its ending)
// with the chapters. Throws when the library cannot.
void CopyWithChapters(const QString& source, const QString& target,
                      const std::vector<TWrittenChapter>& chapters);
// Adds a CHAP frame per chapter, in the order given, to the MP3's ID3v2 tag.
void AddMp3Chapters(const QString& path, const std::vector<TWrittenChapter>& chapters);
