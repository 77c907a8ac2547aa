/*
 * Gathers the work area of each screen present at the call and lets PlacementOnScreens decide
 * against them.
 */
#include "core/WindowsOnScreen.h"

#include "core/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

QRect OnCurrentScreens(const QRect& placement) {
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    return PlacementOnScreens(placement, screens);
}
