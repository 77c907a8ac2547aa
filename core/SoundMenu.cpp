/*
 * Builds the Sound submenu and passes clicks on through the table of actions. The effect items are
 * made once and kept beside the mode or field they stand for, which is how Refresh finds their
 * checks; the output items are thrown away and built anew by FillOutputs. The menu holds no copy
 * of the effects, and it looks the actions up at the click, so the table must stay alive as long
 * as the menu.
 */
#include "core/SoundMenu.h"

#include "controls/ErrorReport.h"
#include "core/PlayerActions.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

TSoundMenu::TSoundMenu(const TSoundActions* actions, QMenu* menu, QObject* parent)
    : QObject(parent), Actions_(actions),
      Menu_(menu->addMenu(QCoreApplication::translate("TSoundMenu", "Sound"))) {
    Menu_->menuAction()->setObjectName(QStringLiteral("SoundMenu"));
    QAction* equalizer = Menu_->addAction(QCoreApplication::translate("TSoundMenu", "Equalizer…"));
    equalizer->setObjectName(QStringLiteral("EqualizerItem"));
    connect(equalizer, &QAction::triggered, this,
            ReportingErrors([this] { Perform(Actions_->ShowEqualizer); }));
    Menu_->addSeparator();

    QMenu* gain = Menu_->addMenu(QCoreApplication::translate("TSoundMenu", "Even loudness"));
    gain->menuAction()->setObjectName(QStringLiteral("ReplayGainMenu"));
    // A QActionGroup is exclusive unless told otherwise, so checking one mode unchecks the other
    // two.
    auto* gainGroup = new QActionGroup(this);
    const std::pair<TReplayGain, const char*> gains[] = {
        {TReplayGain::Off, QT_TRANSLATE_NOOP("TSoundMenu", "Off")},
        {TReplayGain::Track, QT_TRANSLATE_NOOP("TSoundMenu", "By track (ReplayGain)")},
        {TReplayGain::Album, QT_TRANSLATE_NOOP("TSoundMenu", "By album (ReplayGain)")}};
    // Matched to gains by index: a mode added there needs its name here at the same place.
    const char* gainNames[] = {"ReplayGainOffItem", "ReplayGainTrackItem", "ReplayGainAlbumItem"};
    for (size_t i = 0; i < std::size(gains); ++i) {
        const TReplayGain mode = gains[i].first;
        QAction* item = gain->addAction(QCoreApplication::translate("TSoundMenu", gains[i].second));
        item->setObjectName(QString::fromLatin1(gainNames[i]));
        item->setCheckable(true);
        gainGroup->addAction(item);
        // The mode is captured by value, because the gains array is gone by the time of a click.
        connect(item, &QAction::triggered, this, ReportingErrors([this, mode] {
                    SetEffect([mode](TSoundEffects& e) { e.ReplayGain = mode; });
                }));
        GainItems_.emplace_back(mode, item);
    }
    AddSwitch("AutoLevelItem", QT_TRANSLATE_NOOP("TSoundMenu", "Automatic level"),
              &TSoundEffects::AutoLevel);
    AddSwitch("VoiceBoostItem", QT_TRANSLATE_NOOP("TSoundMenu", "Voice boost"),
              &TSoundEffects::VoiceBoost);
    AddSwitch("SkipSilenceItem", QT_TRANSLATE_NOOP("TSoundMenu", "Skip silences"),
              &TSoundEffects::SkipSilence);
    Menu_->addSeparator();

    Output_ = Menu_->addMenu(QCoreApplication::translate("TSoundMenu", "Output device"));
    Output_->menuAction()->setObjectName(QStringLiteral("OutputMenu"));
    connect(Output_, &QMenu::aboutToShow, this, ReportingErrors([this] { FillOutputs(); }));
    FillOutputs();
}

QAction* TSoundMenu::AddSwitch(const char* name, const char* caption, bool TSoundEffects::*field) {
    QAction* item = Menu_->addAction(QCoreApplication::translate("TSoundMenu", caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    // A checkable item flips before triggered is sent, so the flag is the new state.
    connect(item, &QAction::triggered, this, ReportingErrors([this, field](bool on) {
                SetEffect([field, on](TSoundEffects& e) { e.*field = on; });
            }));
    Switches_.emplace_back(field, item);
    return item;
}

void TSoundMenu::SetEffect(const std::function<void(TSoundEffects&)>& change) {
    if (!Actions_->EffectsNow || !Actions_->SetEffects)
        return;
    // Changes one field of the effects as they are now: switching the voice boost on leaves the
    // equalizer and the loudness mode alone. Both actions are needed, since without the reading
    // one the write would reset the rest.
    TSoundEffects effects = Actions_->EffectsNow();
    change(effects);
    Actions_->SetEffects(effects);
}

void TSoundMenu::Refresh() {
    const TSoundEffects effects = Actions_->EffectsNow ? Actions_->EffectsNow() : TSoundEffects();
    // setChecked does not send triggered, so bringing the checks up to date never calls
    // SetEffects.
    for (const auto& [mode, item] : GainItems_)
        item->setChecked(effects.ReplayGain == mode);
    for (const auto& [field, item] : Switches_)
        item->setChecked(effects.*field);
    // Asked for before the refill, so whatever the look has found by the time it returns is
    // already in the list.
    Perform(Actions_->RefreshOutputDevices);
    FillOutputs();
}

void TSoundMenu::FillOutputs() {
    // Later, not now: the list may change under the item being triggered.
    for (QAction* item : Output_->actions()) {
        // Taken out at once, the separator included, so the old items are not shown beside the new
        // ones while their deletion waits.
        Output_->removeAction(item);
        item->deleteLater();
    }
    // These pointers would dangle once the deferred deletions run.
    OutputItems_.clear();
    if (OutputGroup_)
        OutputGroup_->deleteLater();
    const QString now = Actions_->OutputDeviceNow ? Actions_->OutputDeviceNow() : QString();
    auto* group = new QActionGroup(this);
    OutputGroup_ = group;
    const auto add = [&](const TOutputDevice& device, const QString& caption, const QString& name) {
        QAction* item = Output_->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(true);
        // An empty current id checks the default item; an id that is no longer among the outputs
        // leaves no item checked.
        item->setChecked(device.Id == now);
        item->setData(device.Id);
        group->addAction(item);
        // The device is copied into the handler, as the list it comes from lives only during this
        // fill.
        connect(item, &QAction::triggered, this,
                ReportingErrors([this, device] { Perform(Actions_->SetOutputDevice, device); }));
        OutputItems_.push_back(item);
    };
    add({}, QCoreApplication::translate("TSoundMenu", "Default"),
        QStringLiteral("OutputDefaultItem"));
    const std::vector<TOutputDevice> devices =
        Actions_->OutputDevicesNow ? Actions_->OutputDevicesNow() : std::vector<TOutputDevice>();
    if (!devices.empty())
        Output_->addSeparator();
    // The object names number the places in the list, so after a refill the same name may stand
    // for another device.
    for (size_t i = 0; i < devices.size(); ++i)
        add(devices[i], devices[i].Name.isEmpty() ? devices[i].Id : devices[i].Name,
            QStringLiteral("OutputItem%1").arg(i));
}
