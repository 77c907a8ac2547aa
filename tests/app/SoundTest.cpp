// The sound on the whole window set with an engine that plays at once: the
// equalizer window's sliders and presets give the engine their values, the
// menu's switches and output device reach it, and all of it is there again
// after a restart (mp3.conf read anew); a lost output is told once.
#include "FakeEngineFixture.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "app/SoundComforts.h"
#include "base/PlayerSession.h"
#include "controls/FlatButton.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "core/EqualizerPresets.h"
#include "core/EqualizerWindow.h"
#include "core/PlayerMenu.h"
#include "core/SoundMenu.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/PrivatePulseServer.h"
#include "tests/playback/FakeMediaEngine.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The sound server's outputs as the test says they are.
class TFakeOutputs : public TOutputDeviceList {
  public:
    std::vector<TOutputDevice> Devices() const override { return List; }
    void Refresh() override { ++Refreshes; }
    void Change(std::vector<TOutputDevice> list) {
        List = std::move(list);
        if (OnChanged)
            OnChanged();
    }
    std::vector<TOutputDevice> List;
    int Refreshes = 0;
};

const TOutputDevice kSpeakers{QStringLiteral("pulsesink:speakers"), QStringLiteral("Speakers")};
const TOutputDevice kHeadset{QStringLiteral("pulsesink:usb-headset"), QStringLiteral("Headset")};

class SoundTest : public TFakeEngineFixture {
  protected:
    void SetUp() override {
        TFakeEngineFixture::SetUp();
        if (HasFatalFailure())
            return;
        Outputs.List = {kSpeakers, kHeadset};
        Restart();
    }
    // A fresh start of the player: its choices read again from mp3.conf.
    void Restart() {
        StartOnFakeEngine([this](TFakeMediaEngine& engine) { engine.Devices = &Outputs; });
    }
    TPlayerMenu& Menu() { return *Windows->Comforts()->Menu(); }
    QAction* Item(const char* name) { return Menu().Item(QString::fromLatin1(name)); }
    TEqualizerWindow* OpenEqualizer() {
        Item("EqualizerItem")->trigger();
        return Windows->Comforts()->Sound()->Equalizer();
    }
    // As the listener drags a slider's thumb to a value.
    static void Drag(TImageSlider* slider, double db) { slider->SetSliderPosValue(db); }

    TFakeOutputs Outputs;
};

