#include "app/Screenshot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

void ScheduleScreenshot(QWidget* mainWindow) {
    const QString target = qEnvironmentVariable("MP3PLAYER_SCREENSHOT");
    if (target.isEmpty())
        return;
    bool ok = false;
    int delay = qEnvironmentVariableIntValue("MP3PLAYER_SCREENSHOT_DELAY", &ok);
    if (!ok)
        delay = 1500;
    const bool wholeScreen = qEnvironmentVariableIntValue("MP3PLAYER_SCREENSHOT_SCREEN") == 1;
    QPointer<QWidget> window(mainWindow);
    QTimer::singleShot(delay, mainWindow, [window, target, wholeScreen] {
        if (!window)
            return;
        QPixmap picture;
        // From the screen, so the cut corners of the window region show.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            if (wholeScreen)
                picture = screen->grabWindow(0);
            else
                picture = screen->grabWindow(0, window->x(), window->y(), window->width(),
                                             window->height());
        }
        if (picture.isNull() || picture.size().isEmpty())
            picture = window->grab();
        if (!picture.save(target))
            std::fprintf(stderr, "mp3player: cannot save the screenshot %s\n",
                         target.toUtf8().constData());
        window->close();
    });
}
