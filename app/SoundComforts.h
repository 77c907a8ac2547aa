#pragma once
// The sound bound to the window set: the listener's sound choice and output
// device read from mp3.conf and given to the engine at the start, the sound
// actions of the player's menu, the equalizer window, and the word to the
// listener when the chosen output is missing or goes away. Lives as long as
// the main window.
#include "core/SoundActions.h"
#include "core/SoundChoices.h"

#include <QObject>
#include <QPointer>

class QTimer;
class TEqualizerWindow;
class TMediaEngine;
class TPlayerMenu;

class TSoundComforts : public QObject {
  public:
    TSoundComforts(QWidget* main, TMediaEngine* engine, TSoundActions* actions, QObject* parent);
    ~TSoundComforts() override;

    // The menu to refill when the outputs change.
    void SetMenu(TPlayerMenu* menu) { Menu_ = menu; }
    // The equalizer window while it is open.
    TEqualizerWindow* Equalizer() const;
    // Writes a choice still waiting for its write (the sliders' moves are
    // written once they rest).
    void KeepNow();

  private:
    void SetEffects(const TSoundEffects& effects);
    void ShowEqualizer();
    void SetOutputDevice(const TOutputDevice& device);
    void OutputDeviceLost(const QString& deviceId);
    QString NameOf(const QString& deviceId) const;

    QWidget* Main_;
    TMediaEngine* Engine_;
    TSoundActions* Actions_;
    TPlayerMenu* Menu_ = nullptr;
    QPointer<TEqualizerWindow> Equalizer_;
    QTimer* KeepTimer_ = nullptr;
    TOutputChoice Output_; // the listener's, as kept
};
