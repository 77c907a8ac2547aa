/*
 * Builds the tests' media by handing textual pipeline descriptions to RunGstPipeline, one per
 * output file, and offers the waits that tests use while a player works. Lengths in seconds become
 * buffer or frame counts, so each source ends by itself and the file is finished. The MP3 with the
 * big tag is the exception to the single pipeline: its audio and picture are made apart, read back
 * and joined behind a tag assembled byte by byte. The waits share one polling loop that differs
 * only in whether Qt events are delivered between checks.
 */
#include "tests/playback/MediaFixtures.h"

#include "tests/common/GstPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <random>
#include <stdexcept>
#include <string>

namespace {
// 100 buffers of 441 samples make one second at 44.1 kHz.
QString Tone(double seconds) {
    // Half a second gives 50 buffers of 441 samples, 22050 in all. The text stops after
    // audioconvert, so a caller goes on with " ! " and an encoder.
    return QStringLiteral("audiotestsrc wave=sine freq=440 samplesperbuffer=441 num-buffers=%1 ! "
                          "audio/x-raw,rate=44100,channels=1 ! audioconvert")
        .arg(qRound(seconds * 100));
}

// Most significant byte first, whatever the machine's own order: 300 becomes 00 00 01 2C.
QByteArray BigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// Seven bits a byte with the top bit clear, so that a tag's length never looks like an MPEG sync:
// 300 is 2 * 128 + 44 and becomes 00 00 02 2C. Only values below 2^28 fit.
QByteArray SyncSafe32(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (21 - 7 * i)) & 0x7F);
    return bytes;
}

// The size counts the body without the ten header bytes, and is plain big-endian as ID3v2.3 wants;
// only the tag's own length is sync-safe. The two zero bytes are the frame's flags.
QByteArray Id3Frame(const char* id, const QByteArray& body) {
    return QByteArray(id, 4) + BigEndian32(quint32(body.size())) + QByteArray(2, '\0') + body;
}
} // namespace

void MakeMp3(const QString& path, double seconds) {
    RunGstPipeline(Tone(seconds) +
                   QStringLiteral(" ! lamemp3enc target=bitrate bitrate=64 cbr=true ! "
                                  "id3v2mux ! filesink location=\"%1\"")
                       .arg(path));
}

// Here a buffer is a tenth of a second, hence the factor 10. At 40,000 bytes a second, 60 s make
// about 2.4 MB. No tag is written, so copies of the file can be joined end to end.
void MakeBigMp3(const QString& path, double seconds) {
    RunGstPipeline(QStringLiteral("audiotestsrc wave=sine freq=440 samplesperbuffer=4410 "
                                  "num-buffers=%1 ! audio/x-raw,rate=44100,channels=2 ! "
                                  "audioconvert ! lamemp3enc target=bitrate bitrate=320 cbr=true ! "
                                  "filesink location=\"%2\"")
                       .arg(qRound(seconds * 10))
                       .arg(path));
}

// The path is filled in last, so a percent sign in it is not taken for a placeholder by a later
// arg().
void MakeToneMp3(const QString& path, double seconds, int hz) {
    RunGstPipeline(QStringLiteral("audiotestsrc wave=sine freq=%1 volume=0.5 samplesperbuffer=441 "
                                  "num-buffers=%2 ! audio/x-raw,rate=44100,channels=2 ! "
                                  "audioconvert ! lamemp3enc target=bitrate bitrate=128 cbr=true ! "
                                  "id3v2mux ! filesink location=\"%3\"")
                       .arg(hz)
                       .arg(qRound(seconds * 100))
                       .arg(path));
}

void MakeWav(const QString& path, double seconds) {
    RunGstPipeline(Tone(seconds) +
                   QStringLiteral(" ! wavenc ! filesink location=\"%1\"").arg(path));
}

void MakeVideo(const QString& path, int width, int height, double seconds) {
    RunGstPipeline(QStringLiteral("videotestsrc num-buffers=%1 ! "
                                  "video/x-raw,width=%2,height=%3,framerate=10/1 ! jpegenc ! "
                                  "avimux ! filesink location=\"%4\"")
                       .arg(qRound(seconds * 10))
                       .arg(width)
                       .arg(height)
                       .arg(path));
}

// The audio is encoded without id3v2mux: the tag put in front must be the only one.
qsizetype MakeMp3WithBigTag(const QString& path, double seconds) {
    const QString audioPath = path + QStringLiteral(".audio");
    const QString picturePath = path + QStringLiteral(".jpg");
    RunGstPipeline(Tone(seconds) +
                   QStringLiteral(" ! lamemp3enc target=bitrate bitrate=64 cbr=true ! "
                                  "filesink location=\"%1\"")
                       .arg(audioPath));
    RunGstPipeline(QStringLiteral("videotestsrc num-buffers=1 ! video/x-raw,width=640,height=480 ! "
                                  "jpegenc quality=95 ! filesink location=\"%1\"")
                       .arg(picturePath));
    const QByteArray picture = ReadBytes(picturePath);
    // Text encoding, MIME type with its closing zero (10 + 1 bytes), picture type 3 for the front
    // cover, an empty description's closing zero, then the JPEG.
    const QByteArray apic = QByteArray(1, '\0') + QByteArray("image/jpeg", 11) +
                            QByteArray(1, '\x03') + QByteArray(1, '\0') + picture;
    const QByteArray priv = QByteArray("player-test", 12) + RandomBytes(512 * 1024, 7);
    const QByteArray frames = Id3Frame("APIC", apic) + Id3Frame("PRIV", priv);
    // The explicit length 6 keeps the zero bytes of version and flags. The size field leaves out
    // this ten-byte header, while the returned length includes it, so the audio starts exactly at
    // that offset.
    const QByteArray tag =
        QByteArray("ID3\x03\x00\x00", 6) + SyncSafe32(quint32(frames.size())) + frames;
    WriteHostFile(path, tag + ReadBytes(audioPath));
    QFile::remove(audioPath);
    QFile::remove(picturePath);
    return tag.size();
}

// An empty file gives an empty array; only a file that cannot be opened throws.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

QByteArray RandomBytes(qsizetype size, unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(generator() & 0xFF);
    return bytes;
}

namespace {

// The condition is tested before the clock, so one that already holds succeeds without running an
// event, and one that came true during the last nap still counts.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs, bool runEvents) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        if (runEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return WaitFor(condition, timeoutMs, true);
}

bool WaitOffTheEventLoop(const std::function<bool()>& condition, int timeoutMs) {
    return WaitFor(condition, timeoutMs, false);
}

// Never ends early, and handlers run inside it. Spin(0) returns without delivering anything.
void Spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}
