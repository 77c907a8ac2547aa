#pragma once
// The endings of the files the player plays as recordings of their own: MP3,
// FLAC, Ogg Vorbis and Opus, AAC in MP4 (.m4a, .m4b audio books), Matroska
// audio, WAV and the rest of what GStreamer's decoders on the desktop play.
// None of them holds pictures to show, so one may follow another on the open
// audio output.
#include <QString>

inline constexpr const char* kRecordingEndings[] = {"mp3", "flac", "ogg", "oga", "opus", "m4a",
                                                    "m4b", "aac",  "mka", "wav", "wv",   "ape"};

// Whether the name ends in one of them, case ignored.
bool IsRecordingName(const QString& name);
