// How long until a listener hears Pause, a mute, a seek and an equalizer
// slider's move: the media engine plays to the private sound server's null
// sink on the output the player picks itself, and the monitor is recorded.
// The file is a steady tone for its first ten seconds and silence after; each
// action is taken while the tone sounds, and the figure is the time from the
// call to the first 20 ms of silence in the recording. Last, in the file's
// last seconds, when the engine has taken its follower (the same file) and
// the output holds the follower's first sound, a seek back into the tone: the
// time to its first 20 ms of sound. Run by bench/control_latency.sh inside
// bench/pulse-env.sh.
//
//   control_latency FILE
#include "playback/MediaPlayer.h"
#include "playback/SoundEffects.h"

#include "MonitorRecording.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kQuiet = TMonitorRecording::kQuiet;
constexpr long kSilence = TMonitorRecording::kRate / 50; // 20 ms

// The first sample at or after `from` that starts 20 ms of silence; -1 if
// none.
long SilenceFrom(const std::vector<int16_t>& s, long from) {
    long run = 0;
    for (long i = std::max(from, 0L); i < long(s.size()); ++i) {
        run = std::abs(int(s[i])) < kQuiet ? run + 1 : 0;
        if (run == kSilence)
            return i - kSilence + 1;
    }
    return -1;
}

// The first loud sample at or after `from` that starts 20 ms of sound (a
// tone passes zero: each 5 ms of it has a loud sample); -1 if none.
long SoundFrom(const std::vector<int16_t>& s, long from) {
    constexpr long kPiece = kSilence / 4;
    for (long i = std::max(from, 0L); i + kSilence <= long(s.size()); ++i) {
        if (std::abs(int(s[i])) < kQuiet)
            continue;
        bool steady = true;
        for (long piece = i; piece < i + kSilence && steady; piece += kPiece) {
            steady = false;
            for (long k = piece; k < piece + kPiece && !steady; ++k)
                steady = std::abs(int(s[k])) >= kQuiet;
        }
        if (steady)
            return i;
    }
    return -1;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    gst_init(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    TMonitorRecording recording;
    if (!recording.Start())
        return 1;
    TMediaPlayer player;
    struct TAction {
        std::string Name;
        GstClockTime At = 0;
        bool ToSound = false; // heard as the sound's return, not its end
    };
    std::vector<TAction> actions;
    // Each action at a moment of the steady tone; the next one undoes it.
    // The equalizer on and flat; a slider's move takes the tone down by
    // about 48 dB (the preamp and the bands around it at their lowest), and
    // back; then the equalizer off before the other actions.
    TSoundEffects flat;
    flat.EqualizerOn = true;
    TSoundEffects down = flat;
    down.PreampDb = down.BandsDb[3] = down.BandsDb[4] = kEqualizerMinDb;
    const std::vector<std::pair<int, std::function<void()>>> steps = {
        {300, [&] { player.SetSoundEffects(flat); }},
        {1000,
         [&] {
             actions.push_back({"equalizer", recording.Now()}), player.SetSoundEffects(down);
         }},
        {1300, [&] { player.SetSoundEffects(flat); }},
        {2500, [&] { player.SetSoundEffects(TSoundEffects()); }},
        {3500,
         [&] {
             actions.push_back({"mute", recording.Now()}), player.SetVolume(-10000);
         }},
        {4500, [&] { player.SetVolume(0); }},
        {5500,
         [&] {
             actions.push_back({"pause", recording.Now()}), player.Pause();
         }},
        {6500, [&] { player.Play(); }},
        {8000,
         [&] {
             actions.push_back({"seek", recording.Now()}), player.SetCurrentPosition(12);
         }},
        // 1.5 s before the end: the follower is taken and at the output.
        {14500,
         [&] {
             actions.push_back({"late_seek", recording.Now(), true}), player.SetCurrentPosition(2);
         }},
        {16000, [&] { app.quit(); }}};
    bool started = false;
    player.OnReadyStateChange = [&](int32_t state) {
        if (state != TMediaPlayer::rsComplete || started)
            return;
        started = true;
        player.Play();
        for (const auto& [ms, step] : steps)
            QTimer::singleShot(ms, &app, step);
    };
    player.OnError = [&] {
        std::fprintf(stderr, "cannot play %s\n", argv[1]);
        app.exit(1);
    };
    player.SetFileName(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[1]));
    const int result = app.exec();
    player.Stop();
    recording.Stop();
    if (result != 0)
        return result;
    std::printf("output: %s\n", player.AudioOutputDescription().toUtf8().constData());
    for (const TAction& action : actions) {
        const long at = recording.IndexAt(action.At);
        const long quiet = action.ToSound ? SoundFrom(recording.Samples(), at)
                                          : SilenceFrom(recording.Samples(), at);
        if (quiet < 0)
            std::printf("control_latency_%s_ms NaN\n", action.Name.c_str());
        else
            std::printf("control_latency_%s_ms %.1f\n", action.Name.c_str(),
                        recording.MsBetween(at, quiet));
    }
    return 0;
}
