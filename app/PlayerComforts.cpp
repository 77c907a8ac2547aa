#include "app/PlayerComforts.h"

#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/CatalogWindow.h"
#include "controls/DialogColumns.h"
#include "controls/ErrorReport.h"
#include "controls/ImageSlider.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayModeChoice.h"
#include "core/PlaybackRates.h"
#include "core/PlayerInput.h"
#include "core/PlayerMenu.h"
#include "core/SkinLabel.h"
#include "core/SleepTimer.h"
#include "platform/Errors.h"
#include "playback/MediaOutputWindow.h"
#include "playback/TransportControls.h"
#include "playback/VolumeMath.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The sleep timer calls these from its tick, a Qt signal: what they raise goes
// to the error report.
template <typename F> auto Reported(F f) {
    return [f = std::move(f)](auto... args) {
        try {
            f(args...);
        } catch (...) {
            ReportCurrentException();
        }
    };
}

// The meter and the slider's track, and the seek gauge with room around its
// 3-pixel bar, in the main window's coordinates.
const QRect kVolumeWheelArea(218, 12, 221, 49);
const QRect kSeekWheelArea(10, 70, 260, 12);

// The attenuation that plays a share of the full sound: the output's gain is
// 10^(attenuation / 2000), so a share g takes 2000 log10(g) off.
int32_t FadedAttenuation(int32_t full, double gain) {
    if (gain >= 1.0)
        return full;
    if (gain <= 0.0)
        return -10000;
    return std::max<int32_t>(-10000, full + int32_t(std::lround(2000.0 * std::log10(gain))));
}
} // namespace

TPlayerComforts::TPlayerComforts(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                                 TTransportControls* transport)
    : QObject(main), Main_(main), Catalog_(catalog), Media_(media), Transport_(transport) {
    BindActions();
    // Hints show over the player's windows while another of them is active.
    for (QWidget* window : {static_cast<QWidget*>(Main_), static_cast<QWidget*>(Catalog_)})
        if (window)
            window->setAttribute(Qt::WA_AlwaysShowToolTips);
    Input_ = new TPlayerInput(Main_, Catalog_, &Actions_, this);
    Input_->SetWheelAreas(kVolumeWheelArea, kSeekWheelArea);
    Sleep_ = new TSleepTimer(this);
    BindSleepTimer();
    Menu_ = new TPlayerMenu(&Actions_, Sleep_, Main_);
    Menu_->setParent(this);
    Input_->OnContextMenu = [this](const QPoint& at) { Menu_->Popup(at); };
    BindResume();
    BindRate();
}

void TPlayerComforts::BindRate() {
    TMediaEngine* player = Media_->ActiveMovie1;
    // The listener's speed from the last run holds from the first track on.
    player->SetRate(SavedRate());
    Actions_.SetRate = [player](double rate) {
        player->SetRate(rate);
        SaveRate(player->Rate());
    };
    Actions_.RateNow = [player] { return player->Rate(); };
}

void TPlayerComforts::BindResume() {
    Actions_.SetResume = [](bool on) { SetResumeSwitch(on); };
    Actions_.ResumeOn = [] { return ResumeSwitchOn(); };
    QPointer<TPlayerComforts> self(this);
    Main_->Links().ResumePointNow = [self]() -> std::optional<TResumePoint> {
        return self ? self->ResumePointNow() : std::nullopt;
    };
    // The report outlives this object when the main window closes first.
    CurrentTrackChanged.Register([self](int32_t) {
        if (self)
            self->SaveResumePoint();
    });
    Media_->OnPaused = [self] {
        if (self)
            self->SaveResumePoint();
    };
}

std::optional<TResumePoint> TPlayerComforts::ResumePointNow() const {
    const TMediaEngine* player = Media_->ActiveMovie1;
    if (!CatalogLoaded || CurrentTrack < 0 || player->FileName().isEmpty())
        return std::nullopt;
    TResumePoint point;
    point.Track = CurrentTrack;
    point.Position = player->CurrentPosition();
    point.Volume = Main_->VolSlider->SliderPosValue();
    point.PlayMode = PlayMode;
    return point;
}

