#pragma once
// Runs a GStreamer pipeline description to its end, for fixtures the tests
// encode themselves (tones, pictures, short videos).
#include <QString>

// Throws std::runtime_error when the pipeline cannot be built, fails or does
// not finish within a minute.
void RunGstPipeline(const QString& description);
