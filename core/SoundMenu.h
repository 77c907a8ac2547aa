#pragma once
// The Sound submenu of the player's menu: the equalizer window, the even
// loudness (ReplayGain off, by track, by album), the automatic level, the
// voice boost, the silence skip, and the output device (the sound server's
// outputs and its default). The checks follow the choice and the outputs
// are looked at again each time the player's menu opens; a change of the
// outputs while it is open refills the list.
#include "core/SoundActions.h"

#include <QObject>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;

class TSoundMenu : public QObject {
  public:
    // Adds the submenu to `menu`; the actions outlive it.
    TSoundMenu(const TSoundActions* actions, QMenu* menu, QObject* parent);

    QMenu* Menu() const { return Menu_; }
    QMenu* OutputMenu() const { return Output_; }
    // As the player's menu opens: the checks as the choice stands, and the
    // outputs looked at again, so they are there by the time the pointer
    // reaches the submenu.
    void Refresh();
    // The output items anew from the actions' list (when the list changed).
    void FillOutputs();

  private:
    QAction* AddSwitch(const char* name, const char* caption, bool TSoundEffects::*field);
    void SetEffect(const std::function<void(TSoundEffects&)>& change);

    const TSoundActions* Actions_;
    QMenu* Menu_;
    QMenu* Output_ = nullptr;
    std::vector<std::pair<TReplayGain, QAction*>> GainItems_;
    std::vector<std::pair<bool TSoundEffects::*, QAction*>> Switches_;
    std::vector<QAction*> OutputItems_;
    QActionGroup* OutputGroup_ = nullptr;
};
