// The sound effects on real MP3s into a sink that keeps every buffer it
// plays: the chain holds only what is switched on; an equalizer band changes
// a tone at its frequency and leaves one far from it; ReplayGain tags change
// the gain by their value and the limiter holds the peak; a long silence is
// skipped while the position and the resume point stay in the recording's
// time; and switching effects while playing leaves no gap.
#include "playback/MediaPlayer.h"
#include "playback/SoundChain.h"
#include "tests/common/GstPipeline.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/RecordingSink.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

QString Tone(double hz, double volume, double seconds) {
    return QStringLiteral("audiotestsrc wave=sine freq=%1 volume=%2 samplesperbuffer=441 "
                          "num-buffers=%3 ! audio/x-raw,rate=44100,channels=1")
        .arg(hz)
        .arg(volume)
        .arg(qRound(seconds * 100));
}

// The tone as an MP3, with the ReplayGain tags given ("" for none).
void MakeToneMp3(const QString& path, double hz, double volume, double seconds,
                 const QString& tags = QString()) {
    const QString tagging =
        tags.isEmpty() ? QString() : QStringLiteral("taginject tags=\"%1\" ! ").arg(tags);
    RunGstPipeline(Tone(hz, volume, seconds) +
                   QStringLiteral(" ! audioconvert ! lamemp3enc target=bitrate bitrate=128 "
                                  "cbr=true ! %1id3v2mux ! filesink location=\"%2\"")
                       .arg(tagging, path));
}

// A second of tone, three of silence, a second of tone.
void MakeSilenceMp3(const QString& path) {
    RunGstPipeline(QStringLiteral("concat name=c ! audioconvert ! lamemp3enc target=bitrate "
                                  "bitrate=64 cbr=true ! id3v2mux ! filesink location=\"%1\" ")
                       .arg(path) +
                   Tone(440, 0.5, 1) + QStringLiteral(" ! c. ") +
                   QStringLiteral("audiotestsrc wave=silence samplesperbuffer=441 num-buffers=300 "
                                  "! audio/x-raw,rate=44100,channels=1 ! c. ") +
                   Tone(440, 0.5, 1) + QStringLiteral(" ! c."));
}

// The elements in the chain, by their factories' names.
std::multiset<std::string> ChainElements(GstElement* bin) {
    std::multiset<std::string> names;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElementFactory* factory =
            gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        // The stages' own bins are no elements of their own.
        if (factory && std::string(GST_OBJECT_NAME(factory)) != "bin")
            names.insert(GST_OBJECT_NAME(factory));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return names;
}

TSoundEffects Everything() {
    TSoundEffects all;
    all.EqualizerOn = true;
    all.BandsDb[3] = 6;
    all.ReplayGain = TReplayGain::Album;
    all.AutoLevel = all.VoiceBoost = all.SkipSilence = true;
    return all;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class SoundEffectsTest : public TMediaFolderTest {
  protected:
    static void SetUpTestSuite() {
        MakeToneMp3(File("low.mp3"), 237, 0.1, 1.5);
        MakeToneMp3(File("high.mp3"), 3770, 0.1, 1.5);
        MakeToneMp3(File("tagged.mp3"), 440, 0.2, 1.5,
                    QStringLiteral("replaygain-track-gain=-6.0,replaygain-album-gain=-12.0"));
        MakeToneMp3(File("hot.mp3"), 440, 0.25, 1.5, QStringLiteral("replaygain-track-gain=12.0"));
        MakeToneMp3(File("plain.mp3"), 440, 0.2, 1.5);
        MakeToneMp3(File("long.mp3"), 440, 0.4, 4);
        MakeSilenceMp3(File("pause.mp3"));
    }

    void SetUp() override { NewPlayer(); }
    void NewPlayer() {
        Player = std::make_unique<TMediaPlayer>();
        Player->OnReadyStateChange = [this](int32_t state) { Ready = state == 4; };
        Player->OnOpenStateChange = [this](int32_t, int32_t) { ++Opens; };
        Player->OnEndOfStream = [this](int32_t) { ++Ends; };
        Player->OnError = [this] { ++Errors; };
        Ready = false;
        Ends = Errors = Opens = 0;
    }
    void PlayToEnd(const QString& path) {
        Ends = Errors = 0;
        Player->SetFileName(path);
        ClearPlayedBuffers();
        Player->Play();
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 15000));
        EXPECT_EQ(Errors, 0);
    }
    // The steady level of a tone as played, full scale 1: the median peak of
    // the buffers past its first 0.3 s (the filters settled).
    double PlayedLevel(const QString& path, const TSoundEffects& effects, int32_t attenuation = 0) {
        NewPlayer();
        Player->SetVolume(attenuation);
        Player->SetSoundEffects(effects);
        PlayToEnd(path);
        std::vector<double> peaks;
        for (const TPlayedBuffer& b : PlayedBuffers())
            if (b.StreamStart >= 300 * GST_MSECOND && b.StreamStart < 1300 * GST_MSECOND)
                peaks.push_back(b.Loudest / 32767.0);
        EXPECT_GT(peaks.size(), 20u) << path.toStdString();
        return Median(peaks);
    }
    static double Decibels(double ratio) { return 20 * std::log10(ratio); }

    TRecordingSinkGuard Sink;
    std::unique_ptr<TMediaPlayer> Player;
    bool Ready = false;
    int Ends = 0, Errors = 0, Opens = 0;
};

