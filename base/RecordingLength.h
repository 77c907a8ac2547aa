#pragma once
// The length of a recording other than MP3, read by TagLib from what the
// format itself states: FLAC's sample count, the last Ogg page's granule
// position (Vorbis, Opus less its pre-skip), the MP4 track's duration, a WAV
// file's data size over its byte rate. These are exact without decoding the
// file, and TagLib reads only the headers and the file's last pages, so a
// long audio book costs a few reads. (An MP3's length needs its frames
// counted: playback/ExactLength.h.)
#include <QString>
#include <optional>

// Seconds the recording plays; none for a file TagLib cannot read or that
// states no length.
std::optional<double> TaggedRecordingSeconds(const QString& hostPath);
