#include "app/PlayerComforts.h"

#include "app/GroupJumper.h"
#include "app/ListeningTime.h"
#include "app/PlayerBookmarks.h"
#include "app/SoundComforts.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogWindow.h"
#include "controls/ErrorReport.h"
#include "controls/FileDialog.h"
#include "controls/ImageSlider.h"
#include "controls/SpeedButton.h"
#include "core/JumpDialog.h"
#include "core/JumpTime.h"
#include "core/MainWindow.h"
#include "core/PlayModeChoice.h"
#include "core/PlaybackRates.h"
#include "core/PlayerInput.h"
#include "core/PlayerMenu.h"
#include "core/SkinLabel.h"
#include "core/SleepTimer.h"
#include "core/TimeLeft.h"
#include "platform/Errors.h"
#include "platform/RawFileNames.h"
#include "playback/ClockText.h"
#include "playback/MediaOutputWindow.h"
#include "playback/TransportControls.h"
#include "playback/VolumeMath.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <algorithm>
#include <cmath>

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
    Bookmarks_ = new TPlayerBookmarks(Main_, Catalog_, Media_, Actions_, this);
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
    Sound_ = new TSoundComforts(Main_, Media_->ActiveMovie1, &Actions_.Sound, this);
    Sound_->SetMenu(Menu_);
    BindResume();
    BindRate();
    BindSkips();
    BindTimeLeft();
    BindJump(); // the group's jump takes the lengths of the time left
    BindSmartRewind();
    BindPassage();
}

void TPlayerComforts::BindTimeLeft() {
    ListeningTime_ = new TListeningTime(Main_, Media_, this);
    TVidOutForm* media = Media_;
    media->SetShowTimeLeft(TimeLeftShownSwitchOn());
    Actions_.SetTimeLeftShown = [media](bool on) {
        media->SetShowTimeLeft(on);
        SetTimeLeftShownSwitch(on);
    };
    Actions_.TimeLeftShownOn = [media] { return media->ShowsTimeLeft(); };
}

void TPlayerComforts::BindPassage() {
    TVidOutForm* media = Media_;
    Actions_.MarkPassage = [media] { media->MarkPassage(); };
    Actions_.ClearPassage = [media] { media->ClearPassage(); };
    Actions_.PassageMarked = [media] {
        return media->Passage().Looping() ? 2 : media->Passage().A() ? 1 : 0;
    };
}

void TPlayerComforts::BindSmartRewind() {
    Actions_.SetSmartRewind = [](bool on) { SetSmartRewindSwitch(on); };
    Actions_.SmartRewindOn = [] { return SmartRewindSwitchOn(); };
    TMediaEngine* player = Media_->ActiveMovie1;
    Media_->RewindBeforePlay = [this, player] {
        return Rewind_.Resuming(player->FileName(), player->CurrentPosition());
    };
}

void TPlayerComforts::BindJump() {
    GroupJumper_ = new TGroupJumper(Main_, Catalog_, Media_, Transport_, ListeningTime_);
    GroupJumper_->setParent(this);
    Actions_.AskJumpTime = [this] { AskJumpTime(); };
}

void TPlayerComforts::AskJumpTime() {
    if (Media_->ActiveMovie1->FileName().isEmpty())
        return;
    QPointer<TPlayerComforts> self(this);
    // The dialog, for the jump that tries again once the group's lengths are measured.
    auto dialog = std::make_shared<QPointer<TJumpDialog>>();
    const auto jump = [self, dialog](const QString& text, bool withinGroup) -> QString {
        if (!self)
            return {};
        self->JumpWithinGroup_ = withinGroup;
        const std::optional<double> seconds = ParseJumpTime(text.toStdString());
        if (!seconds)
            return QCoreApplication::translate("TPlayerComforts",
                                               "Type a time as h:mm:ss, mm:ss or minutes");
        if (withinGroup)
            return self->GroupJumper_->Jump(*seconds, [dialog] {
                if (*dialog)
                    (*dialog)->Jump();
            });
        TMediaEngine* player = self->Media_->ActiveMovie1;
        if (player->FileName().isEmpty())
            return {};
        double first = 0;
        double last = player->Duration();
        if (const TTrackRecord* track = Session().CurrentRecord()) {
            first = track->StartPos;
            last = TrackEndInFile(*track, last);
        }
        const std::optional<double> place = JumpPlace(*seconds, first, last);
        if (!place)
            return QCoreApplication::translate("TPlayerComforts", "The track runs from %1 to %2")
                .arg(ClockText(RoundHalfEven(first)), ClockText(RoundHalfEven(last)));
        self->Transport_->SeekBy(*place - player->CurrentPosition());
        return {};
    };
    *dialog = TJumpDialog::Open(Main_, jump, JumpWithinGroup_);
}

void TPlayerComforts::BindSkips() {
    Skips_ = SavedSkipAmounts();
    Actions_.SkipAmountsNow = [this] { return Skips_; };
    Actions_.SetShortSkip = [this](double seconds) {
        Skips_.Short = seconds;
        SaveShortSkip(seconds);
    };
    Actions_.SetLongSkip = [this](double seconds) {
        Skips_.Long = seconds;
        SaveLongSkip(seconds);
    };
}