TEST(SoundChainTest, TheChainHoldsOnlyWhatIsSwitchedOn) {
    TSoundChain chain;
    const std::multiset<std::string> ends{"identity", "identity"};
    EXPECT_EQ(ChainElements(chain.Bin()), ends) << "nothing on";

    TSoundEffects skipOnly;
    skipOnly.SkipSilence = true;
    chain.Apply(skipOnly, false);
    EXPECT_EQ(ChainElements(chain.Bin()), ends) << "the silence skip is no element";

    chain.Apply(Everything(), true);
    const std::multiset<std::string> all = ChainElements(chain.Bin());
    for (const char* factory : {"scaletempo", "rgvolume", "rglimiter", "equalizer-10bands",
                                "equalizer-nbands", "audiodynamic", "audioconvert"})
        EXPECT_EQ(all.count(factory),
                  std::string(factory) == "audiodynamic" || std::string(factory) == "audioconvert"
                      ? 2u
                      : 1u)
            << factory;

    TSoundEffects equalizer;
    equalizer.EqualizerOn = true;
    chain.Apply(equalizer, false);
    const std::multiset<std::string> some = ChainElements(chain.Bin());
    EXPECT_EQ(some.count("equalizer-10bands"), 1u);
    EXPECT_EQ(some.count("rglimiter"), 1u) << "a band's gain may clip";
    EXPECT_EQ(some.count("scaletempo") + some.count("rgvolume") + some.count("audiodynamic"), 0u);

    chain.Apply(TSoundEffects(), false);
    EXPECT_EQ(ChainElements(chain.Bin()), ends) << "all off again";
}

TEST_F(SoundEffectsTest, AnEqualizerBandChangesATonesLevelAtItsFrequencyOnly) {
    const double low = PlayedLevel(File("low.mp3"), TSoundEffects());
    const double high = PlayedLevel(File("high.mp3"), TSoundEffects());
    ASSERT_GT(low, 0.05);
    ASSERT_GT(high, 0.05);
    struct TCase {
        const char* What;
        int Band;
        double BandDb, PreampDb;
        double LowDb, HighDb; // the change of the 237 Hz and the 3770 Hz tone
    };
    const TCase cases[] = {
        {"the 237 Hz band raised", 3, 12, 0, 12, 0},
        {"the 237 Hz band lowered", 3, -12, 0, -12, 0},
        {"the 3770 Hz band raised", 7, 9, 0, 0, 9},
        {"the preamp", 0, 0, -6, -6, -6},
    };
    for (const TCase& c : cases) {
        TSoundEffects effects;
        effects.EqualizerOn = true;
        effects.BandsDb[size_t(c.Band)] = c.BandDb;
        effects.PreampDb = c.PreampDb;
        EXPECT_NEAR(Decibels(PlayedLevel(File("low.mp3"), effects) / low), c.LowDb, 1.5)
            << c.What << ", 237 Hz";
        EXPECT_NEAR(Decibels(PlayedLevel(File("high.mp3"), effects) / high), c.HighDb, 1.5)
            << c.What << ", 3770 Hz";
    }
}

