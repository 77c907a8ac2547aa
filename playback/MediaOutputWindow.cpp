#include "playback/MediaOutputWindow.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "controls/ArtPicture.h"
#include "controls/ErrorReport.h"
#include "controls/Gauge.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "platform/Drives.h"
#include "platform/Executable.h"
#include "platform/HostPath.h"
#include "playback/ClockText.h"
#include "playback/MediaPlayer.h"
#include "playback/PictureFit.h"
#include "playback/PlaybackLog.h"
#include "playback/SegmentEnd.h"
#include "playback/VideoView.h"
#include "playback/VolumeMath.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>

const char* const kDiscOutMessage = QT_TRANSLATE_NOOP(
    "TVidOutForm", "Диск тома %1 не вставлен в свой привод %2. Вставьте его и нажмите "
                   "«Воспроизведение»: запись продолжится с того же места.");

namespace {
constexpr int kStartWidth = 343;
constexpr int kStartHeight = 279;
const char* const kStartPicture = ":/pictures/start.png";

// How far from the next chapter's start the playing file may stand for that
// chapter to play on without a seek: the tick that backs the shot up looks
// twice a second.
constexpr double kPlaysOnSeconds = 0.5;
// A chapter starting this close to where the one before ends starts there.
constexpr double kSameInstant = 0.001;

// A folder's chapters end exactly at their end, always; a disc's segments
// end to the nearest second once a Stop armed them, as they always did.
bool ExactEnds() {
    return Session().Folder.Loaded();
}

bool EndArmed() {
    return ExactEnds() || Session().SegmentEndArmed;
}

bool EndReached(double endPos, double position) {
    return ExactEnds() ? ExactSegmentEndReached(endPos, position)
                       : SegmentEndReached(endPos, position, Session().SegmentEndArmed);
}

const TTrackRecord* CurrentRecord() {
    if (Session().CurrentTrack < 0 || size_t(Session().CurrentTrack) >= Session().Tracks.size())
        return nullptr;
    return &Session().Tracks[size_t(Session().CurrentTrack)];
}

static_assert(TPlayerSession::psPlaying == TMediaEngine::psPlaying &&
              TPlayerSession::psPaused == TMediaEngine::psPaused &&
              TPlayerSession::psStopped == TMediaEngine::psStopped &&
              TPlayerSession::psWaiting == TMediaEngine::psWaiting);

// The session hears of a play state as it changes; it tells only a change.
void TellPlayState(const TMediaEngine& engine) {
    Session().SetPlayState(engine.FileName().isEmpty() ? TPlayerSession::psStopped
                                                       : engine.PlayState());
}

// Shows a text at once; the same text again draws the same pixels, so it
// costs nothing. Returns whether the label changed.
bool SetLabelNow(QLabel* label, const QString& text) {
    if (!label || label->text() == text)
        return false;
    label->setText(text);
    label->repaint();
    return true;
}
} // namespace

