// The listener's sound choice without a window: the equalizer's presets,
// the listener's own read back from their text with bad values brought into
// range or left out, and the whole choice kept in mp3.conf across a start.
#include "core/SoundChoices.h"
#include "core/EqualizerPresets.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

using TBands = std::array<double, kEqualizerBands>;

TEST(EqualizerPresets, ThePlayersPresetsAreDistinctAndInRange) {
    const std::vector<TEqualizerPreset>& presets = BuiltInEqualizerPresets();
    // An assertion that stops the test, because front() below needs a list that is not empty.
    ASSERT_GE(presets.size(), 8u);
    EXPECT_EQ(presets.front().Name, QStringLiteral("Flat"));
    // Flat must equal default-built settings, so settings nobody has touched are the same as
    // choosing this preset.
    EXPECT_EQ(presets.front().Settings, TEqualizerSettings());
    std::set<QString> names;
    for (const TEqualizerPreset& p : presets) {
        // insert() reports false in its second part for a name already present, so the set proves
        // the names distinct here and then serves as the lookup for the wanted names further down.
        EXPECT_TRUE(names.insert(p.Name).second) << p.Name.toStdString();
        for (const double db : p.Settings.BandsDb) {
            EXPECT_GE(db, kEqualizerMinDb);
            EXPECT_LE(db, kEqualizerMaxDb);
        }
        // The preamp takes back the highest lift: a preset does not clip.
        const double lift = *std::max_element(p.Settings.BandsDb.begin(), p.Settings.BandsDb.end());
        // The sum may reach 2 dB and no more: a preset whose highest band is +6 dB needs a preamp
        // of -4 dB or lower.
        EXPECT_LE(p.Settings.PreampDb + lift, 2.0) << p.Name.toStdString();
    }
    for (const char* wanted :
         {"Speech", "Bass", "Treble", "Rock", "Pop", "Classical", "Voice", "Loudness"})
        EXPECT_TRUE(names.count(QString::fromLatin1(wanted))) << wanted;
    // Speech lifts the voice's presence over its boom.
    const auto speech = std::find_if(presets.begin(), presets.end(), [](const auto& p) {
        return p.Name == QStringLiteral("Speech");
    });
    EXPECT_GT(speech->Settings.BandsDb[6], speech->Settings.BandsDb[1]);
}