TEST_F(SoundEffectsTest, ReplayGainTagsSetTheGainAndTheLimiterHoldsThePeak) {
    const double tagged = PlayedLevel(File("tagged.mp3"), TSoundEffects());
    ASSERT_NEAR(tagged, 0.2, 0.03);
    struct TCase {
        const char* What;
        const char* FileName;
        TReplayGain Mode;
        bool AutoLevel;
        double Db; // against the file as encoded
    };
    const TCase cases[] = {
        {"track gain", "tagged.mp3", TReplayGain::Track, false, -6},
        {"album gain", "tagged.mp3", TReplayGain::Album, false, -12},
        {"off", "tagged.mp3", TReplayGain::Off, false, 0},
        {"no tags", "plain.mp3", TReplayGain::Track, false, 0},
        {"the automatic level leaves a tagged file to its tags", "tagged.mp3", TReplayGain::Track,
         true, -6},
    };
    for (const TCase& c : cases) {
        TSoundEffects effects;
        effects.ReplayGain = c.Mode;
        effects.AutoLevel = c.AutoLevel;
        EXPECT_NEAR(Decibels(PlayedLevel(File(c.FileName), effects) / tagged), c.Db, 1.0) << c.What;
    }
    // The listener's volume holds beside the tags' gain.
    TSoundEffects track;
    track.ReplayGain = TReplayGain::Track;
    EXPECT_NEAR(Decibels(PlayedLevel(File("tagged.mp3"), track, -600) / tagged), -12, 1.0)
        << "the volume at -6 dB and the track gain";
    EXPECT_NEAR(Decibels(PlayedLevel(File("plain.mp3"), TSoundEffects(), -600) / tagged), -6, 1.0)
        << "the volume at -6 dB alone";

    // A quiet file without tags is lifted by the automatic level.
    TSoundEffects level;
    level.ReplayGain = TReplayGain::Track;
    level.AutoLevel = true;
    EXPECT_GT(Decibels(PlayedLevel(File("plain.mp3"), level) / tagged), 2.0) << "levelled";

    // +12 dB on a tone at a quarter of full scale would reach full scale: the
    // limiter keeps it below, with room left.
    const double hot = PlayedLevel(File("hot.mp3"), track);
    EXPECT_GT(hot, 0.7) << "the gain was applied";
    EXPECT_LT(hot, 0.97) << "the peak was not held";
}

TEST_F(SoundEffectsTest, ALongSilenceIsSkippedInTheRecordingsOwnTime) {
    TSoundEffects skip;
    skip.SkipSilence = true;
    Player->SetSoundEffects(skip);
    Player->SetFileName(File("pause.mp3"));
    ClearPlayedBuffers();
    Player->Play();
    // Past the silence in the recording's time: about 2.5 s less was played.
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() >= 4.3 || Ends > 0; }, 8000));
    ASSERT_EQ(Ends, 0);
    const double position = Player->CurrentPosition();
    EXPECT_NEAR(position - PlayedSeconds(), 2.5, 0.3) << "at " << position;

    // The place a pause keeps (the file is let go) and where playing resumes.
    Player->Pause();
    const double kept = Player->CurrentPosition();
    EXPECT_NEAR(kept, position, 0.15);
    ASSERT_TRUE(Player->Released());
    ClearPlayedBuffers();
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 8000));
    EXPECT_EQ(Errors, 0);
    const std::vector<TPlayedBuffer> resumed = PlayedBuffers();
    ASSERT_FALSE(resumed.empty());
    EXPECT_NEAR(double(resumed.front().StreamStart) / GST_SECOND, kept, 0.1);

    // The silence as heard, from the start again: the last sound before it
    // and the first after it, in running time and by the clock.
    Ends = 0;
    ClearPlayedBuffers();
    Player->SetCurrentPosition(0);
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 8000));
    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    const TPlayedBuffer* before = nullptr;
    const TPlayedBuffer* after = nullptr;
    GstClockTime worstHole = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const TPlayedBuffer& b = played[i];
        const bool loud = b.Loudest > 3000;
        if (loud && b.StreamStart < 2 * GST_SECOND)
            before = &b;
        if (loud && b.StreamStart > 3 * GST_SECOND && !after)
            after = &b;
        if (i > 0) {
            const TPlayedBuffer& a = played[i - 1];
            worstHole =
                std::max(worstHole, GstClockTime(std::llabs(gint64(b.RunningStart) -
                                                            gint64(a.RunningStart + a.Duration))));
        }
    }
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(double(after->StreamStart) / GST_SECOND, 4.05, 0.1) << "the timestamps kept";
    const GstClockTime heard = after->RunningStart - (before->RunningStart + before->Duration);
    EXPECT_LT(heard, GST_SECOND) << "in running time";
    EXPECT_GT(heard, 300 * GST_MSECOND) << "a pause is kept";
    EXPECT_LT(after->PlayedAt - before->PlayedAt, GST_SECOND + before->Duration) << "by the clock";
    EXPECT_LE(worstHole, GST_MSECOND) << "the output waited";
}