TEST_F(SoundTest, TheEqualizersSlidersAndPresetsGiveTheEngineTheirValuesKeptAcrossARestart) {
    EXPECT_EQ(Engine->SoundEffects(), TSoundEffects()) << "a first start: all off";
    TEqualizerWindow* window = OpenEqualizer();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->OnButton->Down());

    // Each move applies at once, the equalizer coming on with it.
    struct TMove {
        int Band; // -1 the preamp
        double Db;
    };
    const TMove moves[] = {{3, 6.0}, {3, 4.5}, {0, -10.0}, {9, 30.0}, {-1, -4.0}};
    for (const TMove& m : moves) {
        Drag(m.Band < 0 ? window->PreampSlider : window->BandSliders[size_t(m.Band)], m.Db);
        const TSoundEffects now = Engine->SoundEffects();
        EXPECT_TRUE(now.EqualizerOn);
        const double want = std::min(m.Db, kEqualizerMaxDb);
        EXPECT_DOUBLE_EQ(m.Band < 0 ? now.PreampDb : now.BandsDb[size_t(m.Band)], want)
            << m.Band << " to " << m.Db;
    }
    EXPECT_EQ(window->PresetBox->currentText(), QStringLiteral("Custom"));

    // The switch off keeps the bands.
    window->OnButton->click();
    EXPECT_FALSE(Engine->SoundEffects().EqualizerOn);
    EXPECT_DOUBLE_EQ(Engine->SoundEffects().BandsDb[3], 4.5);

    // A preset of the player's.
    const TEqualizerPreset& bass = BuiltInEqualizerPresets()[3];
    const int row = window->PresetBox->findText(QStringLiteral("Bass"));
    ASSERT_GE(row, 0);
    window->ChoosePreset(row);
    EXPECT_TRUE(Engine->SoundEffects().EqualizerOn);
    EXPECT_EQ(SettingsOf(Engine->SoundEffects()), bass.Settings);
    EXPECT_DOUBLE_EQ(window->BandSliders[0]->SliderPosValue(), bass.Settings.BandsDb[0]);

    // The listener's own: a refused name, then one saved.
    Drag(window->BandSliders[5], 3.0);
    window->NameEdit->setText(QStringLiteral("flat"));
    window->SavePreset();
    EXPECT_TRUE(window->Why->isVisibleTo(window)) << "a name of the player's presets";
    window->NameEdit->setText(QStringLiteral("Моя машина"));
    window->SavePreset();
    EXPECT_FALSE(window->Why->isVisibleTo(window));
    EXPECT_EQ(window->PresetBox->currentText(), QStringLiteral("Моя машина"));
    EXPECT_TRUE(window->DeleteButton->isEnabled());
    const TSoundEffects chosen = Engine->SoundEffects();

    window->close();
    Restart();
    EXPECT_EQ(Engine->SoundEffects(), chosen) << "given to the engine at the start";
    window = OpenEqualizer();
    EXPECT_EQ(window->PresetBox->currentText(), QStringLiteral("Моя машина"));
    EXPECT_TRUE(window->OnButton->Down());
    EXPECT_DOUBLE_EQ(window->BandSliders[5]->SliderPosValue(), 3.0);
    // Flat, then the own preset chosen back; then deleted.
    window->ChoosePreset(0);
    EXPECT_EQ(SettingsOf(Engine->SoundEffects()), TEqualizerSettings());
    window->ChoosePreset(window->PresetBox->findText(QStringLiteral("Моя машина")));
    EXPECT_EQ(Engine->SoundEffects(), chosen);
    window->DeletePreset();
    EXPECT_EQ(window->PresetBox->findText(QStringLiteral("Моя машина")), -1);
    EXPECT_TRUE(SavedOwnPresets().List().empty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(SoundTest, TheMenusSwitchesReachTheEngineAndAreRestoredAtTheStart) {
    struct TCase {
        const char* Item;
        bool TSoundEffects::*Field; // null: the ReplayGain items
        TReplayGain Gain = TReplayGain::Off;
    };
    const TCase cases[] = {
        {"VoiceBoostItem", &TSoundEffects::VoiceBoost},
        {"SkipSilenceItem", &TSoundEffects::SkipSilence},
        {"AutoLevelItem", &TSoundEffects::AutoLevel},
        {"ReplayGainAlbumItem", nullptr, TReplayGain::Album},
        {"ReplayGainTrackItem", nullptr, TReplayGain::Track},
    };
    for (const TCase& c : cases) {
        Menu().Refresh();
        ASSERT_NE(Item(c.Item), nullptr) << c.Item;
        EXPECT_FALSE(Item(c.Item)->isChecked()) << c.Item;
        Item(c.Item)->trigger();
        if (c.Field) {
            EXPECT_TRUE(Engine->SoundEffects().*c.Field) << c.Item;
        } else {
            EXPECT_EQ(Engine->SoundEffects().ReplayGain, c.Gain) << c.Item;
        }
    }
    const TSoundEffects chosen = Engine->SoundEffects();
    EXPECT_FALSE(chosen.AllOff());
    Restart();
    EXPECT_EQ(Engine->SoundEffects(), chosen);
    Menu().Refresh();
    for (const char* on :
         {"VoiceBoostItem", "SkipSilenceItem", "AutoLevelItem", "ReplayGainTrackItem"})
        EXPECT_TRUE(Item(on)->isChecked()) << on;
    EXPECT_FALSE(Item("ReplayGainAlbumItem")->isChecked());
    // Off again.
    Item("VoiceBoostItem")->trigger();
    Item("ReplayGainOffItem")->trigger();
    EXPECT_FALSE(Engine->SoundEffects().VoiceBoost);
    EXPECT_EQ(Engine->SoundEffects().ReplayGain, TReplayGain::Off);
    Windows->Comforts()->Sound()->KeepNow();
    Restart();
    EXPECT_FALSE(Engine->SoundEffects().VoiceBoost);
    EXPECT_TRUE(Engine->SoundEffects().SkipSilence);
}

TEST_F(SoundTest, TheChosenOutputIsKeptAcrossARestartAndALostOneIsToldOnce) {
    QMenu* outputs = Menu().Sound()->OutputMenu();
    Menu().Refresh();
    EXPECT_GE(Outputs.Refreshes, 1) << "looked at again as the menu opens";
    const auto captions = [outputs] {
        QStringList list;
        for (QAction* a : outputs->actions())
            if (!a->isSeparator())
                list << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
        return list;
    };
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Default*"), QStringLiteral("Speakers"),
                                       QStringLiteral("Headset")}));
    Item("OutputItem1")->trigger();
    EXPECT_EQ(Engine->OutputDevice(), kHeadset.Id);
    QTest::qWait(0); // the old items go once the event loop turns
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Default"), QStringLiteral("Speakers"),
                                       QStringLiteral("Headset*")}));
    // An output that comes while the menu stands is listed.
    Outputs.Change(
        {kSpeakers, kHeadset, {QStringLiteral("pulsesink:hdmi"), QStringLiteral("HDMI")}});
    EXPECT_EQ(captions().size(), 4);

    Restart();
    EXPECT_EQ(Engine->OutputDevice(), kHeadset.Id) << "used from the start";
    // The engine finds it gone: one word, by the name it had.
    ASSERT_TRUE(Engine->OnOutputDeviceLost);
    Engine->OnOutputDeviceLost(kHeadset.Id);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("Headset"))) << Messages[0].toStdString();
    // The choice stays kept for a start with the headset back; Default forgets it.
    Restart();
    EXPECT_EQ(Engine->OutputDevice(), kHeadset.Id);
    Item("OutputDefaultItem")->trigger();
    EXPECT_EQ(Engine->OutputDevice(), QString());
    Restart();
    EXPECT_EQ(Engine->OutputDevice(), QString());
}

