// The chapter lists files carry (MP4, Matroska, Ogg, MP3's ID3v2 CHAP): any
// file reads without harm, and what it gives is tidied and plays from it; the
// folder scan's glance at an MP3's tag reads any bytes without harm too.
#include "base/Chapters.h"
#include "base/FolderChapters.h"
#include "fuzz/ChapterChecks.h"
#include "fuzz/FuzzSupport.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    // The library knows a file by its content; the ending only tells the
    // reader it is no sheet.
    const QString path = FuzzFolders().Disc + QStringLiteral("/fuzz.m4b");
    WriteFuzzFile(path, bytes);
    QStringList leftOut;
    const std::vector<TChapter> chapters = ReadChapters(path, &leftOut);
    CheckTidyChapters(chapters, 0);
    for (const TChapter& c : chapters)
        FUZZ_CHECK(c.HostPath == path);
    const QString mp3 = FuzzFolders().Disc + QStringLiteral("/fuzz.mp3");
    WriteFuzzFile(mp3, bytes);
    (void)MayListChapters(mp3, kSmallestChapteredMp3);
    return 0;
}
