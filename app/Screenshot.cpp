#include "app/Screenshot.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"

#include <QBuffer>
#include <QFileInfo>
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
        // Written as every file of the player is: whole, or not at all.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        const QByteArray format = QFileInfo(target).suffix().toLatin1();
        bool saved = picture.save(&buffer, format.isEmpty() ? "PNG" : format.constData());
        if (saved) {
            try {
                ReplaceFileAtomically(target, encoded.toStdString(), target.toStdString());
            } catch (const EInOutError& error) {
                std::fprintf(stderr, "mp3player: %s\n", error.what());
                saved = false;
            }
        }
        if (!saved)
            std::fprintf(stderr, "mp3player: cannot save the screenshot %s\n",
                         target.toUtf8().constData());
        window->close();
    });
}
