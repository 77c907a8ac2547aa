/*
 * Takes one picture of the running player when an environment variable names a target file, then
 * closes the window. Up to two single-shot timers do the work once the event loop runs: an
 * optional one opens the context menu, a later one grabs, encodes and writes the picture.
 */
#include "app/Screenshot.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

void ScheduleScreenshot(QWidget* mainWindow) {
    const QString target = qEnvironmentVariable("MP3PLAYER_SCREENSHOT");
    if (target.isEmpty())
        return;
    bool ok = false;
    // An unset or non-numeric value leaves ok false and gives 1500 ms; a plain 0 is kept.
    int delay = qEnvironmentVariableIntValue("MP3PLAYER_SCREENSHOT_DELAY", &ok);
    if (!ok)
        delay = 1500;
    const bool wholeScreen = qEnvironmentVariableIntValue("MP3PLAYER_SCREENSHOT_SCREEN") == 1;
    const bool withMenu = qEnvironmentVariableIntValue("MP3PLAYER_SCREENSHOT_MENU") == 1;
    QPointer<QWidget> window(mainWindow);
    // With a delay of 1500 the menu is asked for at 1000 ms; a delay of 300 would give -200, so it
    // is held at 0.
    if (withMenu) {
        // A right-click on the skin, a moment before the picture.
        QTimer::singleShot(std::max(0, delay - 500), mainWindow, [window] {
            if (!window)
                return;
            const QPoint at(300, 30);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, window->mapToGlobal(at));
            QCoreApplication::sendEvent(window, &click);
        });
    }
    QTimer::singleShot(delay, mainWindow, [window, target, wholeScreen] {
        if (!window)
            return;
        QPixmap picture;
        // From the screen, so the cut corners of the window region show; an
        // open menu is taken with the window.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area = window->frameGeometry();
            if (const QWidget* menu = QApplication::activePopupWidget())
                area = area.united(menu->frameGeometry());
            if (wholeScreen)
                picture = screen->grabWindow(0);
            else
                picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        }
        // Without a primary screen, or when the screen grab yields nothing, the window paints
        // itself instead, without any open menu.
        if (picture.isNull() || picture.size().isEmpty())
            picture = window->grab();
        // Written as every file of the player is: whole, or not at all.
        QByteArray encoded;
        // Encoding goes to memory first, so a picture that cannot be encoded leaves an existing
        // target untouched.
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        // The file's suffix picks the format: "shot.jpg" asks for jpg, a bare "shot" gets PNG.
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
        // Reached after a failed save too, so the window closes either way.
        window->close();
    });
}