void TPlayerComforts::SaveResumePoint() {
    const std::optional<TResumePoint> point = ResumePointNow();
    const std::optional<TResumePlace> place = LoadedVolumeResumePlace();
    if (!point || !place)
        return;
    try {
        WriteResumePoint(place->File, place->Section, *point);
        SaveFailureTold_ = false;
    } catch (const EPlatformError& error) {
        // The close (or the next disc swap) writes the same file and tells
        // the listener when it fails; here the failure only goes to the error
        // output, once until a write succeeds, so no box opens at every pause.
        if (!SaveFailureTold_)
            std::fprintf(stderr, "mp3player: %s\n", error.what());
        SaveFailureTold_ = true;
    }
}

void TPlayerComforts::BindActions() {
    TMainForm* main = Main_;
    TTransportControls* transport = Transport_;
    TPlayerActions& a = Actions_;
    a.PlayPause = [transport] { transport->PlayOrPause(); };
    a.Stop = [transport] { transport->StopBtnClick(); };
    a.NextTrack = [main] { main->NextBtnClick(); };
    a.PreviousTrack = [main] { main->PrevBtnClick(); };
    a.SeekBy = [transport](double seconds) { transport->SeekBy(seconds); };
    a.StepVolume = [transport](int steps) {
        for (int i = 0; i < std::abs(steps); ++i)
            transport->StepVolume(steps > 0 ? TTransportControls::sdUp
                                            : TTransportControls::sdDown);
    };
    a.ToggleMute = [transport] { transport->VolNoBtnClick(); };
    // As the buttons: nothing to show before a collection is loaded.
    a.ToggleCatalog = [main] {
        if (main->CatBtn->Enabled())
            main->CatBtnClick();
    };
    a.ToggleInformation = [main] {
        if (main->TxtBtn->Enabled())
            main->TxtBtnClick();
    };
    a.SetPlayMode = [main](uint8_t mode) { ChoosePlayMode(*main, mode); };
    a.PlayModeNow = [] { return PlayMode; };
    a.OpenCollectionFolder = [this] { OpenCollectionFolder(); };
    a.Exit = [main] { main->close(); };
}

void TPlayerComforts::BindSleepTimer() {
    TVidOutForm* media = Media_;
    TMainForm* main = Main_;
    Sleep_->TrackLeft = [media]() -> std::optional<std::chrono::milliseconds> {
        TMediaEngine* player = media->ActiveMovie1;
        if (player->FileName().isEmpty() || player->Duration() <= 0)
            return std::nullopt;
        double end = player->Duration();
        if (CurrentTrack >= 0 && size_t(CurrentTrack) < Tracks.size() &&
            Tracks[size_t(CurrentTrack)].EndPos > 0)
            end = std::min(end, Tracks[size_t(CurrentTrack)].EndPos);
        // Listening time: the recording's time at the playback rate.
        const double left = std::max(0.0, end - player->CurrentPosition()) / player->Rate();
        return std::chrono::milliseconds(std::lround(left * 1000));
    };
    Sleep_->Fade = Reported([media, main](double gain) {
        media->ActiveMovie1->SetVolume(
            FadedAttenuation(AttenuationForSlider(main->VolSlider->SliderPosValue()), gain));
    });
    Sleep_->Pause = Reported([media] { media->PauseIfPlaying(); });
    Sleep_->Changed = Reported([this] { ShowSleepLeft(); });
}

void TPlayerComforts::ShowSleepLeft() {
    const auto left = Sleep_->Left();
    Main_->Label1->setToolTip(
        left ? QCoreApplication::translate("TPlayerComforts", "Sleep timer: %1 left")
                   .arg(QString::fromStdString(SleepLeftText(*left)))
             : QString());
}

QString TPlayerComforts::AskCollectionFolder() {
    QFileDialog dialog(Main_,
                       QCoreApplication::translate("TPlayerComforts", "Open a collection folder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    FitColumnsToHeadingsWhenShown(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TPlayerComforts::OpenCollectionFolder() {
    const QString folder = AskFolder ? AskFolder() : AskCollectionFolder();
    // The road of a folder named on the command line: a folder without a
    // catalog is told, and nothing loaded stays loaded.
    if (!folder.isEmpty() && LoadFolder)
        LoadFolder(folder);
}
