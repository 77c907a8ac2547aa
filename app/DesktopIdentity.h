#pragma once
// How the player names itself to the desktop: the one application id (the
// desktop entry, the icon, the metainfo and the bus names carry it), the
// version (PlayerVersion, the build's), and the window icon.
#include "base/PlayerVersion.h"

#include <QString>

class QGuiApplication;

// Reverse-DNS id made from the publisher's address, "example.velmor.Mp3Player".
QString ApplicationId();
// The application id as an object path: "/example/velmor/Mp3Player".
QString ApplicationObjectPath();
// Names the application, its version and desktop entry, and gives every
// window the player's icon.
void ApplyDesktopIdentity(QGuiApplication& app);
