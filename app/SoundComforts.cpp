/*
 * Carries the listener's sound effects and output choice between the engine, the equalizer, the
 * menu and the saved settings. The engine holds the effects in force, and both the windows and the
 * saving read them back from it. A change of effects is heard at once but written after a pause,
 * while a chosen output is written straight away. The engine must outlive this object, whose
 * destructor still calls it.
 */
#include "app/SoundComforts.h"

#include "controls/ErrorReport.h"
#include "controls/MessageBox.h"
#include "core/EqualizerWindow.h"
#include "core/PlayerMenu.h"
#include "core/SoundMenu.h"
#include "platform/Errors.h"
#include "playback/MediaEngine.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {
// A slider's drag gives many moves: the choice is written once they rest.
constexpr int kKeepDelayMs = 500;
} // namespace

TSoundComforts::TSoundComforts(QWidget* main, TMediaEngine* engine, TSoundActions* actions,
                               QObject* parent)
    : QObject(parent), Main_(main), Engine_(engine), Actions_(actions) {
    KeepTimer_ = new QTimer(this);
    // Each start begins the wait anew: moves at 0, 200 and 400 ms lead to a single write at about
    // 900 ms.
    KeepTimer_->setSingleShot(true);
    KeepTimer_->setInterval(kKeepDelayMs);
    connect(KeepTimer_, &QTimer::timeout, this, ReportingErrors([this] { KeepNow(); }));

    // The choice of the last run holds from the first track on.
    Engine_->SetSoundEffects(SavedSoundEffects());
    Output_ = SavedOutputChoice();
    // Set before the saved output is chosen, so that an output found missing at the start can be
    // told too. Output_ is filled by then and gives NameOf the saved name.
    Engine_->OnOutputDeviceLost = [this](const QString& id) { OutputDeviceLost(id); };
    Engine_->SetOutputDevice(Output_.Id);

    TSoundActions& a = *Actions_;
    a.ShowEqualizer = [this] { ShowEqualizer(); };
    a.EffectsNow = [this] { return Engine_->SoundEffects(); };
    a.SetEffects = [this](const TSoundEffects& effects) { SetEffects(effects); };
    // The engine may have no device list; the uses below test for that, and the menu then gets an
    // empty list.
    TOutputDeviceList* list = Engine_->OutputDevices();
    a.OutputDevicesNow = [list] { return list ? list->Devices() : std::vector<TOutputDevice>(); };
    a.RefreshOutputDevices = [list] {
        if (list)
            list->Refresh();
    };
    if (list)
        list->OnChanged = [this] {
            if (Menu_ && Menu_->Sound())
                Menu_->Sound()->FillOutputs();
        };
    a.OutputDeviceNow = [this] { return Engine_->OutputDevice(); };
    a.SetOutputDevice = [this](const TOutputDevice& device) { SetOutputDevice(device); };
}

TSoundComforts::~TSoundComforts() {
    if (TOutputDeviceList* list = Engine_->OutputDevices())
        list->OnChanged = nullptr;
    Engine_->OnOutputDeviceLost = nullptr;
    // A running timer means a change of effects not yet written; without one there is nothing to
    // save.
    if (!KeepTimer_->isActive())
        return;
    // An exception leaving a destructor would end the program, so a failed write is told on
    // stderr.
    try {
        KeepNow();
    } catch (const EPlatformError& error) {
        std::fprintf(stderr, "mp3player: %s\n", error.what());
    }
}

TEqualizerWindow* TSoundComforts::Equalizer() const {
    return Equalizer_.data();
}

// Takes changes made outside the equalizer, so an equalizer that exists is told to show them. The
// equalizer's own changes go through its link in ShowEqualizer, which leaves that step out.
void TSoundComforts::SetEffects(const TSoundEffects& effects) {
    Engine_->SetSoundEffects(effects);
    KeepTimer_->start();
    if (Equalizer_)
        Equalizer_->ShowEffects();
}

void TSoundComforts::KeepNow() {
    KeepTimer_->stop();
    SaveSoundEffects(Engine_->SoundEffects());
}

void TSoundComforts::ShowEqualizer() {
    if (!Equalizer_) {
        TEqualizerLinks links;
        links.EffectsNow = [this] { return Engine_->SoundEffects(); };
        links.SetEffects = [this](const TSoundEffects& effects) {
            Engine_->SetSoundEffects(effects);
            KeepTimer_->start();
        };
        Equalizer_ = new TEqualizerWindow(Main_, std::move(links));
    }
    Equalizer_->show();
    Equalizer_->raise();
    Equalizer_->activateWindow();
}

void TSoundComforts::SetOutputDevice(const TOutputDevice& device) {
    Engine_->SetOutputDevice(device.Id);
    // A device without an id is kept without a name, whatever name it carries.
    Output_ = {device.Id, device.Id.isEmpty() ? QString() : device.Name};
    SaveOutputChoice(Output_);
}

// Said once for each loss: the listener's choice stays kept, so the output
// is played to again at the next start when it is back.
void TSoundComforts::OutputDeviceLost(const QString& deviceId) {
    ShowMessage(QCoreApplication::translate(
                    "TSoundComforts",
                    "The sound output “%1” is not there. The player plays to the default output.")
                    .arg(NameOf(deviceId)));
}

// The kept name comes first, because a lost output may be gone from the device list. Failing both,
// the id is cut after its first colon: in "pulsesink:abc" the colon is at 9 and the text from 10
// on is "abc". Without a colon indexOf gives -1, the cut starts at 0 and the whole id is shown.
QString TSoundComforts::NameOf(const QString& deviceId) const {
    if (deviceId == Output_.Id && !Output_.Name.isEmpty())
        return Output_.Name;
    if (TOutputDeviceList* list = Engine_->OutputDevices())
        for (const TOutputDevice& d : list->Devices())
            if (d.Id == deviceId && !d.Name.isEmpty())
                return d.Name;
    // "pulsesink:alsa_output.usb-…": the server's name of it.
    return deviceId.mid(deviceId.indexOf(QLatin1Char(':')) + 1);
}
