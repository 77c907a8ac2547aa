// The silence a listener hears when the track changes, measured on the sound
// server's monitor while the whole player runs: a catalog double-click on the
// first track, its natural end into the second, Next into the third and Prev
// back to the second. bench/track_gap.sh makes the collection (one tone per
// track, each of its own pitch) and runs this inside a private PulseAudio
// daemon; the recording tells the tracks apart by their pitch.
//
//   track_gap FIRST FILE1 FILE2 FILE3   (the catalog's tracks FIRST..FIRST+2)
//   track_gap run FIRST FILE...          (a run of tracks from FIRST on, each
//                                         of its own pitch, left to play on
//                                         into each other at their ends)
//   track_gap engine NAME FILE1 FILE2 FILE3 (the media engine alone on three
//                                         files of any format: FILE1 into its
//                                         follower FILE2 at its end, then
//                                         FILE3 and FILE2 again started while
//                                         one plays, as Next and Prev start
//                                         them; figures named track_gap_NAME_*)
#include "app/PlayerApplication.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogWindow.h"
#include "core/MainWindow.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "playback/MediaPlayer.h"

#include "MonitorRecording.h"

#include <QTimer>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kRate = TMonitorRecording::kRate;
constexpr int kWindow = kRate / 100; // 10 ms
constexpr int kQuiet = TMonitorRecording::kQuiet;
constexpr int kShortestSilence = 22; // 0.5 ms: shorter runs are a tone's zero crossings