void TPlayerComforts::BindRate() {
    TMediaEngine* player = Media_->ActiveMovie1;
    // The listener's speed from the last run holds from the first track on.
    player->SetRate(SavedRate());
    Session().SetRate(player->Rate());
    Actions_.SetRate = [player](double rate) {
        player->SetRate(rate);
        Session().SetRate(player->Rate());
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
    // A new current track is a place to come back to; the same one again
    // (repeat current) starts where the point was already written.
    connect(&Session(), &TPlayerSession::TrackChanged, this, [this] { SaveResumePoint(); });
    Media_->OnPaused = [self] {
        if (!self)
            return;
        const TMediaEngine* player = self->Media_->ActiveMovie1;
        self->Rewind_.Paused(player->FileName(), player->CurrentPosition());
        self->SaveResumePoint();
    };
}

std::optional<TResumePoint> TPlayerComforts::ResumePointNow() const {
    const TMediaEngine* player = Media_->ActiveMovie1;
    if (!Session().CatalogLoaded || Session().CurrentTrack < 0 || player->FileName().isEmpty())
        return std::nullopt;
    TResumePoint point;
    point.Track = Session().CurrentTrack;
    point.Position = player->CurrentPosition();
    point.Volume = Main_->VolSlider->SliderPosValue();
    point.PlayMode = Session().PlayMode;
    return point;
}

void TPlayerComforts::SaveResumePoint() {
    const std::optional<TResumePoint> point = ResumePointNow();
    const std::optional<TResumePlace> place = LoadedVolumeResumePlace();
    if (!point || !place)
        return;
    // The close (or the next disc swap) writes the same file and tells the
    // listener when it fails; here the failure is only told quietly.
    try {
        WriteResumePoint(place->File, place->Section, *point);
        SaveFailure_.Tell({});
    } catch (const EPlatformError& error) {
        SaveFailure_.Tell(error.what());
    }
}

void TPlayerComforts::BindActions() {
    TMainForm* main = Main_;
    TTransportControls* transport = Transport_;
    TPlayerActions& a = Actions_;
    a.PlayPause = [transport] { transport->PlayOrPause(); };
    a.Play = [transport] { transport->PlayBtnClick(); };
    a.Pause = [transport] { transport->PauseBtnClick(); };
    a.Stop = [transport] { transport->StopBtnClick(); };
    a.NextTrack = [main] { main->NextBtnClick(); };
    a.PreviousTrack = [main] { main->PrevBtnClick(); };
    a.SeekBy = [transport](double seconds) { transport->SeekBy(seconds); };
    TVidOutForm* media = Media_;
    a.SeekTo = [media](double seconds) {
        Session().SegmentEndArmed = false;
        media->ActiveMovie1->SetCurrentPosition(seconds);
    };
    a.StepVolume = [transport](int steps) {
        for (int i = 0; i < std::abs(steps); ++i)
            transport->StepVolume(steps > 0 ? TTransportControls::sdUp
                                            : TTransportControls::sdDown);
    };
    a.ToggleMute = [transport] { transport->VolNoBtnClick(); };
    // As a move of the slider: its handler sets the output and clears mute.
    a.SetVolume = [main](double share) {
        TImageSlider* slider = main->VolSlider;
        slider->SetSliderPosValue(slider->SliderMinValue() +
                                  share * (slider->SliderMaxValue() - slider->SliderMinValue()));
    };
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
    a.PlayModeNow = [] { return Session().PlayMode; };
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
        if (const TTrackRecord* track = Session().CurrentRecord())
            end = TrackEndInFile(*track, end);
        // Listening time: the recording's time at the playback rate.
        const double left = std::max(0.0, end - player->CurrentPosition()) / player->Rate();
        return std::chrono::milliseconds(std::lround(left * 1000));
    };
    Sleep_->Fade = Reported([media, main](double gain) {
        media->ActiveMovie1->SetVolume(
            FadedAttenuation(AttenuationForSlider(main->VolSlider->SliderPosValue()), gain));
    });
    // Where the sleep timer stopped the sound is where the listener last
    // heard: an automatic bookmark, unless they had paused already.
    Sleep_->Pause = Reported([this, media] {
        const bool playing = media->ActiveMovie1->PlayState() == TMediaEngine::psPlaying;
        media->PauseIfPlaying();
        if (playing)
            Bookmarks_->MarkSleepEnd();
    });
    Sleep_->Changed = Reported([this] { ShowSleepLeft(); });
}

void TPlayerComforts::ShowSleepLeft() {
    const auto left = Sleep_->Left();
    Main_->Label1->setToolTip(
        left ? QCoreApplication::translate("TPlayerComforts", "Sleep timer: %1 left")
                   .arg(QString::fromStdString(SleepLeftText(*left)))
             : Main_->StateHint());
}

void TPlayerComforts::OpenCollectionFolder() {
    // The road of a folder named on the command line: a folder without a
    // catalog is told, and nothing loaded stays loaded.
    const auto load = [this](const QString& folder) {
        if (!folder.isEmpty() && LoadFolder)
            LoadFolder(folder);
    };
    if (AskFolder) {
        load(AskFolder());
        return;
    }
    auto* dialog = new QFileDialog(
        Main_, QCoreApplication::translate("TPlayerComforts", "Open a collection folder"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // The URL keeps the bytes of a folder's name that is not UTF-8.
    OpenUrlDialog(dialog, this, [load](const QUrl& url) { load(HostPathFromUrl(url)); });
}
