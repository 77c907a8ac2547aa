#pragma once
// Small media files made by the tests themselves with GStreamer's encoders.
#include "tests/common/FixtureFiles.h"

#include <QByteArray>
#include <QString>
#include <functional>

// A mono sine tone of the given length, MP3 encoded, with an ID3 tag.
void MakeMp3(const QString& path, double seconds);
// The tone in stereo at 320 kbit/s: big enough that the player goes on reading
// the file while it plays instead of holding all of it at once.
void MakeBigMp3(const QString& path, double seconds);
// A stereo tone of the given pitch at 128 kbit/s, as many discs hold.
void MakeToneMp3(const QString& path, double seconds, int hz);
// The same tone as 16-bit PCM in a WAV file.
void MakeWav(const QString& path, double seconds);
// A picture-only AVI (motion JPEG) of the given size.
void MakeVideo(const QString& path, int width, int height, double seconds);
// An MP3 whose ID3 tag carries a JPEG picture and half a megabyte of private
// data in front of the audio. Returns the tag's length in bytes.
qsizetype MakeMp3WithBigTag(const QString& path, double seconds);
QByteArray ReadBytes(const QString& path);
// Reproducible noise.
QByteArray RandomBytes(qsizetype size, unsigned seed);

// Runs the event loop until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);
// The same without running the event loop: the engine's threads go on, but
// none of their news reaches the UI thread meanwhile, as when it is busy.
bool WaitOffTheEventLoop(const std::function<bool()>& condition, int timeoutMs);
// Runs the event loop for the given time.
void Spin(int ms);
