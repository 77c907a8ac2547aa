// CUE sheets beside their recordings: any sheet reads without harm, and the
// chapters it gives play from the files beside it, tidied.
#include "base/Chapters.h"
#include "fuzz/ChapterChecks.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QStringList>

namespace {

// Half a second of 8 kHz mono silence as a WAV file.
std::string HalfSecondWav() {
    const uint32_t samples = 4000, bytes = samples * 2;
    std::string wav = "RIFF";
    auto put32 = [&wav](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&wav](uint16_t v) {
        wav += char(v & 0xFF);
        wav += char(v >> 8);
    };
    put32(36 + bytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);     // PCM
    put16(1);     // mono
    put32(8000);  // samples a second
    put32(16000); // bytes a second
    put16(2);     // bytes a sample
    put16(16);    // bits a sample
    wav += "data";
    put32(bytes);
    wav += std::string(bytes, '\0');
    return wav;
}

const QString& Folder() {
    static const QString folder = [] {
        QString f = FuzzFolders().Disc + QStringLiteral("/sheets");
        const std::string wav = HalfSecondWav();
        WriteFuzzFile(f + QStringLiteral("/a.wav"), wav);
        WriteFuzzFile(f + QStringLiteral("/b.flac"), wav); // packed since: named otherwise
        WriteFuzzFile(f + QStringLiteral("/notes.txt"), "words, not sound\n");
        return f;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    const QString sheet = Folder() + QStringLiteral("/fuzz.cue");
    WriteFuzzFile(sheet, bytes);
    QStringList leftOut;
    const std::vector<TChapter> chapters = ReadChapters(sheet, &leftOut);
    CheckTidyChapters(chapters, 0.5);
    for (const TChapter& c : chapters)
        FUZZ_CHECK(c.HostPath == Folder() + QStringLiteral("/a.wav") ||
                   c.HostPath == Folder() + QStringLiteral("/b.flac"));
    for (const QString& line : leftOut)
        FUZZ_CHECK(line.startsWith(QStringLiteral("fuzz.cue: ")));
    return 0;
}
