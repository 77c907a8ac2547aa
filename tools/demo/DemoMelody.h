#pragma once
// Short, pleasant pieces for the demo collection: a soft pad of chords, a
// bass line and a bell-like tune over them, rendered to 16-bit mono PCM.
#include <cstdint>
#include <string>
#include <vector>

struct TDemoPiece {
    int KeyMidi = 60;             // tonic of the major key
    double Tempo = 90;            // beats per minute
    std::vector<int> Progression; // scale degrees (0-based) of one chord per bar
    int Bars = 8;                 // 4 beats a bar
    uint32_t Seed = 1;            // picks the tune
};

inline constexpr int kDemoSampleRate = 44100;

std::vector<int16_t> RenderPiece(const TDemoPiece& piece);
// A RIFF/WAVE file of mono 16-bit samples.
std::string WavFileBytes(const std::vector<int16_t>& samples, int sampleRate);