TVidOutForm::TVidOutForm(const TMainWindowControls& controls, QWidget* parent,
                         std::unique_ptr<TMediaEngine> engine)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), Controls_(controls),
      Engine_(engine ? std::move(engine) : std::make_unique<TMediaPlayer>()) {
    setWindowTitle(QStringLiteral("VidOutForm"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    ShowStartPicture(true);

    MovieView = new TVideoView(this);
    MovieView->hide();

    // A coarse timer may fire some milliseconds late, seconds of the
    // recording at the higher rates; the shot is set once per approach.
    SegmentEndShot_ = new QTimer(this);
    SegmentEndShot_->setObjectName(QStringLiteral("SegmentEndShot"));
    SegmentEndShot_->setSingleShot(true);
    SegmentEndShot_->setTimerType(Qt::PreciseTimer);
    QObject::connect(SegmentEndShot_, &QTimer::timeout, this,
                     ReportingErrors([this] { SegmentEndDue(); }));
    // A chapter that plays on from the one before has an end of its own.
    QObject::connect(&Session(), &TPlayerSession::TrackChanged, this, [this] {
        if (ExactEnds())
            FollowSegmentEnd();
    });

    // The loop's return to A is as exact as the segment end: a precise shot.
    PassageShot_ = new QTimer(this);
    PassageShot_->setObjectName(QStringLiteral("PassageShot"));
    PassageShot_->setSingleShot(true);
    PassageShot_->setTimerType(Qt::PreciseTimer);
    QObject::connect(PassageShot_, &QTimer::timeout, this,
                     ReportingErrors([this] { PassageEndDue(); }));

    ActiveMovie1 = Engine_.get();
    Session().SetPositionSource(this, [this] { return ActiveMovie1->CurrentPosition(); });
    ActiveMovie1->OnReadyStateChange = [this](int32_t state) {
        ActiveMovie1ReadyStateChange(state);
    };
    ActiveMovie1->OnOpenStateChange = [this](int32_t oldState, int32_t newState) {
        ActiveMovie1OpenStateChange(oldState, newState);
    };
    ActiveMovie1->OnEndOfStream = [this](int32_t result) { ActiveMovie1EndOfStream(result); };
    ActiveMovie1->OnError = [this] { ActiveMovie1Error(); };
    ActiveMovie1->OnPositionChange = [this](double from, double to) {
        ActiveMovie1PositionChange(from, to);
    };
    ActiveMovie1->OnNextFileStarted = [this] { ActiveMovie1NextFileStarted(); };
    ActiveMovie1->OnDurationChange = [this] { ActiveMovie1DurationChange(); };
    ActiveMovie1->OnVideoFrame = [this](const TVideoFrame& frame) { MovieView->ShowFrame(frame); };
    // The notice is a modal box: it opens from the event loop, not inside the
    // engine's notification, so the track still becomes ready and starts.
    ActiveMovie1->OnNoAudioOutput = [this](const QString& text) {
        QTimer::singleShot(0, this, [text] { ShowMessage(text); });
    };

    const QRect screen = ScreenArea();
    setGeometry(screen.x() + (screen.width() - kStartWidth) / 2,
                screen.y() + (screen.height() - kStartHeight) / 2, kStartWidth, kStartHeight);
    FormCreate();
    show();
}

TVidOutForm::~TVidOutForm() = default;

// The start picture is only seen while the control is hidden; under the
// control it would hold its pixels for nothing, so it is let go meanwhile.
// It is read as an image: a pixmap read from a file stays in Qt's cache.
void TVidOutForm::ShowStartPicture(bool shown) {
    if (!shown)
        Image1->clear();
    else if (QFile::exists(QString::fromUtf8(kStartPicture)))
        Image1->setPixmap(QPixmap::fromImage(ReadArtPicture(QString::fromUtf8(kStartPicture))));
}

void TVidOutForm::FormCreate() {
    // The main window may go first at shutdown; its controls go with it.
    if (Controls_.MainWindow)
        QObject::connect(Controls_.MainWindow, &QObject::destroyed, this,
                         [this] { Controls_ = TMainWindowControls(); });
    if (Controls_.Timer1)
        QObject::connect(Controls_.Timer1, &QTimer::timeout, this,
                         ReportingErrors([this] { Timer1Timer(); }));
    // The disc watch runs from here on (the main window normally started it).
    if (Controls_.Timer2)
        Controls_.Timer2->start();
}

QRect TVidOutForm::ScreenArea() const {
    QScreen* screen = nullptr;
    if (Controls_.MainWindow)
        screen = Controls_.MainWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void TVidOutForm::closeEvent(QCloseEvent* event) {
    // The user cannot close the output window; it goes with the player.
    event->ignore();
}

void TVidOutForm::resizeEvent(QResizeEvent*) {
    Image1->setGeometry(rect());
    MovieView->setGeometry(rect());
}

// ---- Operations ----------------------------------------------------------

void TVidOutForm::OpenMedia(const std::string& Path, double Position,
                            const std::vector<std::string>& NextPaths) {
    if (MovieView->isHidden()) {
        MovieView->show();
        MovieView->raise();
        ShowStartPicture(false);
    }
    const QString file = ToHostPath(Path);
    MediaPath_ = Path;
    // A passage belongs to the track it was marked in.
    ClearPassage();
    // Before the engine hears of it: its length may come at once.
    Session().SetMediaFile(file);
    QStringList next;
    for (const std::string& path : NextPaths)
        next << ToHostPath(path);
    // A file that failed never opened, so it is not loaded: load it again.
    // The open file with followers taken that no longer follow: load it again
    // too, so what plays on is what was asked for.
    if (ActiveMovie1->FileName() != file || ActiveMovie1->LoadFailed() ||
        !ActiveMovie1->SetFollowers(next)) {
        MovieView->Clear();
        // From the start it plays as soon as the pipeline can, without
        // waiting for the open news to come round the event loop (and takes
        // over from a file that plays without stopping the output); a later
        // start position plays once it is reached (ready state 4).
        if (Position <= 0) {
            ActiveMovie1->PlayFile(file, next);
        } else {
            ActiveMovie1->SetFileName(file, next);
            ActiveMovie1->SetCurrentPosition(Position);
        }
        // The read-out would keep the old file's time until the next tick,
        // past the new file's length; it shows where the new one starts.
        const int64_t p = RoundHalfEven(ActiveMovie1->CurrentPosition());
        ShowPosition(p / 60, p % 60);
        return;
    }
    // The next chapter of the playing file plays on from where the one
    // before ended, without a seek: nothing is lost or heard twice.
    // (The current track is still the one before.)
    const TTrackRecord* before = CurrentRecord();
    const bool playsOn = ExactEnds() && before && before->EndPos > 0 &&
                         std::abs(Position - before->EndPos) < kSameInstant &&
                         ActiveMovie1->PlayState() == TMediaEngine::psPlaying &&
                         std::abs(ActiveMovie1->CurrentPosition() - Position) < kPlaysOnSeconds;
    if (!playsOn)
        ActiveMovie1->SetCurrentPosition(Position);
    PlayMedia();
    FollowSegmentEnd();
}

bool TVidOutForm::QueueMedia(const std::vector<std::string>& NextPaths) {
    return ActiveMovie1->SetFollowers(HostPathsNow(NextPaths));
}

std::vector<std::string> TVidOutForm::FollowerPathTexts() const {
    return Controls_.FollowerPathTexts ? Controls_.FollowerPathTexts() : std::vector<std::string>();
}

QStringList TVidOutForm::HostPathsNow(const std::vector<std::string>& pathTexts) const {
    QStringList paths;
    for (const std::string& path : pathTexts)
        paths << HostPathNow(path);
    return paths;
}

void TVidOutForm::PlayMedia() {
    const int32_t state = ActiveMovie1->PlayState();
    if (!ActiveMovie1->FileName().isEmpty() &&
        (state == TMediaEngine::psStopped || state == TMediaEngine::psPaused))
        Resume();
}

void TVidOutForm::Resume() {
    const bool paused = ActiveMovie1->PlayState() == TMediaEngine::psPaused;
    // A file whose disc is out cannot open: the place stays as it is for the
    // disc's return, and the listener is told where the disc belongs.
    const QString hostPath = HostPathNow(MediaPath_);
    if (const char drive = DriveOfMissingDisc(hostPath)) {
        qCInfo(PlaybackLog).noquote() << "play: the disc is not in drive" << DriveName(drive);
        ShowPlayState();
        ShowMessage(QCoreApplication::translate("TVidOutForm", kDiscOutMessage)
                        .arg(Session().LoadedVolume)
                        .arg(DriveName(drive)));
        return;
    }
    if (ActiveMovie1->Released()) {
        ActiveMovie1->Relocate(hostPath);
        // The followers' files moved with the disc too.
        const std::vector<std::string> followers = FollowerPathTexts();
        if (!followers.empty())
            ActiveMovie1->SetFollowers(HostPathsNow(followers));
    }
    if (paused && RewindBeforePlay)
        RewindBy(RewindBeforePlay());
    ActiveMovie1->Play();
    KeepPolling();
    FollowSegmentEnd();
}

void TVidOutForm::RewindBy(double seconds) {
    if (seconds <= 0)
        return;
    const TTrackRecord* track = CurrentRecord();
    const double first = track ? track->StartPos : 0;
    const double to = std::max(first, ActiveMovie1->CurrentPosition() - seconds);
    ActiveMovie1->SetCurrentPosition(to);
    const int64_t p = RoundHalfEven(to);
    ShowPosition(p / 60, p % 60);
}

void TVidOutForm::KeepPolling() {
    // The state label says so at once, not only at the next tick half a
    // second later.
    ShowPlayState();
    if (Controls_.Timer1 && !Controls_.Timer1->isActive())
        Controls_.Timer1->start();
}

QString TVidOutForm::HostPathNow(const std::string& pathText) const {
    QString file = ToHostPath(pathText);
    // The disc came back in another drive (a new loop device took another
    // letter): the same file on the disc as it now stands.
    const std::string disc = DiscDrive();
    if (QFile::exists(file) || disc.empty() || pathText.size() < 3 || pathText[1] != ':' ||
        pathText[0] == disc[0])
        return file;
    const QString moved = ToHostPath(disc + pathText.substr(1));
    return QFile::exists(moved) ? moved : file;
}

char TVidOutForm::DriveOfMissingDisc(const QString& hostPath) const {
    const std::string& path = MediaPath_;
    if (path.size() < 3 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        return 0;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    // Drive c is the settings directory, never a disc. A disc in its drive
    // (this collection's or another's) is no missing disc, even without the
    // file: the disc watch takes another volume in.
    if (letter == 'c' || QFile::exists(hostPath) || DiscMarkerPresent(letter))
        return 0;
    return letter;
}

void TVidOutForm::TogglePause() {
    switch (ActiveMovie1->PlayState()) {
    case TMediaEngine::psPlaying:
        PauseIfPlaying();
        break;
    case TMediaEngine::psPaused:
        Resume();
        break;
    default:
        break;
    }
}

void TVidOutForm::PauseIfPlaying() {
    if (ActiveMovie1->PlayState() != TMediaEngine::psPlaying)
        return;
    ActiveMovie1->Pause();
    TellPlayState(*ActiveMovie1);
    FollowSegmentEnd();
    if (OnPaused)
        OnPaused();
}

void TVidOutForm::StopMedia() {
    if (ActiveMovie1->PlayState() != TMediaEngine::psPlaying)
        return;
    ActiveMovie1->Stop();
    TellPlayState(*ActiveMovie1);
    if (const TTrackRecord* track = CurrentRecord())
        ActiveMovie1->SetCurrentPosition(track->StartPos);
    Session().SegmentEndArmed = true;
    FollowSegmentEnd();
}

void TVidOutForm::CloseMedia() {
    if (OnLettingGo)
        OnLettingGo();
    ClearPassage();
    if (ActiveMovie1->PlayState() != TMediaEngine::psStopped)
        ActiveMovie1->Stop();
    if (!MovieView->isHidden()) {
        MovieView->hide();
        ShowStartPicture(true);
    }
    MovieView->Clear();
    ActiveMovie1->SetFileName(QString());
    Session().SetMediaFile(QString());
    TellPlayState(*ActiveMovie1);
    MediaPath_.clear();
    FollowSegmentEnd();
}

void TVidOutForm::ReleaseMedia() {
    if (OnLettingGo)
        OnLettingGo();
    PauseIfPlaying();
    ActiveMovie1->Release();
}

void TVidOutForm::ReportEndOfTrack() {
    if (Controls_.TrackEnded)
        Controls_.TrackEnded();
}

void TVidOutForm::PollPosition() {
    const TTrackRecord* track = CurrentRecord();
    const double endPos = track ? track->EndPos : 0;
    const double position = ActiveMovie1->CurrentPosition();
    const int64_t p = RoundHalfEven(position);
    // The shot is the exact road to the end; this stays for an end missed.
    if (EndReached(endPos, position) && EndIsTheTracks(endPos, position)) {
        ReportEndOfTrack();
        return;
    }
    // Each tick corrects the shot for whatever changed since it was set.
    FollowSegmentEnd();
    bool changed = ShowPosition(p / 60, p % 60);
    changed |= ShowPlayState();
    if (TMyGauge* gauge = Controls_.Gauge1) {
        changed |= gauge->Progress() != int32_t(p);
        gauge->SetProgress(int32_t(p));
    }
    // Paused or stopped, the read-outs stay as they are until something
    // plays again, which starts the tick anew: the poll sleeps meanwhile.
    const int32_t state = ActiveMovie1->PlayState();
    if (!changed && (state == TMediaEngine::psPaused || state == TMediaEngine::psStopped) &&
        Controls_.Timer1)
        Controls_.Timer1->stop();
}

bool TVidOutForm::ShowPlayState() {
    TellPlayState(*ActiveMovie1);
    QString word;
    switch (ActiveMovie1->PlayState()) {
    case TMediaEngine::psWaiting:
        word = QCoreApplication::translate("TVidOutForm", "Waiting");
        break;
    case TMediaEngine::psStopped:
        word = QCoreApplication::translate("TVidOutForm", "Stopped");
        break;
    case TMediaEngine::psPlaying:
        word = QCoreApplication::translate("TVidOutForm", "Playing");
        break;
    case TMediaEngine::psPaused:
        word = QCoreApplication::translate("TVidOutForm", "Paused");
        break;
    default:
        break;
    }
    return SetLabelNow(Controls_.Label1, word);
}

bool TVidOutForm::ShowPosition(int64_t Minutes, int64_t Seconds) {
    if (ShowsTimeLeft_ && ActiveMovie1->Duration() > 0) {
        const TTrackRecord* track = CurrentRecord();
        const double end =
            track ? TrackEndInFile(*track, ActiveMovie1->Duration()) : ActiveMovie1->Duration();
        const double rate = ActiveMovie1->Rate() > 0 ? ActiveMovie1->Rate() : 1.0;
        const double left = std::max(0.0, end - double(Minutes * 60 + Seconds)) / rate;
        return SetLabelNow(Controls_.Label2, LeftClockText(RoundHalfEven(left)));
    }
    return SetLabelNow(Controls_.Label2, PositionText(Minutes, Seconds));
}

void TVidOutForm::SetShowTimeLeft(bool shown) {
    ShowsTimeLeft_ = shown;
    const int64_t p = RoundHalfEven(ActiveMovie1->CurrentPosition());
    ShowPosition(p / 60, p % 60);
}

TPassageLoop::TStep TVidOutForm::MarkPassage() {
    if (ActiveMovie1->FileName().isEmpty())
        return TPassageLoop::TStep::Ignored;
    const TPassageLoop::TStep step = Passage_.Press(ActiveMovie1->CurrentPosition());
    ShowPassageMarks();
    FollowPassage();
    return step;
}

void TVidOutForm::ClearPassage() {
    if (!Passage_.A())
        return;
    Passage_.Clear();
    ShowPassageMarks();
    FollowPassage();
}

void TVidOutForm::ShowPassageMarks() {
    if (TMyGauge* gauge = Controls_.Gauge1) {
        const auto mark = [](const std::optional<double>& at) {
            return at ? int32_t(RoundHalfEven(*at)) : -1;
        };
        gauge->SetMarks(mark(Passage_.A()), mark(Passage_.B()));
    }
}

void TVidOutForm::FollowPassage() {
    if (!Passage_.Looping() || ActiveMovie1->PlayState() != TMediaEngine::psPlaying) {
        PassageShot_->stop();
        return;
    }
    const double position = ActiveMovie1->CurrentPosition();
    // Sought past B: the loop waits until playback comes round to it again.
    if (position > *Passage_.B() && !PassageEndReached(*Passage_.B(), position)) {
        PassageShot_->stop();
        return;
    }
    PassageShot_->start(MillisecondsToPassageEnd(*Passage_.B(), position, ActiveMovie1->Rate()));
}

void TVidOutForm::PassageEndDue() {
    if (!Passage_.Looping() || ActiveMovie1->PlayState() != TMediaEngine::psPlaying)
        return;
    if (PassageEndReached(*Passage_.B(), ActiveMovie1->CurrentPosition())) {
        // The seek's arrival (ActiveMovie1PositionChange) sets the shot again.
        ActiveMovie1->SetCurrentPosition(*Passage_.A());
        return;
    }
    FollowPassage();
}

void TVidOutForm::FitToPicture() {
    const int dw = frameGeometry().width() - width();
    const int dh = frameGeometry().height() - height();
    const QRect screen = ScreenArea();
    const TWindowBounds bounds =
        FitBounds(ActiveMovie1->ImageSourceWidth(), ActiveMovie1->ImageSourceHeight(), dw, dh,
                  screen.width(), screen.height());
    setGeometry(screen.x() + bounds.Left, screen.y() + bounds.Top, bounds.Width(), bounds.Height());
    // A window of no size draws nothing: the pixels kept for it at its last
    // size go back to the system (a later picture's first paint makes them anew).
    if (size().isEmpty())
        if (QBackingStore* store = backingStore())
            store->resize(QSize(0, 0));
}

void TVidOutForm::Timer1Timer() {
    PollPosition();
}

void TVidOutForm::FollowSegmentEnd() {
    FollowPassage();
    const TTrackRecord* track = CurrentRecord();
    const double endPos = track ? track->EndPos : 0;
    // Paused, stopped or still opening there is nothing to wait for: a
    // resume, the open or the next tick sets the shot again.
    if (!EndArmed() || endPos == 0 || ActiveMovie1->PlayState() != TMediaEngine::psPlaying) {
        SegmentEndShot_->stop();
        ShotPosition_ = -1;
        return;
    }
    const double position = ActiveMovie1->CurrentPosition();
    const double rate = ActiveMovie1->Rate();
    SegmentEndShot_->start(ExactEnds() ? MillisecondsToExactSegmentEnd(endPos, position, rate)
                                       : MillisecondsToSegmentEnd(endPos, position, rate));
}

bool TVidOutForm::EnterChapterAt(double position) {
    if (!ExactEnds() || !Controls_.ChapterEntered)
        return false;
    const int32_t other = OtherChapterAt(Session().Tracks, Session().CurrentTrack, position);
    if (other < 0)
        return false;
    Controls_.ChapterEntered(other);
    return true;
}

bool TVidOutForm::EndIsTheTracks(double endPos, double position) {
    // Played up to its end, a chapter ends there and the play order goes on;
    // well past it, the listener sought into a later chapter.
    return !ExactEnds() || position < endPos + kPlaysOnSeconds || !EnterChapterAt(position);
}

void TVidOutForm::SegmentEndDue() {
    const TTrackRecord* track = CurrentRecord();
    const double endPos = track ? track->EndPos : 0;
    const double position = ActiveMovie1->CurrentPosition();
    if (ActiveMovie1->PlayState() == TMediaEngine::psPlaying && EndReached(endPos, position) &&
        EndIsTheTracks(endPos, position)) {
        ShotPosition_ = -1;
        ReportEndOfTrack();
        return;
    }
    // Not there yet (the sound started late, or a seek is on its way): look
    // again when it should be. A position that stands still is left to the
    // tick rather than looked at over and over.
    if (position == ShotPosition_)
        return;
    ShotPosition_ = position;
    FollowSegmentEnd();
}

// ---- Notifications of the control ----------------------------------------

void TVidOutForm::ActiveMovie1ReadyStateChange(int32_t ReadyState) {
    if (ReadyState == TMediaEngine::rsComplete && !ActiveMovie1->FileName().isEmpty()) {
        ActiveMovie1->Play();
        TellPlayState(*ActiveMovie1);
        FollowSegmentEnd();
    }
}

// The engine kept the loaded file's place after an error of an open file.
// While that file is still there to read (the disc did not go), the error was
// the first follower's, which the engine had taken to play on into.
// A seek reached its place, or the rate changed (it rides on a seek).
void TVidOutForm::ActiveMovie1PositionChange(double, double to) {
    Session().TellSeek(to);
    EnterChapterAt(to);
    FollowSegmentEnd();
}

void TVidOutForm::ShowDuration() {
    Session().SetLength(ActiveMovie1->Duration());
    const int64_t seconds = RoundHalfEven(ActiveMovie1->Duration());
    SetLabelNow(Controls_.Label4, ClockText(seconds));
    if (Controls_.Gauge1)
        Controls_.Gauge1->SetMaxValue(int32_t(seconds));
}

void TVidOutForm::ActiveMovie1OpenStateChange(int32_t OldState, int32_t NewState) {
    if (NewState != TMediaEngine::osOpen || OldState == TMediaEngine::osOpen)
        return;
    FitToPicture();
    ShowDuration();
    TellPlayState(*ActiveMovie1);
    if (Controls_.Timer1)
        Controls_.Timer1->start();
    if (TMyGauge* gauge = Controls_.Gauge1) {
        gauge->SetProgress(0);
        gauge->setEnabled(true);
    }
    // The slider's change handler writes the volume back and clears mute.
    if (Controls_.VolSlider)
        Controls_.VolSlider->SetSliderPosValue(
            double(SliderForAttenuation(ActiveMovie1->Volume())));
}

// Not in a message box: the play order goes on past a broken file (a run of
// tracks would stop at a box for each), and a file started by hand that
// fails leaves the strip as it was. The hint of the play state tells which
// file could not be played, once; the log tells why (GStreamer's error).
void TVidOutForm::ActiveMovie1Error() {
    if (FollowerFailed())
        return;
    const QString file = ActiveMovie1->FileName();
    qCWarning(PlaybackLog).noquote() << "the file could not be played:" << file;
    if (file == ErrorToldFor_ || !Controls_.Label1)
        return;
    ErrorToldFor_ = file;
    Controls_.Label1->setToolTip(
        QCoreApplication::translate("TVidOutForm", "The file %1 could not be played.")
            .arg(QFileInfo(file).fileName()));
}

// The engine stops on a follower it cannot open as on a read error of the
// loaded file. While the loaded file is still there the error was the
// follower's: it is loaded by name, fails as a track opened directly (and is
// told then), and becomes the current track.
bool TVidOutForm::FollowerFailed() {
    if (!ActiveMovie1->Released() || ActiveMovie1->LoadFailed())
        return false;
    const std::vector<std::string> followers = FollowerPathTexts();
    if (followers.empty() || !QFile::exists(HostPathNow(MediaPath_)))
        return false;
    MediaPath_ = followers.front();
    ActiveMovie1->SetFileName(HostPathNow(MediaPath_));
    if (Controls_.QueuedTrackStarted)
        Controls_.QueuedTrackStarted();
    return true;
}

void TVidOutForm::ActiveMovie1EndOfStream(int32_t) {
    ReportEndOfTrack();
}

// The queued file plays on from the end of the last one: the read-outs start
// over for it and the main window makes its track the current one.
void TVidOutForm::ActiveMovie1NextFileStarted() {
    // The first of the queue is what sounds now; the queue moves on below.
    const std::vector<std::string> followers = FollowerPathTexts();
    if (!followers.empty())
        MediaPath_ = followers.front();
    Session().SetMediaFile(ActiveMovie1->FileName());
    FitToPicture();
    ShowDuration();
    ClearPassage();
    ShowPosition(0, 0);
    if (Controls_.Gauge1)
        Controls_.Gauge1->SetProgress(0);
    if (Controls_.QueuedTrackStarted)
        Controls_.QueuedTrackStarted();
    FollowSegmentEnd();
}

void TVidOutForm::ActiveMovie1DurationChange() {
    ShowDuration();
}
