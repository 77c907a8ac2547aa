#pragma once
// MP3 recordings through GStreamer's encoder (lamemp3enc).
#include <QString>

// Encodes a WAV file into an MP3 file; false with a reason when it fails.
bool EncodeWavToMp3(const QString& wavPath, const QString& mp3Path, QString* error);
