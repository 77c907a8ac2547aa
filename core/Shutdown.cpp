// Closing the main window ends the player: the loaded volume's settings and
// favorites are written back and the media file is released.
#include "base/Settings.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "platform/Errors.h"
#include "platform/FileChecks.h"
#include "platform/IniFile.h"

#include <QCloseEvent>

#include <cstdio>

namespace {
void WritePlacement(TIniFile& ini, const std::string& suffix, const QWidget* window) {
    const QRect frame = window ? QRect(window->pos(), window->size()) : QRect();
    ini.WriteInteger(VolumeSection, "left" + suffix, frame.x());
    ini.WriteInteger(VolumeSection, "top" + suffix, frame.y());
    ini.WriteInteger(VolumeSection, "width" + suffix, frame.width());
    ini.WriteInteger(VolumeSection, "height" + suffix, frame.height());
}
} // namespace

void TMainForm::FormClose() {
    if (Closed_)
        return;
    Closed_ = true;
    // A read-only or full disk must not keep the player from closing: the
    // failure is told once, naming the file, and the rest of the close runs.
    QStringList failures;
    if (SettingsValid) {
        TIniFile ini(VolumeIniFile());
        try {
            ini.WriteString(VolumeSection, "FavFileName", PathToIniValue(FavFileName));
            WritePlacement(ini, "", Windows_.Catalog);
            WritePlacement(ini, "2", Windows_.Information);
        } catch (const EPlatformError& error) {
            failures << QString::fromUtf8(error.what());
        }
        const size_t slash = FavFileName.rfind('\\');
        const std::string folder =
            slash == std::string::npos ? std::string() : FavFileName.substr(0, slash + 1);
        if (!folder.empty() && FolderFound(folder) && Links_.SaveFavorites) {
            try {
                Links_.SaveFavorites();
            } catch (const EPlatformError& error) {
                failures << QString::fromUtf8(error.what());
            }
        }
    }
    if (Links_.CloseMedia)
        Links_.CloseMedia();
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