// A follower after a skipped silence plays on without a pause, in its own
// time: what was dropped before it carries into its running time.
TEST_F(SoundEffectsTest, AFollowerPlaysOnWithoutAPauseAfterASkippedSilence) {
    TSoundEffects effects;
    effects.SkipSilence = effects.EqualizerOn = true;
    effects.BandsDb[5] = 3;
    Player->SetSoundEffects(effects);
    int started = 0;
    Player->OnNextFileStarted = [&] { ++started; };
    Player->SetFileName(File("pause.mp3"), QStringList{File("plain.mp3")});
    ClearPlayedBuffers();
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(started, 1);
    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_GT(played.size(), 50u);
    GstClockTime worstHole = 0;
    const TPlayedBuffer* follower = nullptr;
    for (size_t i = 1; i < played.size(); ++i) {
        const TPlayedBuffer& a = played[i - 1];
        const TPlayedBuffer& b = played[i];
        EXPECT_EQ(b.BaseTime, played[0].BaseTime) << "the pipeline restarted at buffer " << i;
        worstHole = std::max(
            worstHole,
            GstClockTime(std::llabs(gint64(b.RunningStart) - gint64(a.RunningStart + a.Duration))));
        if (!follower && b.Stream != played[0].Stream)
            follower = &b;
    }
    EXPECT_LE(worstHole, GST_MSECOND) << "a pause in the running time";
    ASSERT_TRUE(follower);
    EXPECT_LT(follower->StreamStart, 50 * GST_MSECOND) << "the follower in its own time";
    // About 5.1 s and 1.5 s of recording, of which about 2.5 s of silence skipped.
    EXPECT_NEAR(PlayedSeconds(), 5.1 + 1.5 - 2.5, 0.3);
}

