// Pictures of what the listener reads, in the language of the desktop's
// locale: the main window with a hint shown, its menu, the catalog window on
// a small collection and the play list's Save dialog. Not a test: run under a
// display by scripts/screenshot-languages.sh, once per language.
#include "TestCollection.h"

#include "app/PlayerApplication.h"
#include "app/PlayerLanguage.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogWindow.h"
#include "controls/FlatButton.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/SkinLabel.h"
#include "platform/Executable.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

namespace {

const std::vector<TTestTrack> kBooks = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 2},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 2},
    {2, "Вторая книга", "Начало", "Book2\\01", 2},
    {2, "Вторая книга", "Конец", "Book2\\02", 2},
};

// The screen's pixels of `area`: windows of their own, such as a hint or a
// menu over the window, are in the picture too. A virtual X server has no
// window manager to draw title bars: with `title`, a plain bar carrying it is
// drawn above the picture.
void SaveScreenArea(QRect area, const QString& path, const QString& title = {}) {
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    area = area.intersected(screen->geometry());
    QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!title.isEmpty()) {
        constexpr int kBar = 24;
        QPixmap framed(picture.width(), picture.height() + kBar);
        framed.fill(QColor(0x3c, 0x3c, 0x3c));
        QPainter painter(&framed);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, framed.width(), kBar), Qt::AlignCenter, title);
        painter.drawPixmap(0, kBar, picture);
        painter.end();
        picture = framed;
    }
    if (picture.save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void SaveWindow(QWidget* window, const QString& path, bool withTitle = false) {
    SaveScreenArea(window->frameGeometry(), path, withTitle ? window->windowTitle() : QString());
}

} // namespace

int main(int argc, char** argv) {
    TPlayerApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    const TPlayerLanguage language(DesktopMessagesLocale());
    std::printf("language %s\n", qPrintable(language.Language()));

    QTemporaryDir root;
    const QString disc = root.filePath(QStringLiteral("disc"));
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString config = root.filePath(QStringLiteral("config"));
    const QString work = root.filePath(QStringLiteral("work"));
    for (const QString& d : {disc, bin, config, work})
        QDir().mkpath(d);
    qputenv("MP3PLAYER_CONFIG_DIR", config.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8()); // Qt's file dialog keeps its state there
    SetExecutablePath((bin + QStringLiteral("/mp3player")).toUtf8().constData());
    WriteCollection(disc, 1, "Shots", kBooks);
    WriteVolumeSettings("Shots", 1, work);
    qputenv("MP3PLAYER_DRIVES", (QStringLiteral("d=") + disc).toUtf8());
    SetMessageHandler([](const QString& text) { std::printf("message: %s\n", qPrintable(text)); });

    TPlayerWindowSet windows;
    windows.ShowAtStart();
    if (!QTest::qWaitFor([] { return Session().CatalogLoaded; }, 5000)) {
        std::fprintf(stderr, "the collection did not load\n");
        return 1;
    }
    TMainForm* main = windows.MainForm();
    TCatForm2* catalog = windows.CatForm();
    catalog->show();
    // The window as designed: wide enough for its tree buttons, which a
    // window sized to its short titles cuts off.
    catalog->setGeometry(main->x() + 20, main->y() - 349 - 40, 281, 349);
    QTest::qWait(500);

    // A hint, as the pointer resting on the Pause button shows it.
    const QPoint pause = main->PauseBtn->mapToGlobal(main->PauseBtn->rect().center());
    QToolTip::showText(pause, main->PauseBtn->toolTip(), main->PauseBtn);
    SaveScreenArea(main->frameGeometry().adjusted(0, -40, 0, 30),
                   out + QStringLiteral("/main-hint.png"));
    QToolTip::hideText();

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(300, 30),
                                main->mapToGlobal(QPoint(300, 30)));
    QCoreApplication::sendEvent(main, &menuEvent);
    QTest::qWait(300);
    if (QMenu* menu = main->findChild<QMenu*>(QStringLiteral("PlayerMenu"));
        menu && menu->isVisible()) {
        SaveWindow(menu, out + QStringLiteral("/main-menu.png"));
        menu->hide();
    }

    // The About box as the message box shows it (here without waiting for
    // its button).
    QMessageBox about(QMessageBox::Information, QStringLiteral("mp3 player"), AboutText(),
                      QMessageBox::Ok, main);
    about.show();
    QTest::qWait(300);
    SaveWindow(&about, out + QStringLiteral("/about.png"), true);
    about.hide();

    // A strip of its own, as the player starts with no collection: what it
    // waits for, with the state label's hint shown.
    {
        TMainForm empty;
        empty.FormCreate();
        empty.move(main->x(), main->y() - 200);
        empty.show();
        QTest::qWait(300);
        QToolTip::showText(empty.Label1->mapToGlobal(empty.Label1->rect().center()),
                           empty.Label1->toolTip(), empty.Label1);
        QTest::qWait(300);
        SaveScreenArea(empty.frameGeometry().adjusted(0, -10, 200, 60),
                       out + QStringLiteral("/main-empty.png"));
        QToolTip::hideText();
    }

    // The pointer resting on the Expand All button brings up its hint.
    catalog->activateWindow();
    QCursor::setPos(catalog->ExpandAllBtn->mapToGlobal(QPoint(8, 8)));
    QTest::qWait(1500);
    SaveScreenArea(catalog->frameGeometry().adjusted(0, 0, 60, 30),
                   out + QStringLiteral("/catalog.png"), catalog->windowTitle());
    QToolTip::hideText();

    if (QWidget* information = main->PlayerWindows().Information;
        information && information->isVisible())
        SaveWindow(information, out + QStringLiteral("/information.png"), true);

    QTimer::singleShot(800, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            SaveWindow(dialog, out + QStringLiteral("/save-dialog.png"), true);
            dialog->reject();
        }
    });
    catalog->FlatButton6->click();
    QTest::qWait(1500); // the dialog opens without a loop of its own
    return 0;
}