// On the GStreamer engine and a sound server of the test's own: the outputs
// the menu lists are the server's, the one chosen is used from the next
// start, and one missing at a start is told once as the default plays.
TEST_F(SoundTest, OnARealSoundServerTheChosenOutputHoldsAndAMissingOneIsToldOnce) {
    if (!TPrivatePulseServer::Available())
        GTEST_SKIP() << "pulseaudio and pactl are not installed";
    Windows.reset();
    TPrivatePulseServer server({QStringLiteral("first"), QStringLiteral("second")});
    const auto start = [this] {
        Windows.reset();
        ResetPlayerState();
        Windows = std::make_unique<TPlayerWindowSet>();
        Windows->ShowAtStart();
    };
    start();
    QMenu* outputs = Menu().Sound()->OutputMenu();
    const auto itemFor = [outputs](const QString& id) -> QAction* {
        for (QAction* a : outputs->actions())
            if (a->data().toString() == id && !a->isSeparator())
                return a;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Menu().Refresh();
            return itemFor(QStringLiteral("pulsesink:second")) != nullptr;
        },
        5000));
    EXPECT_NE(itemFor(QStringLiteral("pulsesink:first")), nullptr);
    itemFor(QStringLiteral("pulsesink:second"))->trigger();
    TMediaEngine* engine = Windows->VidOutForm()->ActiveMovie1;
    EXPECT_EQ(engine->OutputDevice(), QStringLiteral("pulsesink:second"));

    start();
    engine = Windows->VidOutForm()->ActiveMovie1;
    EXPECT_EQ(engine->OutputDevice(), QStringLiteral("pulsesink:second")) << "kept";
    EXPECT_EQ(engine->AudioOutputDescription(), QStringLiteral("pulsesink:second"));

    // The output gone before the next start.
    Windows.reset();
    server.RemoveSink(QStringLiteral("second"));
    start();
    engine = Windows->VidOutForm()->ActiveMovie1;
    EXPECT_EQ(engine->OutputDevice(), QString());
    EXPECT_NE(engine->AudioOutputDescription(), QStringLiteral("pulsesink:second"))
        << "the default";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 2000));
    QTest::qWait(100);
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("second"))) << Messages[0].toStdString();
    EXPECT_EQ(SavedOutputChoice().Id, QStringLiteral("pulsesink:second")) << "still the choice";
}

} // namespace

int main(int argc, char** argv) {
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