// Effects switched on and off while a tone plays: one run of the pipeline,
// each buffer where the one before ended in running time and in the
// recording, the output never given another format, and each switch heard.
TEST_F(SoundEffectsTest, SwitchingEffectsWhilePlayingLeavesNoGap) {
    TSoundEffects quieter;
    quieter.EqualizerOn = true;
    quieter.PreampDb = -12;
    TSoundEffects most = Everything();
    most.SkipSilence = false;
    const TSoundEffects steps[] = {quieter,         TSoundEffects(), most,
                                   TSoundEffects(), quieter,         TSoundEffects()};
    Player->SetFileName(File("long.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Ready; }, 5000));
    ClearPlayedBuffers();
    Player->Play();
    ASSERT_TRUE(WaitUntil([] { return PlayedBuffers().size() > 5; }, 5000));
    const int formats = RecordingSinkFormats();
    for (const TSoundEffects& step : steps) {
        Spin(400);
        Player->SetSoundEffects(step);
    }
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Opens, 1) << "opened once";
    EXPECT_EQ(RecordingSinkFormats(), formats) << "the output had to take another format";

    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_GT(played.size(), 50u);
    GstClockTime worstRunning = 0, worstStream = 0, worstLateness = 0;
    int quietRuns = 0;
    bool quiet = false;
    for (size_t i = 0; i < played.size(); ++i) {
        const TPlayedBuffer& b = played[i];
        EXPECT_EQ(b.BaseTime, played[0].BaseTime) << "the pipeline restarted at buffer " << i;
        EXPECT_EQ(b.Stream, played[0].Stream) << "a new stream at buffer " << i;
        if (i > 0) {
            const TPlayedBuffer& a = played[i - 1];
            worstRunning = std::max(worstRunning,
                                    GstClockTime(std::llabs(gint64(b.RunningStart) -
                                                            gint64(a.RunningStart + a.Duration))));
            worstStream =
                std::max(worstStream, GstClockTime(std::llabs(gint64(b.StreamStart) -
                                                              gint64(a.StreamStart + a.Duration))));
        }
        // Each buffer reaches the output in time to play (a busy machine may
        // delay any a little): no switch held the sound back.
        const GstClockTime due = b.BaseTime + b.RunningStart;
        if (b.PlayedAt > due)
            worstLateness = std::max(worstLateness, b.PlayedAt - due);
        // The tone at 0.4 of full scale; a quarter of it with the preamp.
        const bool nowQuiet = b.Loudest > 1000 && b.Loudest < 0.2 * 32767;
        if (nowQuiet && !quiet)
            ++quietRuns;
        if (b.Loudest > 1000)
            quiet = nowQuiet;
    }
    EXPECT_LE(worstRunning, GST_MSECOND) << "a hole in the running time";
    EXPECT_LE(worstStream, GST_MSECOND) << "sound lost or played twice";
    EXPECT_LE(worstLateness, 250 * GST_MSECOND) << "the output waited for a switch";
    EXPECT_GE(quietRuns, 2) << "the switches were not heard";
    EXPECT_NEAR(PlayedSeconds(), 4.0, 0.15);
}

// A change is heard within a few buffers of being asked for, as a volume
// change is: the chain lies past playbin's queue, right before the output.
// Each change is timed by the clock the sink plays by: from the call to the
// moment the first buffer that carries it is due at the output.
TEST_F(SoundEffectsTest, AChangeIsHeardAtOnce) {
    TSoundEffects flat;
    flat.EqualizerOn = true;
    TSoundEffects preamp = flat;
    preamp.PreampDb = -12;
    TSoundEffects bands = flat;
    bands.BandsDb[3] = bands.BandsDb[4] = -12; // around the 440 Hz tone
    // Each change takes the tone (at 0.4 of full scale) to a quarter of it
    // or back.
    struct TCase {
        const char* What;
        TSoundEffects Effects;
        bool Quieter;
    };
    const TCase cases[] = {
        {"the preamp lowered", preamp, true},
        {"the preamp back", flat, false},
        {"two bands lowered", bands, true},
        {"switched off", TSoundEffects(), false},
        {"switched on with the preamp lowered", preamp, true},
    };
    Player->SetSoundEffects(flat);
    Player->SetFileName(File("long.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Ready; }, 5000));
    ClearPlayedBuffers();
    Player->Play();
    // Long enough for playbin's queue to be full.
    ASSERT_TRUE(WaitUntil(
        [] {
            const std::vector<TPlayedBuffer> played = PlayedBuffers();
            return !played.empty() && played.back().RunningStart > 400 * GST_MSECOND;
        },
        5000));
    for (const TCase& c : cases) {
        const size_t before = PlayedBuffers().size();
        const GstClockTime asked = SystemClockNow();
        Player->SetSoundEffects(c.Effects);
        const auto carries = [&c](const TPlayedBuffer& b) {
            return c.Quieter ? b.Loudest > 300 && b.Loudest < 0.12 * 32767
                             : b.Loudest > 0.3 * 32767;
        };
        const TPlayedBuffer* heard = nullptr;
        std::vector<TPlayedBuffer> played;
        ASSERT_TRUE(WaitUntil(
            [&] {
                played = PlayedBuffers();
                for (size_t i = before; i < played.size() && !heard; ++i)
                    if (carries(played[i]))
                        heard = &played[i];
                return heard != nullptr;
            },
            3000))
            << c.What << ": never heard";
        const GstClockTime due = heard->BaseTime + heard->RunningStart;
        EXPECT_LT(GstClockTimeDiff(due - asked), GstClockTimeDiff(100 * GST_MSECOND))
            << c.What << ": heard " << double(GstClockTimeDiff(due - asked)) / GST_MSECOND
            << " ms after the change";
        // The next change comes once this one has settled.
        const size_t settled = played.size() + 3;
        ASSERT_TRUE(WaitUntil([&] { return PlayedBuffers().size() >= settled; }, 3000));
    }
}

// The equalizer switched on and off while a tone plays, its band at the tone
// raised: the level changes without a click. A sine's steps from sample to
// sample are at most its peak times 2 pi f / rate; a jump of the gain
// between two samples, or a filter starting cold, is a step many times that.
TEST_F(SoundEffectsTest, SwitchingTheEqualizerWithBandsSetMakesNoClick) {
    TSoundEffects raised;
    raised.EqualizerOn = true;
    raised.BandsDb[3] = 12; // around the 237 Hz tone
    Player->SetFileName(File("low.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Ready; }, 5000));
    ClearPlayedBuffers();
    Player->Play();
    const auto playedPast = [](GstClockTime running) {
        const std::vector<TPlayedBuffer> played = PlayedBuffers();
        return !played.empty() && played.back().RunningStart > running;
    };
    ASSERT_TRUE(WaitUntil([&] { return playedPast(400 * GST_MSECOND); }, 5000));
    Player->SetSoundEffects(raised);
    ASSERT_TRUE(WaitUntil([&] { return playedPast(800 * GST_MSECOND); }, 5000));
    Player->SetSoundEffects(TSoundEffects());
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 5000));
    EXPECT_EQ(Errors, 0);

    const double sineStep = 2 * std::numbers::pi * 237 / 44100;
    double worst = 0;
    int loud = 0;
    for (const TPlayedBuffer& b : PlayedBuffers()) {
        if (b.StreamStart < 200 * GST_MSECOND || b.StreamStart > 1300 * GST_MSECOND ||
            b.Loudest < 1000)
            continue;
        worst = std::max(worst, b.LargestStep / (b.Loudest * sineStep));
        loud += b.Loudest > 0.3 * 32767;
    }
    EXPECT_GT(loud, 5) << "the band was not heard";
    EXPECT_LT(worst, 2.0) << "a step of " << worst << " times the sine's own";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
