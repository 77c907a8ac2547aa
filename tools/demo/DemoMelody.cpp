#include "tools/demo/DemoMelody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

double MidiFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int ScaleNote(int keyMidi, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    return keyMidi + 12 * octave + kMajorScale[step];
}

// A note added into the buffer: partials with an attack and an exponential decay.
void AddNote(std::vector<double>& out, double start, double length, double freq, double gain,
             double attack, double decay, std::initializer_list<double> partials) {
    const int first = static_cast<int>(start * kDemoSampleRate);
    const int count = static_cast<int>((length + 0.6) * kDemoSampleRate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kDemoSampleRate;
        double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        if (t > length) // release after the note's length
            env *= std::exp(-(t - length) / 0.12);
        double v = 0;
        int n = 1;
        for (double p : partials) {
            v += p * std::sin(2 * std::numbers::pi * freq * n * t);
            ++n;
        }
        out[first + i] += gain * env * v;
    }
}

// Deterministic small generator so that every demo is the same.
struct TTuneRandom {
    uint32_t State;
    int Next(int range) {
        State = State * 1664525u + 1013904223u;
        return static_cast<int>((State >> 16) % static_cast<uint32_t>(range));
    }
};
} // namespace

std::vector<int16_t> RenderPiece(const TDemoPiece& piece) {
    const double beat = 60.0 / piece.Tempo;
    const double total = piece.Bars * 4 * beat + 1.5;
    std::vector<double> mix(static_cast<size_t>(total * kDemoSampleRate), 0.0);
    TTuneRandom random{piece.Seed};
    int degree = 7 + 2; // the tune starts on the third, an octave up
    for (int bar = 0; bar < piece.Bars; ++bar) {
        const int root = piece.Progression[bar % piece.Progression.size()];
        const double barStart = bar * 4 * beat;
        // Pad: the triad, held for the bar.
        for (int k = 0; k < 3; ++k)
            AddNote(mix, barStart, 4 * beat, MidiFrequency(ScaleNote(piece.KeyMidi, root + 2 * k)),
                    0.07, 0.4, 3.0, {1.0, 0.25, 0.08});
        // Bass: root on beats one and three.
        for (int b = 0; b < 4; b += 2)
            AddNote(mix, barStart + b * beat, 1.8 * beat,
                    MidiFrequency(ScaleNote(piece.KeyMidi - 24, root)), 0.16, 0.01, 0.5,
                    {1.0, 0.4, 0.1});
        // Tune: steps through chord and passing tones, mostly eighths and quarters.
        double t = 0;
        while (t < 4 - 1e-9) {
            const double len = (random.Next(3) == 0) ? 1.0 : 0.5;
            const bool strongBeat = t == 0 || t == 2;
            if (strongBeat) { // land on a chord tone on beats one and three
                const int chordTone = root + 2 * random.Next(3) + 7;
                degree = chordTone;
            } else {
                degree += random.Next(5) - 2;
                degree = std::clamp(degree, 5, 14);
                // Passing tones from the pentatonic scale: no fourth, no seventh.
                const int step = ((degree % 7) + 7) % 7;
                if (step == 3 || step == 6)
                    --degree;
            }
            if (random.Next(7) != 0)
                AddNote(mix, barStart + t * beat, len * beat,
                        MidiFrequency(ScaleNote(piece.KeyMidi, degree)), 0.16, 0.008, 0.45,
                        {1.0, 0.35, 0.15, 0.05});
            t += len;
        }
    }
    // Final chord, then normalise with a gentle fade in and out.
    const double end = piece.Bars * 4 * beat;
    for (int k = 0; k < 3; ++k)
        AddNote(mix, end - 2 * beat, 2 * beat, MidiFrequency(ScaleNote(piece.KeyMidi, 2 * k)), 0.08,
                0.05, 1.0, {1.0, 0.3});
    double peak = 1e-9;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    std::vector<int16_t> samples(mix.size());
    const double fade = 0.05 * kDemoSampleRate;
    for (size_t i = 0; i < mix.size(); ++i) {
        double g = 0.8 / peak;
        g *= std::min(1.0, static_cast<double>(i) / fade);
        g *= std::min(1.0, static_cast<double>(mix.size() - i) / (10 * fade));
        samples[i] = static_cast<int16_t>(std::lround(mix[i] * g * 32767));
    }
    return samples;
}

std::string WavFileBytes(const std::vector<int16_t>& samples, int sampleRate) {
    std::string out;
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(static_cast<uint32_t>(sampleRate));
    put32(static_cast<uint32_t>(sampleRate * 2));
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (int16_t s : samples)
        put16(static_cast<uint16_t>(s));
    return out;
}
