#pragma once
// The equalizer window: a small window of the skin's colours over the main
// window, with the switch, the presets (the player's and the listener's
// own), the preamp and the ten bands. Each move of a slider applies at once
// through SetEffects (the engine changes the sound while it plays); the
// window is opened, never run, and deletes itself when closed.
#include "core/EqualizerPresets.h"
#include "playback/SoundEffects.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class TFlatButton;
class TImageSlider;

struct TEqualizerLinks {
    std::function<TSoundEffects()> EffectsNow;
    std::function<void(const TSoundEffects& effects)> SetEffects;
};

class TEqualizerWindow : public QWidget {
  public:
    TEqualizerWindow(QWidget* parent, TEqualizerLinks links);

    // The controls, named for those who drive the window.
    TFlatButton* OnButton = nullptr;
    QComboBox* PresetBox = nullptr;
    TImageSlider* PreampSlider = nullptr;
    std::array<TImageSlider*, kEqualizerBands> BandSliders{};
    QLineEdit* NameEdit = nullptr;
    TFlatButton* SaveButton = nullptr;
    TFlatButton* DeleteButton = nullptr;
    QLabel* Why = nullptr;

    // Reads the choice anew (the menu or another window may have changed it).
    void ShowEffects();
    // As the preset box: the preset at that row applied.
    void ChoosePreset(int row);
    // As the Save button: the settings kept under the name typed.
    void SavePreset();
    // As the Delete button: the listener's preset chosen is forgotten.
    void DeletePreset();
    // The caption of a band ("29 Hz", "1.9 kHz").
    static QString BandCaption(int frequency);

  private:
    TImageSlider* AddSlider(QWidget* panel, int row, const QString& caption, QLabel** value);
    void SliderMoved();
    void FillPresets();
    void MarkPreset();
    void ShowValues();

    TEqualizerLinks Links_;
    TSoundEffects Effects_;
    TOwnPresets Own_;
    QLabel* PreampValue_ = nullptr;
    std::array<QLabel*, kEqualizerBands> BandValues_{};
    bool Showing_ = false; // the sliders are being set, not moved
};