// Which tone a 10 ms window holds: the index of the nearest pitch, -1 for
// silence or a mixture.
int ToneOf(const std::vector<int16_t>& s, long start, const std::vector<double>& pitches) {
    int crossings = 0, loudest = 0;
    for (long i = start; i < start + kWindow; ++i) {
        loudest = std::max(loudest, std::abs(int(s[i])));
        if (i > start && (s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    }
    if (loudest < kQuiet * 4)
        return -1;
    const double hz = crossings * 50.0; // two crossings a period, 100 windows a second
    for (size_t k = 0; k < pitches.size(); ++k)
        if (std::fabs(hz - pitches[k]) < pitches[k] * 0.15)
            return int(k);
    return -1;
}

bool QuietBefore(const std::vector<int16_t>& s, long i) {
    if (i < kShortestSilence)
        return false;
    for (long k = i - kShortestSilence; k < i; ++k)
        if (std::abs(int(s[k])) >= kQuiet)
            return false;
    return true;
}

// One track's file as the decoder gives it: its pitch, its length and the
// silence the encoder put at its start and end.
struct TTone {
    double Hz = 0, Seconds = 0, LeadMs = 0, TrailMs = 0;
};

void KeepSamples(GstElement*, GstBuffer* buffer, GstPad*, gpointer data) {
    auto* samples = static_cast<std::vector<int16_t>*>(data);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    const auto* values = reinterpret_cast<const int16_t*>(map.data);
    samples->insert(samples->end(), values, values + map.size / 2);
    gst_buffer_unmap(buffer, &map);
}

bool DecodeTone(const char* path, TTone* tone) {
    gchar* uri = gst_filename_to_uri(path, nullptr);
    const std::string description = std::string("uridecodebin uri=") + (uri ? uri : "") +
                                    " ! audioconvert ! audioresample ! "
                                    "audio/x-raw,format=S16LE,rate=44100,channels=1 ! "
                                    "fakesink name=out sync=false signal-handoffs=true";
    g_free(uri);
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    if (!pipeline)
        return false;
    std::vector<int16_t> s;
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_signal_connect(sink, "handoff", G_CALLBACK(&KeepSamples), &s);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end)
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    if (!ok || s.size() < size_t(kRate / 5))
        return false;
    long lead = 0, trail = 0;
    while (lead < long(s.size()) && std::abs(int(s[lead])) < kQuiet)
        ++lead;
    while (trail < long(s.size()) && std::abs(int(s[s.size() - 1 - trail])) < kQuiet)
        ++trail;
    // The pitch from the middle of the file: half a second, or what a short
    // file has of it.
    int crossings = 0;
    const long span = std::min(long(kRate / 2), long(s.size()) / 2);
    const long from = (long(s.size()) - span) / 2;
    for (long i = from + 1; i < from + span; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    tone->Hz = crossings * double(kRate) / (2.0 * double(span)); // two crossings a period
    tone->Seconds = double(s.size()) / kRate;
    tone->LeadMs = lead * 1000.0 / kRate;
    tone->TrailMs = trail * 1000.0 / kRate;
    return true;
}

struct TChange {
    const char* Name;
    int From = -1, To = -1; // tones
    GstClockTime Action = GST_CLOCK_TIME_NONE;
    double SilenceMs = -1, ActionToSoundMs = -1;
};

// Finds the first window of the new tone from the given sample on. A natural
// end measures the silence back to the last window of the old tone; an action
// the silence from the action on and the time until the new tone's sound
// begins.
void Measure(const TMonitorRecording& rec, long from, const std::vector<double>& pitches,
             TChange& change) {
    const std::vector<int16_t>& s = rec.Samples();
    from = std::max(0L, from);
    long first = -1;
    // Three overlapping windows in a row: the fading edge of a tone can pass
    // for another pitch in one.
    auto steady = [&](long w, int tone) {
        return w + 2 * kWindow <= long(s.size()) && ToneOf(s, w, pitches) == tone &&
               ToneOf(s, w + kWindow / 2, pitches) == tone &&
               ToneOf(s, w + kWindow, pitches) == tone;
    };
    for (long w = from; w + 2 * kWindow <= long(s.size()); w += kWindow / 4)
        if (steady(w, change.To)) {
            first = w;
            break;
        }
    if (first < 0)
        return;
    long begin = from;
    if (change.Action == GST_CLOCK_TIME_NONE) {
        begin = first;
        while (begin > from && !steady(begin, change.From))
            begin -= kWindow / 4;
        begin += 2 * kWindow;
    }
    // The new sound begins after the last silence before its first window
    // (a few milliseconds of it may lie in that window).
    long soundStart = first;
    while (soundStart > begin && first - soundStart < kWindow && !QuietBefore(s, soundStart))
        --soundStart;
    long silent = 0, run = 0;
    for (long i = begin; i < soundStart; ++i) {
        if (std::abs(int(s[i])) < kQuiet) {
            ++run;
            continue;
        }
        if (run >= kShortestSilence)
            silent += run;
        run = 0;
    }
    if (run >= kShortestSilence)
        silent += run;
    change.SilenceMs = rec.MsBetween(0, silent);
    if (change.Action != GST_CLOCK_TIME_NONE)
        change.ActionToSoundMs = rec.MsBetween(from, soundStart);
}

// Decodes the tracks' files, argv[from] to argv[to - 1], and keeps their
// pitches, by which the recording tells the tracks apart.
bool DecodeTones(char** argv, int from, int to, std::vector<TTone>& tones,
                 std::vector<double>& pitches) {
    for (int k = from; k < to; ++k) {
        TTone tone;
        if (!DecodeTone(argv[k], &tone)) {
            std::fprintf(stderr, "cannot decode %s\n", argv[k]);
            return false;
        }
        tones.push_back(tone);
        pitches.push_back(tone.Hz);
    }
    return true;
}

void PrintTones(const std::vector<TTone>& tones) {
    for (size_t k = 0; k < tones.size(); ++k)
        std::printf("track %zu: %.0f Hz, %.2f s, the file's own silence %.1f ms at the start, "
                    "%.1f ms at the end\n",
                    k + 1, tones[k].Hz, tones[k].Seconds, tones[k].LeadMs, tones[k].TrailMs);
}

// The whole player, heard on the monitor from its start until the event loop
// ends. The disc loads half a second after start and plays a random track;
// two seconds after start `loaded` sets off the run's actions, the last of
// which ends the loop, or the run ends there when the collection did not
// load. Returns 0, 1 when the collection did not load, 2 when the monitor
// could not be recorded.
int RunPlayer(int argc, char** argv, TMonitorRecording& recording,
              const std::function<void(TPlayerWindowSet&)>& loaded) {
    SetExecutablePath(argv[0]);
    TPlayerApplication app(argc, argv);
    if (!recording.Start())
        return 2;
    QApplication::setQuitOnLastWindowClosed(false);
    TPlayerWindowSet windows;
    windows.ShowAtStart();
    QTimer::singleShot(2000, &app, [&] {
        if (!Session().CatalogLoaded) {
            std::fprintf(stderr, "the collection did not load\n");
            QCoreApplication::exit(1);
            return;
        }
        loaded(windows);
    });
    const int status = QApplication::exec();
    recording.Stop();
    return status;
}
} // namespace

// A run of tracks from `first` on, each of its own pitch, started by a
// double-click and left to play on into each other: the silence at each join
// (back to the first track at the end of the last).
int MeasureRun(int argc, char** argv) {
    const int32_t first = std::atoi(argv[2]);
    std::vector<TTone> tones;
    std::vector<double> pitches;
    if (!DecodeTones(argv, 3, argc, tones, pitches))
        return 2;
    double runSeconds = 0;
    for (const TTone& tone : tones)
        runSeconds += tone.Seconds;

    TMonitorRecording recording;
    GstClockTime start = 0;
    // The run starts from its first track once the disc's random one has
    // settled, and plays through once and into the first track again.
    const int status = RunPlayer(argc, argv, recording, [&](TPlayerWindowSet& windows) {
        start = recording.Now();
        windows.CatForm()->StartTrack(first);
        QTimer::singleShot(int(runSeconds * 1000) + 1500, qApp, [] { QCoreApplication::exit(0); });
    });
    if (status != 0)
        return status;

    PrintTones(tones);
    // Each join is looked for from a little before the old track's end
    // counted from the first track's first sound.
    TChange firstSound{"start", -1, 0};
    firstSound.Action = start;
    Measure(recording, recording.IndexAt(start), pitches, firstSound);
    if (firstSound.ActionToSoundMs < 0) {
        std::printf("the first track was never heard\n");
        return 1;
    }
    const GstClockTime heard = start + GstClockTime(firstSound.ActionToSoundMs * GST_MSECOND);
    double worst = 0, sum = 0, own = 0;
    GstClockTime end = heard - GstClockTime(tones[0].LeadMs * GST_MSECOND);
    for (size_t k = 0; k < tones.size(); ++k) {
        const size_t to = (k + 1) % tones.size();
        end += GstClockTime(tones[k].Seconds * GST_SECOND);
        TChange join{"join", int(k), int(to)};
        const GstClockTime lookFrom =
            end - std::min(GstClockTime(150 * GST_MSECOND),
                           GstClockTime(tones[k].Seconds * GST_SECOND / 2));
        Measure(recording, recording.IndexAt(lookFrom), pitches, join);
        const double files = tones[k].TrailMs + tones[to].LeadMs;
        if (join.SilenceMs < 0) {
            std::printf("join %zu -> %zu  the new track was never heard\n", k + 1, to + 1);
            return 1;
        }
        std::printf("join %zu -> %zu  silence %6.1f ms (%.1f ms of it in the files)\n", k + 1,
                    to + 1, join.SilenceMs, files);
        worst = std::max(worst, join.SilenceMs);
        sum += join.SilenceMs;
        own += files;
    }
    std::printf("track_gap_run_mean_silence_ms %.1f\n", sum / double(tones.size()));
    std::printf("track_gap_run_worst_silence_ms %.1f\n", worst);
    std::printf("track_gap_run_files_own_silence_ms %.1f\n", own / double(tones.size()));
    return 0;
}

// The media engine alone, on files of any format: the silence at a natural
// end into the queued follower, and the time from a start asked for while a
// file plays (what Next and Prev do) to the new file's first sound.
int MeasureEngine(int argc, char** argv) {
    const std::string name = argv[2];
    std::vector<TTone> tones;
    std::vector<double> pitches;
    if (!DecodeTones(argv, 3, 6, tones, pitches))
        return 2;
    QCoreApplication app(argc, argv);
    TMonitorRecording recording;
    if (!recording.Start())
        return 2;
    TMediaPlayer player;
    const QString files[] = {QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                             QString::fromLocal8Bit(argv[5])};
    TChange start{"start", 2, 0};
    TChange end{"end", 0, 1};
    TChange next{"next", 1, 2};
    TChange prev{"prev", 2, 1};
    GstClockTime endExpected = 0;
    const int firstMs = int(tones[0].Seconds * 1000);
    start.Action = recording.Now();
    player.PlayFile(files[0], {files[1]});
    endExpected = start.Action + GstClockTime(firstMs) * GST_MSECOND;
    QTimer::singleShot(firstMs + 2500, &app, [&] {
        next.Action = recording.Now();
        player.PlayFile(files[2]);
        QTimer::singleShot(3000, &app, [&] {
            prev.Action = recording.Now();
            player.PlayFile(files[1]);
            QTimer::singleShot(2000, &app, [] { QCoreApplication::exit(0); });
        });
    });
    QCoreApplication::exec();
    recording.Stop();

    Measure(recording, recording.IndexAt(start.Action), pitches, start);
    const GstClockTime heard =
        start.Action + GstClockTime(std::max(0.0, start.ActionToSoundMs) * double(GST_MSECOND));
    Measure(recording, recording.IndexAt(std::max(endExpected, heard) - 300 * GST_MSECOND), pitches,
            end);
    Measure(recording, recording.IndexAt(next.Action), pitches, next);
    Measure(recording, recording.IndexAt(prev.Action), pitches, prev);
    PrintTones(tones);
    bool measured = true;
    for (const TChange* c : {&start, &end, &next, &prev}) {
        if (c->SilenceMs < 0) {
            std::printf("%-6s  the new file was never heard\n", c->Name);
            measured = false;
        } else if (c->ActionToSoundMs >= 0) {
            std::printf("%-6s  silence %6.1f ms, action to first sound %6.1f ms "
                        "(%.1f ms of it in the file)\n",
                        c->Name, c->SilenceMs, c->ActionToSoundMs, tones[size_t(c->To)].LeadMs);
        } else {
            std::printf("%-6s  silence %6.1f ms (%.1f ms of it in the files)\n", c->Name,
                        c->SilenceMs, tones[size_t(c->From)].TrailMs + tones[size_t(c->To)].LeadMs);
        }
    }
    std::printf("track_gap_%s_end_silence_ms %.1f\n", name.c_str(), end.SilenceMs);
    std::printf("track_gap_%s_next_ms %.1f\n", name.c_str(), next.ActionToSoundMs);
    std::printf("track_gap_%s_prev_ms %.1f\n", name.c_str(), prev.ActionToSoundMs);
    return measured ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 6 && std::string(argv[1]) == "engine") {
        gst_init(&argc, &argv);
        return MeasureEngine(argc, argv);
    }
    if (argc >= 5 && std::string(argv[1]) == "run") {
        gst_init(&argc, &argv);
        return MeasureRun(argc, argv);
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FIRST FILE1 FILE2 FILE3\n", argv[0]);
        return 2;
    }
    gst_init(&argc, &argv);
    // The three tones are the catalog's tracks FIRST, FIRST + 1 and FIRST + 2.
    const int32_t first = std::atoi(argv[1]);
    std::vector<TTone> tones;
    std::vector<double> pitches;
    if (!DecodeTones(argv, 2, 5, tones, pitches))
        return 2;
    const int firstTrackMs = int(tones[0].Seconds * 1000);

    TMonitorRecording recording;
    TChange pick{"double-click", 2, 0};
    TChange end{"end", 0, 1};
    TChange next{"next", 1, 2};
    TChange prev{"prev", 2, 1};
    TChange pausedNext{"paused next", 1, 2};
    // In a track's last second the player has taken its follower (the first
    // track, round the order) already.
    TChange lateNext{"late next", 2, 0};
    GstClockTime endExpected = 0;

    // The last track is started first so the double-click on the first one
    // is always a change. Each action waits for the last to settle, however
    // slow the change.
    const int status = RunPlayer(argc, argv, recording, [&](TPlayerWindowSet& windows) {
        windows.CatForm()->StartTrack(first + 2);
        QTimer::singleShot(2000, qApp, [&] {
            pick.Action = recording.Now();
            windows.CatForm()->StartTrack(first);
            endExpected = pick.Action + GstClockTime(firstTrackMs) * GST_MSECOND;
            QTimer::singleShot(firstTrackMs + 5000, qApp, [&] {
                next.Action = recording.Now();
                windows.MainForm()->NextBtnClick();
                QTimer::singleShot(4000, qApp, [&] {
                    prev.Action = recording.Now();
                    windows.MainForm()->PrevBtnClick();
                    // Paused, the player holds no file open; Next plays the
                    // next track from there.
                    QTimer::singleShot(3000, qApp, [&] {
                        windows.VidOutForm()->PauseIfPlaying();
                        QTimer::singleShot(1000, qApp, [&] {
                            pausedNext.Action = recording.Now();
                            windows.MainForm()->NextBtnClick();
                            QTimer::singleShot(7000, qApp, [&] {
                                lateNext.Action = recording.Now();
                                windows.MainForm()->NextBtnClick();
                                QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(0); });
                            });
                        });
                    });
                });
            });
        });
    });
    if (status != 0)
        return status;

    Measure(recording, recording.IndexAt(pick.Action), pitches, pick);
    Measure(recording, recording.IndexAt(endExpected - 300 * GST_MSECOND), pitches, end);
    Measure(recording, recording.IndexAt(next.Action), pitches, next);
    Measure(recording, recording.IndexAt(prev.Action), pitches, prev);
    Measure(recording, recording.IndexAt(pausedNext.Action), pitches, pausedNext);
    Measure(recording, recording.IndexAt(lateNext.Action), pitches, lateNext);
    // TRACK_GAP_RECORDING=file.raw keeps what was heard (S16LE, mono, 44.1 kHz).
    if (const char* keep = std::getenv("TRACK_GAP_RECORDING")) {
        if (FILE* out = std::fopen(keep, "wb")) {
            std::fwrite(recording.Samples().data(), 2, recording.Samples().size(), out);
            std::fclose(out);
        }
        for (const TChange* c : {&pick, &next, &prev, &pausedNext, &lateNext})
            std::printf("%s at sample %ld\n", c->Name, recording.IndexAt(c->Action));
    }

    PrintTones(tones);
    bool measured = true;
    for (const TChange* c : {&pick, &end, &next, &prev, &pausedNext, &lateNext}) {
        // What the files hold themselves: the old one's end (on a natural end)
        // and the new one's start.
        const TTone& to = tones[size_t(c->To)];
        const double own =
            to.LeadMs + (c->Action == GST_CLOCK_TIME_NONE ? tones[size_t(c->From)].TrailMs : 0);
        if (c->SilenceMs < 0) {
            std::printf("%-12s  the new track was never heard\n", c->Name);
            measured = false;
        } else if (c->ActionToSoundMs >= 0) {
            std::printf("%-12s  silence %6.1f ms, action to first sound %6.1f ms "
                        "(%.1f ms of it in the file, %.1f ms the player's own)\n",
                        c->Name, c->SilenceMs, c->ActionToSoundMs, own, c->ActionToSoundMs - own);
        } else {
            std::printf("%-12s  silence %6.1f ms (%.1f ms of it in the files)\n", c->Name,
                        c->SilenceMs, own);
        }
    }
    // The figures for the benchmark table, one "name value" a line.
    std::printf("track_gap_click_ms %.1f\n", pick.ActionToSoundMs);
    std::printf("track_gap_prev_ms %.1f\n", prev.ActionToSoundMs);
    std::printf("track_gap_next_ms %.1f\n", next.ActionToSoundMs);
    std::printf("track_gap_end_silence_ms %.1f\n", end.SilenceMs);
    std::printf("track_gap_paused_next_ms %.1f\n", pausedNext.ActionToSoundMs);
    std::printf("track_gap_late_next_ms %.1f\n", lateNext.ActionToSoundMs);
    // The same without the silence the new file itself begins with (its
    // encoder's delay, which any player without gapless information in the
    // file plays): what the player's own switch costs. The rows above, as
    // heard, stay the figures of the goal.
    auto net = [&](const TChange& c) {
        return c.ActionToSoundMs < 0 ? -1.0 : c.ActionToSoundMs - tones[size_t(c.To)].LeadMs;
    };
    std::printf("track_gap_click_net_ms %.1f\n", net(pick));
    std::printf("track_gap_prev_net_ms %.1f\n", net(prev));
    std::printf("track_gap_next_net_ms %.1f\n", net(next));
    std::printf("track_gap_paused_next_net_ms %.1f\n", net(pausedNext));
    std::printf("track_gap_late_next_net_ms %.1f\n", net(lateNext));
    return measured ? 0 : 1;
}
