// Plays one file with the player's media engine to its end, polling position
// and play state every 500 ms as the main window's position tick does. The
// CPU time of this program is compared with gst-play-1.0 by
// bench/playback_cpu.sh. With "effects" after the seconds, every sound effect
// is on (the equalizer with a band raised, album ReplayGain, the automatic
// level, the voice boost and the silence skip).
#include "playback/MediaPlayer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SECONDS [effects]]\n", argv[0]);
        return 2;
    }
    const int limitMs = argc > 2 ? QString::fromUtf8(argv[2]).toInt() * 1000 + 5000 : 600000;
    TMediaPlayer player;
    if (argc > 3 && QByteArray(argv[3]) == "effects") {
        TSoundEffects all;
        all.EqualizerOn = true;
        all.BandsDb[3] = 6;
        all.ReplayGain = TReplayGain::Album;
        all.AutoLevel = all.VoiceBoost = all.SkipSilence = true;
        player.SetSoundEffects(all);
    }
    player.OnReadyStateChange = [&](int32_t state) {
        if (state == TMediaPlayer::rsComplete)
            player.Play();
    };
    player.OnEndOfStream = [&](int32_t) { app.quit(); };
    player.OnError = [&] {
        std::fprintf(stderr, "cannot play %s\n", argv[1]);
        app.exit(1);
    };
    QTimer tick;
    double position = 0;
    int state = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        position = player.CurrentPosition();
        state = player.PlayState();
    });
    tick.start(500);
    QTimer::singleShot(limitMs, &app, [&] {
        std::fprintf(stderr, "no end of stream after %d ms\n", limitMs);
        app.exit(1);
    });
    player.SetFileName(QString::fromLocal8Bit(argv[1]));
    const int result = app.exec();
    std::printf("played to %.1f s (last state %d)\n", position, state);
    return result;
}
