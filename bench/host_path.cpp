// A path text turned into a host path in a folder of 65536 files, as a track
// start on the largest disc does for its notes: a name that is there with
// another case, and one that is not there at all (the notes a folder lacks).
#include "platform/HostPath.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 65536;

// The folder made once for all the runs, its last change long ago (as on a
// disc), with its files 00000.mp3 ... 65535.mp3.
const QTemporaryDir& BigFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        const QByteArray book = QFile::encodeName(dir.path() + QStringLiteral("/MP3/Book"));
        ::mkdir(QFile::encodeName(dir.path() + QStringLiteral("/MP3")).constData(), 0755);
        ::mkdir(book.constData(), 0755);
        char name[32];
        for (int i = 0; i < kFiles; ++i) {
            std::snprintf(name, sizeof name, "/%05d.mp3", i);
            const int fd = ::open((book + name).constData(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        const timespec old[2] = {{1700000000, 0}, {1700000000, 0}};
        ::utimensat(AT_FDCWD, book.constData(), old, 0);
        qputenv("MP3PLAYER_DRIVES", "d=" + QFile::encodeName(dir.path()));
        return true;
    }();
    (void)made;
    return dir;
}

void BM_HostPathInBigFolder(benchmark::State& state, const char* text) {
    BigFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(ToHostPath(text));
}
BENCHMARK_CAPTURE(BM_HostPathInBigFolder, OtherCase, "d:\\MP3\\Book\\01234.MP3")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HostPathInBigFolder, Missing, "d:\\MP3\\Book\\Comment.htm")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