TEST(EqualizerPresets, BandsReadBackWithBadValuesBroughtIntoRange) {
    struct TCase {
        const char* Text;
        // Bands an initializer leaves out are 0, so {1, 2} also expects eight zeros after the two
        // values.
        TBands Bands;
    };
    // A bad word still uses up its place, so the 3 in "1 loud 3" stays the third band instead of
    // sliding into the second. Finite values beyond the range go to the nearest limit, but inf,
    // nan and 1e400, which is too large for a double, count as bad words and give 0.
    const TCase cases[] = {
        {"0.0 1.5 -3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", {0, 1.5, -3, 4, 5, 6, 7, 8, 9, 10}},
        {"1,5 2 3 4 5 6 7 8 9 10", {1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // an older comma
        {"100 -100 0 0 0 0 0 0 0 0", {kEqualizerMaxDb, kEqualizerMinDb}},
        {"1 loud 3", {1, 0, 3}}, // a word: 0 dB, the rest kept
        {"1 2", {1, 2}},         // missing bands: 0 dB
        {"1 2 3 4 5 6 7 8 9 10 11 12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // extra left out
        {"inf nan 1e400 2", {0, 0, 0, 2}},
        {"  \t 3   4 ", {3, 4}},
        {"", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseBands(c.Text), c.Bands) << c.Text;
    // The text keeps one digit after the point, so the bands here have at most one decimal; 0.25
    // could not come back equal. The values also have to lie within the limits, or ParseBands
    // would clamp them and the round trip below would fail.
    const TBands bands = {-24, -12.5, 0, 0.3, 1, 2, 3, 4, 5, 12};
    EXPECT_EQ(BandsText(bands), "-24.0 -12.5 0.0 0.3 1.0 2.0 3.0 4.0 5.0 12.0");
    EXPECT_EQ(ParseBands(BandsText(bands)), bands);
}

TEST(EqualizerPresets, TheListenersPresetsReadBackFromTheirText) {
    struct TCase {
        const char* Text;
        std::vector<std::pair<const char*, double>> Presets; // name, preamp
        // Only the first preset's first band is compared. The default of 0 serves the cases whose
        // text gives a preamp and no bands.
        double FirstBand = 0;
    };
    // Presets are separated by semicolons, and a colon ends the name. The first number after it is
    // the preamp and the rest are bands: "Mine:-2.0 6 0 ..." gives preamp -2 and first band 6. In
    // "Words:loud 3" the bad preamp becomes 0 and the 3 is still the first band. Because colon and
    // semicolon are separators, a name holds them as %3A and %3B, and the percent sign itself as
    // %25.
    const TCase cases[] = {
        {"Mine:-2.0 6 0 0 0 0 0 0 0 0 0", {{"Mine", -2}}, 6},
        {"A:1 1;B:2 2", {{"A", 1}, {"B", 2}}, 1},
        {"Kitchen radio:0 30", {{"Kitchen radio", 0}}, kEqualizerMaxDb},   // clamped
        {"A%3Ab%3B c %25:3", {{"A:b; c %", 3}}},                           // escaped name
        {"\xd0\x9c\xd0\xbe\xd0\xb9:1", {{"\xd0\x9c\xd0\xbe\xd0\xb9", 1}}}, // Cyrillic
        {"no colon;:1 2;  :3;Ok:4", {{"Ok", 4}}}, // no name, no colon: left out
        {"Twice:1;Twice:2", {{"Twice", 1}}},      // the first kept
        {"Words:loud 3", {{"Words", 0}}, 3},
        {";;;", {}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        const std::vector<TEqualizerPreset> got = ParseOwnPresets(c.Text);
        // The sizes must agree before the loop, which indexes the expected presets by the number
        // parsed.
        ASSERT_EQ(got.size(), c.Presets.size()) << c.Text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Name, QString::fromUtf8(c.Presets[i].first)) << c.Text;
            EXPECT_EQ(got[i].Settings.PreampDb, c.Presets[i].second) << c.Text;
        }
        if (!got.empty()) {
            EXPECT_EQ(got[0].Settings.BandsDb[0], c.FirstBand) << c.Text;
        }
    }
    // A hundred at most.
    std::string many;
    // Each name is different, so the shorter list can only come from the limit and not from
    // dropped duplicates.
    for (int i = 0; i < 150; ++i)
        many += "P" + std::to_string(i) + ":0;";
    EXPECT_EQ(ParseOwnPresets(many).size(), kMaxOwnPresets);
}

TEST(EqualizerPresets, SavingRemovingAndTheNamesRefused) {
    TOwnPresets own;
    TEqualizerSettings loud;
    loud.PreampDb = -6;
    loud.BandsDb[0] = 9;
    EXPECT_TRUE(own.Save(QStringLiteral("  My  car\t"), loud));
    // The name was saved as "  My  car\t" and is found under its cleaned form, so a pointer check
    // comes first to show that the cleaning took place.
    ASSERT_NE(own.Find(QStringLiteral("My car")), nullptr) << "trimmed, spaces folded";
    EXPECT_FALSE(own.Save(QString(), loud));
    EXPECT_FALSE(own.Save(QStringLiteral("   "), loud));
    EXPECT_FALSE(own.Save(QStringLiteral("flat"), loud)) << "a name of the player's presets";
    // Refusal gives an empty text for a name that may be used. Case is ignored, so "ROCK" collides
    // with Rock, but the whole name has to match: "Rocky" is free.
    EXPECT_FALSE(TOwnPresets::Refusal(QStringLiteral("ROCK")).isEmpty());
    EXPECT_TRUE(TOwnPresets::Refusal(QStringLiteral("Rocky")).isEmpty());
    // The same name replaces the settings and keeps the place.
    TEqualizerSettings soft;
    EXPECT_TRUE(own.Save(QStringLiteral("Other"), soft));
    EXPECT_TRUE(own.Save(QStringLiteral("My car"), soft));
    ASSERT_EQ(own.List().size(), 2u);
    EXPECT_EQ(own.List()[0].Name, QStringLiteral("My car"));
    EXPECT_EQ(own.List()[0].Settings, soft);
    EXPECT_EQ(TOwnPresets::CleanName(QString(60, QLatin1Char('x'))).size(), kMaxPresetNameLength);
    // Out-of-range values are kept in range.
    TEqualizerSettings wild;
    wild.PreampDb = 99;
    EXPECT_TRUE(own.Save(QStringLiteral("Wild"), wild));
    // Save clamps the preamp of 99 itself, so the list in memory already holds the limit before
    // any text is written or read.
    EXPECT_EQ(own.Find(QStringLiteral("Wild"))->Settings.PreampDb, kEqualizerMaxDb);
    EXPECT_TRUE(own.Remove(QStringLiteral("Other")));
    EXPECT_FALSE(own.Remove(QStringLiteral("Other")));
    // Three names were saved and one removed, which leaves My car and Wild for the round trip
    // below.
    EXPECT_EQ(own.List().size(), 2u);
    // The text reads back the same list.
    const std::vector<TEqualizerPreset> back = ParseOwnPresets(OwnPresetsText(own.List()));
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].Name, own.List()[i].Name);
        EXPECT_TRUE(SameSettings(back[i].Settings, own.List()[i].Settings));
    }
}

class SoundChoicesTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a valid
    // folder.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString Conf() const { return Dir.filePath(QStringLiteral("mp3.conf")); }
    QTemporaryDir Dir;
    // Declared after Dir because its initializer reads Dir's path; swapping the two would read a
    // member not yet built. Members are destroyed in reverse order, so the guard also ends before
    // the folder is removed.
    TEnvGuard Config{"MP3PLAYER_CONFIG_DIR", Dir.path().toUtf8()};
};

TEST_F(SoundChoicesTest, TheChoiceIsKeptAcrossAStartWithTheRestOfMp3Conf) {
    // These keys belong to other parts of the player. They are there to prove that the saves below
    // leave foreign lines and their CRLF ends alone.
    WriteHostFile(Conf(), "[Player]\r\nUpDateURL=updates.example\r\nRate=1.50\r\n");
    EXPECT_EQ(SavedSoundEffects(), TSoundEffects()) << "nothing kept: all off";
    EXPECT_EQ(SavedOutputChoice(), TOutputChoice());

    TSoundEffects chosen;
    chosen.EqualizerOn = true;
    chosen.PreampDb = -3.5;
    // Every band has its own value, so bands swapped or shifted on the way through the file would
    // show.
    chosen.BandsDb = {6, 5, 4, 3, 2, 1, 0, -1, -2, -3};
    chosen.ReplayGain = TReplayGain::Album;
    chosen.VoiceBoost = true;
    chosen.SkipSilence = true;
    SaveSoundEffects(chosen);
    SaveOutputChoice(
        {QStringLiteral("pulsesink:alsa_output.usb-Headset"), QStringLiteral("Гарнитура")});
    TOwnPresets own;
    own.Save(QStringLiteral("Ночь"), SettingsOf(chosen));
    SaveOwnPresets(own);

    // Read again from the file, as the next start does.
    EXPECT_EQ(SavedSoundEffects(), chosen);
    EXPECT_EQ(SavedOutputChoice().Id, QStringLiteral("pulsesink:alsa_output.usb-Headset"));
    EXPECT_EQ(SavedOutputChoice().Name, QStringLiteral("Гарнитура"));
    ASSERT_EQ(SavedOwnPresets().List().size(), 1u);
    EXPECT_EQ(SavedOwnPresets().List()[0].Name, QStringLiteral("Ночь"));
    const QByteArray kept = ReadHostFile(Conf());
    // The old lines must still open the file byte for byte, so whatever the saves add has to come
    // after them.
    EXPECT_TRUE(kept.startsWith("[Player]\r\nUpDateURL=updates.example\r\nRate=1.50\r\n"))
        << kept.toStdString();
    EXPECT_TRUE(kept.contains("EqualizerBands=6.0 5.0 4.0 3.0 2.0 1.0 0.0 -1.0 -2.0 -3.0\r\n"));
    EXPECT_TRUE(kept.contains("ReplayGain=album\r\n"));

    // The second save changes values already in the file. Turning the equalizer off matters most:
    // if a save skipped switches that are off, the earlier line would stay and read back as on.
    // The bands and preamp must survive although the equalizer is off.
    chosen.ReplayGain = TReplayGain::Track;
    chosen.EqualizerOn = false;
    SaveSoundEffects(chosen);
    EXPECT_EQ(SavedSoundEffects(), chosen);
}

TEST_F(SoundChoicesTest, GarbledValuesReadAsOff) {
    struct TCase {
        const char* Lines;
        TSoundEffects Expected;
    };
    // Each expected value is the default choice with one field changed, so a case also fails if
    // its line disturbs any other setting.
    TSoundEffects eqOn;
    eqOn.EqualizerOn = true;
    TSoundEffects track;
    track.ReplayGain = TReplayGain::Track;
    TSoundEffects loudPreamp;
    loudPreamp.PreampDb = kEqualizerMaxDb;
    // Only "1" turns a switch on; "yes", "2" and an empty value read as off. The ReplayGain word
    // is matched without regard to case. A preamp of 40 is a number and is clamped to the limit,
    // while "much" is not one and leaves the default.
    const TCase cases[] = {
        {"Equalizer=1\r\n", eqOn},
        {"Equalizer=yes\r\nAutoLevel=2\r\nVoiceBoost=\r\n", {}},
        {"ReplayGain=TRACK\r\n", track},
        {"ReplayGain=loud\r\n", {}},
        {"EqualizerPreamp=40\r\n", loudPreamp},
        {"EqualizerPreamp=much\r\n", {}},
    };
    for (const TCase& c : cases) {
        WriteHostFile(Conf(), QByteArray("[Player]\r\n") + c.Lines);
        EXPECT_EQ(SavedSoundEffects(), c.Expected) << c.Lines;
    }
}

} // namespace
