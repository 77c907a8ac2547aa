#pragma once
// What the listener can ask of the sound from the player's menu: the
// equalizer window, the switches of the sound effects and the output
// device. Part of the player's actions; an action left unset does nothing.
#include "playback/OutputDevices.h"
#include "playback/SoundEffects.h"

#include <QString>
#include <functional>
#include <vector>

struct TSoundActions {
    // Opens the equalizer window (or brings it to the front).
    std::function<void()> ShowEqualizer;
    // The sound effects as they stand, and a new choice of them: applied
    // at once and kept for the next start.
    std::function<TSoundEffects()> EffectsNow;
    std::function<void(const TSoundEffects& effects)> SetEffects;
    // The sound server's outputs as last seen, and a new look at them
    // (the menu is refilled when they changed).
    std::function<std::vector<TOutputDevice>()> OutputDevicesNow;
    std::function<void()> RefreshOutputDevices;
    // The output played to ("" the default), and the listener's choice.
    std::function<QString()> OutputDeviceNow;
    std::function<void(const TOutputDevice& device)> SetOutputDevice;
};
