#pragma once
// Audio files of every format the player plays, made by the tests with
// GStreamer's encoders: a steady sine tone of a given length and pitch.
#include <QString>

enum class TAudioFormat { Mp3, Flac, Vorbis, Opus, Aac, Wav };

struct TAudioFormatInfo {
    TAudioFormat Format;
    const char* Name;   // for test names: "flac"
    const char* Ending; // the file name's: ".flac"
};
inline constexpr TAudioFormatInfo kAudioFormats[] = {
    {TAudioFormat::Mp3, "mp3", ".mp3"},       {TAudioFormat::Flac, "flac", ".flac"},
    {TAudioFormat::Vorbis, "vorbis", ".ogg"}, {TAudioFormat::Opus, "opus", ".opus"},
    {TAudioFormat::Aac, "aac", ".m4a"},       {TAudioFormat::Wav, "wav", ".wav"}};

// Whether GStreamer here has the encoder (and muxer) the format needs; an AAC
// encoder is not everywhere.
bool CanEncode(TAudioFormat format);
// Encodes `seconds` of a tone at 44.1 kHz (Opus: resampled to its 48 kHz) in
// the format into `path`. Throws when the pipeline fails.
void MakeTone(const QString& path, TAudioFormat format, double seconds, int hz = 440,
              int channels = 1);
