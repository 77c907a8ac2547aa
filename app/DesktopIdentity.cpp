#include "app/DesktopIdentity.h"

#include "app/AppIconEngine.h"
#include "resources/Resources.h"

#include <QGuiApplication>
#include <QIcon>

QString ApplicationId() {
    return QStringLiteral(PLAYER_APPLICATION_ID);
}

QString ApplicationObjectPath() {
    return QLatin1Char('/') + ApplicationId().replace(QLatin1Char('.'), QLatin1Char('/'));
}

void ApplyDesktopIdentity(QGuiApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("mp3player"));
    QCoreApplication::setApplicationVersion(PlayerVersion());
    // Wayland's app id and the X11 startup notification match the desktop entry.
    QGuiApplication::setDesktopFileName(ApplicationId());
    InitPlayerResources();
    // The installed theme icon wins; the built-in pictures serve an uninstalled build.
    app.setWindowIcon(QIcon::fromTheme(ApplicationId(), QIcon(new TAppIconEngine)));
}
