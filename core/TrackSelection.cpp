// Track selection and play modes: every way of starting a recording ends in
// PlayTrack, which hands the file to the media engine and brings every window
// up to date through the reports.
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayMode.h"
#include "base/Reports.h"
#include "base/StrBox.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "core/PlayOrderDecisions.h"
#include "core/SkinLabel.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/Text1251.h"

#include <QCoreApplication>

std::string IllustrationFolder;
const char* const kOtherDiscMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Данное произведение находится на другом диске. Файл:");

namespace {
std::string MediaFileName(int32_t index) {
    return Tracks[static_cast<size_t>(index)].MediaPath + ".mp3";
}

bool MediaFileFound(const std::string& name) {
    const std::string path = LocateInFolder(MediaFolder, name);
    return !path.empty() && FileFound(path);
}
} // namespace

void TMainForm::PlayTrack(int32_t index) {
    PlayTrackAt(index, 0.0);
}

void TMainForm::PlayTrackAt(int32_t index, double start) {
    // An index past the catalog (a play list of another collection) is none.
    if (!CatalogLoaded || index < 0 || index >= static_cast<int32_t>(Tracks.size()))
        return;
    const std::string name = MediaFileName(index);
    ReportFolderOf(name);
    const std::string path = LocateInFolder(MediaFolder, name);
    if (path.empty() || !FileFound(path)) {
        ShowMessage(QCoreApplication::translate("TMainForm", kOtherDiscMessage) + ToUnicode(name));
        return;
    }
    DecidedFollower_ = FollowerOf(index);
    const std::string next = QueuablePath(index, DecidedFollower_);
    QueuedTrack_ = next.empty() ? -1 : DecidedFollower_;
    if (Links_.OpenMediaFile)
        Links_.OpenMediaFile(path, start, next);
    ShowTrackStarted(index, name);
}

void TMainForm::ReportFolderOf(const std::string& name) {
    const std::string folder = FolderPart(name);
    if (folder != IllustrationFolder) {
        FolderChanged(folder);
        IllustrationFolder = folder;
    }
}

void TMainForm::ShowTrackStarted(int32_t index, const std::string& name) {
    Label5->SetTextCut(ToUnicode(name));
    TrackOpened(index);
    const int32_t previous = CurrentTrack;
    CurrentTrack = index;
    CurrentTrackChanged(index);
    if (Links_.SelectTrackInCatalog)
        Links_.SelectTrackInCatalog(CurrentTrack);
    if (previous != -1 && Links_.RepaintTrackInCatalog)
        Links_.RepaintTrackInCatalog(previous);
    raise();
    // Let the windows repaint before the caller goes on.
    QCoreApplication::processEvents();
}

int32_t TMainForm::FollowerOf(int32_t index) const {
    if (!Links_.Tree || index < 0 || index >= static_cast<int32_t>(Tracks.size()))
        return -1;
    return TrackAfterEnd(*Links_.Tree, PlayMode, index);
}

std::string TMainForm::QueuablePath(int32_t index, int32_t follower) const {
    if (index < 0 || index >= static_cast<int32_t>(Tracks.size()) ||
        Tracks[static_cast<size_t>(index)].EndPos != 0 || follower < 0 ||
        follower >= static_cast<int32_t>(Tracks.size()))
        return {};
    const std::string path = LocateInFolder(MediaFolder, MediaFileName(follower));
    return !path.empty() && FileFound(path) ? path : std::string();
}

void TMainForm::QueuedTrackStarted() {
    const int32_t index = QueuedTrack_;
    if (!CatalogLoaded || index < 0 || index >= static_cast<int32_t>(Tracks.size()))
        return;
    const std::string name = MediaFileName(index);
    ReportFolderOf(name);
    DecidedFollower_ = FollowerOf(index);
    const std::string next = QueuablePath(index, DecidedFollower_);
    QueuedTrack_ = -1;
    if (Links_.QueueMediaFile && Links_.QueueMediaFile(next) && !next.empty())
        QueuedTrack_ = DecidedFollower_;
    ShowTrackStarted(index, name);
}

// A random follower is drawn once per track, and again only when a mode is
// chosen; the other modes follow the checked tracks as they are now.
void TMainForm::RequeueFollower(bool modeChosen) {
    if (!CatalogLoaded || CurrentTrack < 0 || !Links_.QueueMediaFile)
        return;
    if (PlayMode == pmRandom && !modeChosen)
        return;
    const int32_t follower = FollowerOf(CurrentTrack);
    if (follower == DecidedFollower_ && !modeChosen)
        return;
    const std::string next = QueuablePath(CurrentTrack, follower);
    if (!Links_.QueueMediaFile(next))
        return; // the engine plays on into the one it took
    DecidedFollower_ = follower;
    QueuedTrack_ = next.empty() ? -1 : follower;
}

void TMainForm::MediaPlayer1Notify() {
    QueuedTrack_ = -1;
    if (Links_.Tree)
        PlayTrack(TrackAfterEnd(*Links_.Tree));
}

void TMainForm::NextBtnClick() {
    if (Links_.Tree)
        PlayTrack(NextTrack(*Links_.Tree, CurrentTrack));
}

void TMainForm::PrevBtnClick() {
    if (Links_.Tree)
        PlayTrack(PreviousTrack(*Links_.Tree, CurrentTrack));
}

void TMainForm::RepAllBtnClick() {
    PlayMode = pmRepeatAll;
    RequeueFollower(true);
}
void TMainForm::RepDiskBtnClick() {
    PlayMode = pmRepeatGroup;
    RequeueFollower(true);
}
void TMainForm::RepeatBtnClick() {
    PlayMode = pmRepeatCurrent;
    RequeueFollower(true);
}
void TMainForm::RndBtnClick() {
    PlayMode = pmRandom;
    RequeueFollower(true);
}

void TMainForm::TestBtnClick() {
    std::vector<std::string> missing;
    for (int32_t i = 0; i < static_cast<int32_t>(Tracks.size()); ++i) {
        const std::string name = MediaFileName(i);
        if (!MediaFileFound(name))
            missing.push_back(name);
    }
    if (missing.empty())
        return;
    std::string lines;
    for (const std::string& name : missing)
        lines += name + "\r\n";
    // A failure to write reaches the default error report naming the file,
    // and the list is not shown.
    WriteFileAtomically("C:\\Player_Error.txt", lines);
    ShowMessage(ToUnicode(lines));
}
