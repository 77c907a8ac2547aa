#include "app/RecentBinding.h"

#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "controls/ErrorReport.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "core/PlayerActions.h"
#include "platform/Drives.h"
#include "platform/Errors.h"
#include "platform/FileChecks.h"
#include "platform/IniFile.h"
#include "platform/RawFileNames.h"
#include "platform/Text1251.h"
#include "playback/ClockText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {
QString CleanFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The root of an optical drive: a disc opened as a folder is still a disc.
bool IsDriveRoot(const QString& folder) {
    for (const TDrive& drive : OpticalDrives())
        if (!drive.Root.isEmpty() && CleanFolder(drive.Root) == folder)
            return true;
    return false;
}

QString DiscTitle(const std::string& iniFileName, int32_t volume) {
    return QCoreApplication::translate("TRecentBinding", "%1, volume %2")
        .arg(ToUnicode(iniFileName))
        .arg(volume);
}
} // namespace

TRecentBinding::TFolderOpening::TFolderOpening(TRecentBinding* binding, const QString& folder)
    : Binding_(binding) {
    if (Binding_)
        Binding_->OpeningFolder_ = CleanFolder(folder);
}

TRecentBinding::TFolderOpening::~TFolderOpening() {
    if (Binding_)
        Binding_->OpeningFolder_.clear();
}

TRecentBinding::TRecentBinding(TMainForm* main, TPlayerActions& actions,
                               std::function<void(const QString& folder)> loadFolder)
    : QObject(main), Main_(main), LoadFolder_(std::move(loadFolder)) {
    List_.Read();
    QPointer<TRecentBinding> self(this);
    CollectionLoaded.Register([self](bool) {
        if (self)
            self->Current_ = false; // until the new volume's entry is made
    });
    ::VolumeLoaded.Register([self] {
        if (self)
            self->VolumeLoaded();
    });
    actions.RecentCollections = [self] { return self ? self->Captions() : std::vector<QString>(); };
    actions.OpenRecentCollection = [self](size_t index) {
        if (self)
            self->Open(index);
    };
    // A track started (not the catalog's own reset of the current track
    // while a load reads the new catalog).
    CurrentTrackChanged.Register([self](int32_t) {
        if (self)
            self->KeepPlace();
    });
    connect(&Session(), &TPlayerSession::PlayStateChanged, this,
            ReportingErrors([this](int32_t state) {
                if (state == TPlayerSession::psPaused || state == TPlayerSession::psStopped)
                    KeepPlace();
            }));
    // The place moves with the tick; the file is written at the moments above.
    if (main->Timer1)
        connect(main->Timer1, &QTimer::timeout, this, [this] { StandsNow(); });
    // Before the close lets go of the recording, its place is still known.
    main->installEventFilter(this);
}

bool TRecentBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Main_ && event->type() == QEvent::Close) {
        try {
            KeepPlace();
        } catch (...) {
            ReportCurrentException();
        }
    }
    return false;
}

void TRecentBinding::VolumeLoaded() {
    TRecentCollection entry;
    if (!OpeningFolder_.isEmpty() && !IsDriveRoot(OpeningFolder_)) {
        entry.Kind = TRecentCollection::Folder;
        entry.FolderPath = OpeningFolder_;
        entry.Title = QFileInfo(OpeningFolder_).fileName();
        if (entry.Title.isEmpty())
            entry.Title = ShownHostPath(OpeningFolder_);
    } else {
        const TPlayerSession& s = Session();
        if (s.IniFileName.empty() || s.IniFileName == kErrorText)
            return; // a disc that names no volume cannot be found again
        entry.Kind = TRecentCollection::Disc;
        entry.IniFileName = s.IniFileName;
        entry.Volume = s.LoadedVolume;
        entry.Title = DiscTitle(entry.IniFileName, entry.Volume);
    }
    List_.Opened(std::move(entry));
    Current_ = true;
    EntryTracks_ = Session().Tracks.data();
    // Written once the load is done: the first sound does not wait for the
    // disk (the first track's start writes it too).
    QTimer::singleShot(0, this, ReportingErrors([this] { Write(); }));
}

void TRecentBinding::StandsNow() {
    const TPlayerSession& s = Session();
    const TTrackRecord* track = s.CurrentRecord();
    // While a load reads another catalog, the old recording still stops
    // under the new records: the records must be the ones of the entry.
    if (!Current_ || !s.CatalogLoaded || !track || s.MediaFile.isEmpty() ||
        s.Tracks.data() != EntryTracks_)
        return;
    List_.StandsAt(s.CurrentTrack, ToUnicode(track->Title),
                   std::max(0.0, s.Position() - track->StartPos));
}

void TRecentBinding::KeepPlace() {
    if (!Current_)
        return;
    StandsNow();
    Write();
}

void TRecentBinding::Write() {
    // A list that cannot be kept is no reason for a box at every pause.
    try {
        List_.Write();
        WriteFailure_.Tell({});
    } catch (const EPlatformError& error) {
        WriteFailure_.Tell(error.what());
    }
}

std::vector<QString> TRecentBinding::Captions() const {
    std::vector<QString> captions;
    for (const TRecentCollection& e : List_.Entries()) {
        if (e.Track < 0 || e.TrackTitle.isEmpty())
            captions.push_back(e.Title);
        else
            captions.push_back(
                QCoreApplication::translate("TRecentBinding", "%1 — %2, time %3")
                    .arg(e.Title, e.TrackTitle, ClockText(RoundHalfEven(e.Position))));
    }
    return captions;
}

char TRecentBinding::DriveOfDisc(const TRecentCollection& disc) const {
    for (const TDrive& drive : OpticalDrives()) {
        const std::string root = std::string(1, drive.Letter) + ":\\";
        if (!FileFound(root + "Data\\All.dat"))
            continue;
        const TIniFile setup(root + "setup.inf");
        if (setup.ReadString("Main", "IniFileName", kErrorText) == disc.IniFileName &&
            setup.ReadInteger("Main", "Volume", 0) == disc.Volume)
            return drive.Letter;
    }
    return 0;
}

void TRecentBinding::Open(size_t index) {
    if (index >= List_.Entries().size())
        return;
    const TRecentCollection entry = List_.Entries()[index];
    if (entry.Kind == TRecentCollection::Folder) {
        if (!QFileInfo(entry.FolderPath).isDir()) {
            ShowMessage(QCoreApplication::translate(
                            "TRecentBinding",
                            "The folder %1 is not there any more; it is taken off the recent list.")
                            .arg(ShownHostPath(entry.FolderPath)));
            if (index == 0)
                Current_ = false;
            List_.Remove(index);
            Write();
            return;
        }
        if (LoadFolder_)
            LoadFolder_(entry.FolderPath);
        return;
    }
    const char letter = DriveOfDisc(entry);
    if (!letter) {
        ShowMessage(QCoreApplication::translate(
                        "TRecentBinding",
                        "%1 is in no drive. Insert the disc of volume %2 and choose it again.")
                        .arg(entry.Title)
                        .arg(entry.Volume));
        return;
    }
    if (LoadFolder_)
        LoadFolder_(DriveRoot(letter));
}
