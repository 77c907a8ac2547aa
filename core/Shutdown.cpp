// Closing the main window ends the player: the loaded volume's settings and
// favorites are written back and the media file is released.
#include "controls/MessageBox.h"
#include "core/CloseWriter.h"
#include "core/MainWindow.h"

#include <QCloseEvent>

#include <cstdio>

namespace {
TPlacement FrameOf(const QWidget* window) {
    if (!window)
        return {};
    return {window->x(), window->y(), window->width(), window->height()};
}
} // namespace

void TMainForm::FormClose() {
    if (Closed_)
        return;
    Closed_ = true;
    // A read-only or full disk must not keep the player from closing: the
    // failure is told once, naming the file, and the rest of the close runs.
    const TCloseValues values =
        GatherCloseValues(Links_.Tree, {FrameOf(Windows_.Catalog), FrameOf(Windows_.Information)});
    QStringList failures;
    for (const std::string& failure : WriteCloseValues(values))
        failures << QString::fromUtf8(failure);
    if (Links_.CloseMediaFile)
        Links_.CloseMediaFile();
    if (failures.isEmpty())
        return;
    const QString text = failures.join(QLatin1Char('\n'));
    if (ClosingUnattended)
        std::fprintf(stderr, "mp3player: %s\n", text.toUtf8().constData());
    else
        ShowMessage(text);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    if (OnClosed)
        OnClosed();
}

void TMainForm::FormDestroy() {
    if (Links_.ReleaseLists)
        Links_.ReleaseLists();
}
