#pragma once
// What the desktop's services may ask of the player: its actions and the two
// window-set requests of the desktop. The window set fills them in; the
// services know no window.
#include "core/PlayerActions.h"

#include <QString>
#include <functional>

struct TDesktopLinks {
    // The actions the keys and the menu use; null once the main window is gone.
    std::function<const TPlayerActions*()> Actions;
    // Brings the player to the front.
    std::function<void()> ShowWindows;
    // Loads the copied collection in a folder (an absolute host path).
    std::function<void(const QString& folder)> LoadFolder;
};
