#pragma once
// The exact length of an MP3 file, from a scan of every frame with libmpg123.
// A variable-rate file without a frame-count header has no other exact
// length; the scan reads the whole file, so it is made off the UI thread.
#include <QString>
#include <atomic>
#include <optional>

// Seconds of sound the file decodes to, the encoder's padding included as the
// player plays it; none for a file that holds no MPEG audio frames. A scan
// whose `cancelled` becomes true stops at its next read and closes the file.
std::optional<double> ScanMp3Seconds(const QString& hostPath,
                                     const std::atomic<bool>* cancelled = nullptr);

// Whether a file is one the scan is made for (by its name).
bool IsMp3Name(const QString& hostPath);
