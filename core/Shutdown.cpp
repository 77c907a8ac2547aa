// Closing the main window ends the player: the loaded volume's settings and
// favorites are written back and the media file is released. The same write
// saves a volume that another one is about to replace.
#include "controls/MessageBox.h"
#include "core/CloseWriter.h"
#include "core/MainWindow.h"
#include "core/ResumePoint.h"

#include <QCloseEvent>

#include <cstdio>

namespace {
TPlacement FrameOf(const QWidget* window) {
    if (!window)
        return {};
    return {window->x(), window->y(), window->width(), window->height()};
}
} // namespace

std::optional<TResumePoint> TMainForm::LeftOffNow() const {
    return Links_.ResumePointNow ? Links_.ResumePointNow() : std::nullopt;
}

QString TMainForm::WriteLoadedVolume(const std::optional<TResumePoint>& leftOff) {
    TCloseValues values =
        GatherCloseValues(Links_.Tree, {FrameOf(Windows_.Catalog), FrameOf(Windows_.Information)});
    // Where the listener left off goes with the volume's other keys, or,
    // when the volume's settings are not the player's to write, into the
    // player's own file.
    if (leftOff) {
        if (!values.SettingsFile.empty()) {
            for (const TIniValue& v : ResumeValues(*leftOff))
                values.Settings.push_back(v);
        } else if (const std::optional<TResumePlace> place = LoadedVolumeResumePlace()) {
            values.ResumeFile = place->File;
            values.ResumeSection = place->Section;
            values.Resume = ResumeValues(*leftOff);
        }
    }
    QStringList failures;
    for (const std::string& failure : WriteCloseValues(values))
        failures << QString::fromUtf8(failure);
    return failures.join(QLatin1Char('\n'));
}

void TMainForm::TellWriteFailure(const QString& text, std::function<void()> then) {
    // A read-only or full disk must not keep the player from closing or from
    // loading another volume: the failure is told once, naming the files,
    // and the rest goes on.
    if (!text.isEmpty() && ClosingUnattended)
        std::fprintf(stderr, "mp3player: %s\n", text.toUtf8().constData());
    if (text.isEmpty() || ClosingUnattended) {
        if (then)
            then();
        return;
    }
    ShowMessage(text, std::move(then));
}

QString TMainForm::CloseOnce() {
    if (Closed_)
        return {};
    Closed_ = true;
    return SaveAndReleaseVolume(LeftOffNow());
}

QString TMainForm::SaveAndReleaseVolume(const std::optional<TResumePoint>& leftOff) {
    QString failure = WriteLoadedVolume(leftOff);
    if (leftOff && Links_.BookmarkLeftOff) {
        const QString bookmark = Links_.BookmarkLeftOff(*leftOff);
        if (!bookmark.isEmpty())
            failure += (failure.isEmpty() ? QString() : QStringLiteral("\n")) + bookmark;
    }
    if (Links_.CloseMediaFile)
        Links_.CloseMediaFile();
    return failure;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // The player ends (OnClosed) once the listener has read what could not be
    // written; the message box waits in the event loop, not in this handler.
    TellWriteFailure(CloseOnce(), OnClosed);
}

void TMainForm::FormDestroy() {
    if (Links_.ReleaseLists)
        Links_.ReleaseLists();
}
