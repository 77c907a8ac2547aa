#pragma once
// What the listener can ask of the player from a key, the wheel, the
// player's menu or the desktop: one set of actions, filled in by the window
// set. An action left unset does nothing.
#include "core/SkipAmounts.h"
#include "core/SoundActions.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct TPlayerActions {
    std::function<void()> PlayPause; // plays when stopped or paused, else pauses
    std::function<void()> Play;      // as the Play button
    std::function<void()> Pause;     // as the Pause button, while playing
    std::function<void()> Stop;
    std::function<void()> NextTrack;
    std::function<void()> PreviousTrack;
    // Moves the position by seconds (negative backward), within the track.
    std::function<void(double seconds)> SeekBy;
    // To a place of the track, as the gauge does (past its end mark too).
    std::function<void(double seconds)> SeekTo;
    // One volume step per unit, positive louder.
    std::function<void(int steps)> StepVolume;
    std::function<void()> ToggleMute;
    // The volume slider to a share of its range, 0 to 1.
    std::function<void(double share)> SetVolume;
    std::function<void()> ToggleCatalog;
    std::function<void()> ToggleInformation;
    // The play mode (TPlayMode) with its button, as a click on the button.
    std::function<void(uint8_t mode)> SetPlayMode;
    std::function<uint8_t()> PlayModeNow;
    // The playback rate, 1 the recording's own speed.
    std::function<void(double rate)> SetRate;
    std::function<double()> RateNow;
    // How far the keys skip (short, and long with Shift), in seconds.
    std::function<void(double seconds)> SetShortSkip;
    std::function<void(double seconds)> SetLongSkip;
    std::function<TSkipAmounts()> SkipAmountsNow;
    // Asks the listener for a time to go to in the current track.
    std::function<void()> AskJumpTime;
    // A bookmark where the listener is now; the Bookmarks window.
    std::function<void()> AddBookmark;
    std::function<void()> ShowBookmarks;
    // A passage of the current track on repeat: marks A, then B, then
    // clears it; Clear clears it at once; Marked tells how far it is marked
    // (0 none, 1 A, 2 both).
    std::function<void()> MarkPassage;
    std::function<void()> ClearPassage;
    std::function<int()> PassageMarked;
    // The switch of showing the time left in the track in place of the time
    // played.
    std::function<void(bool on)> SetTimeLeftShown;
    std::function<bool()> TimeLeftShownOn;
    // The switch of rewinding a little after a pause, the longer the pause
    // the more.
    std::function<void(bool on)> SetSmartRewind;
    std::function<bool()> SmartRewindOn;
    // The switch of resuming where the listener left off.
    std::function<void(bool on)> SetResume;
    std::function<bool()> ResumeOn;
    // Asks for a folder holding a copied collection and loads it.
    std::function<void()> OpenCollectionFolder;
    // The collections opened last, newest first, as the menu shows them
    // (the title, and the track and time where the listener stands), and
    // the opening of one of them by its place in that list.
    std::function<std::vector<QString>()> RecentCollections;
    std::function<void(size_t index)> OpenRecentCollection;
    // Pauses, lets go of every file of the disc and has it ejected.
    std::function<void()> Eject;
    std::function<void()> Exit;
    // The equalizer, the sound effects' switches and the output device.
    TSoundActions Sound;
};

// Calls an action when it is set.
template <typename TAction, typename... TArgs> void Perform(const TAction& action, TArgs... args) {
    if (action)
        action(args...);
}

// The skip amounts the actions give, the defaults when they give none.
inline TSkipAmounts SkipAmountsOf(const TPlayerActions& actions) {
    return actions.SkipAmountsNow ? actions.SkipAmountsNow() : TSkipAmounts();
}
