// Track selection and play modes: every way of starting a recording ends in
// PlayTrack, which hands the file to the media engine and brings every window
// up to date through the reports.
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/StrBox.h"
#include "catalog/CatalogTree.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "core/PlayOrderDecisions.h"
#include "core/SkinLabel.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

// Only marked for translation here; the lookup happens when PlayTrackAt shows it.
const char* const kOtherDiscMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Данное произведение находится на другом диске. Файл:");

namespace {
std::string MediaFileName(int32_t index) {
    return TrackFileName(index);
}

// LocateInFolder answers only a file that is there.
bool MediaFileFound(const std::string& name) {
    return !LocateInFolder(Session().MediaFolder, name).empty();
}

} // namespace

void TMainForm::PlayTrack(int32_t index) {
    PlayTrackAt(index, 0.0);
}

void TMainForm::PlayTrackAt(int32_t index, double start) {
    // An index past the catalog (a play list of another collection) is none.
    if (!Session().CatalogLoaded || index < 0 ||
        index >= static_cast<int32_t>(Session().Tracks.size()))
        return;
    const std::string name = MediaFileName(index);
    // Reported before the file is looked for, so the folder changes even when the track turns out
    // to be on another disc. In that case the queue and the current track stay as they were.
    ReportFolderOf(name);
    const std::string path = LocateInFolder(Session().MediaFolder, name);
    if (path.empty()) {
        ShowMessage(QCoreApplication::translate("TMainForm", kOtherDiscMessage) + ToUnicode(name));
        return;
    }
    // A folder's chapter plays from its own start, and a place before it
    // (a resume's rewind) is that start; a disc's tracks start as they did.
    if (Session().Folder.Loaded())
        start = std::max(start, Session().Tracks[static_cast<size_t>(index)].StartPos);
    // The queue is started first because the engine gets the followers together with the file it
    // opens.
    const std::vector<std::string>& followers = Queue_.Start(index);
    if (Links_.OpenMediaFile)
        Links_.OpenMediaFile(path, start, followers);
    ShowTrackStarted(index, name);
}

void TMainForm::ReportFolderOf(const std::string& name) {
    const std::string folder = FolderPart(name);
    // Compared with the folder last reported, so a run of tracks from one folder reports it once.
    // The session takes the new folder only after FolderChanged has returned.
    if (folder != Session().IllustrationFolder) {
        FolderChanged(folder);
        Session().IllustrationFolder = folder;
    }
}

// The common last step of PlayTrackAt, QueuedTrackStarted and ChapterEntered: it updates the
// windows and the session but starts no sound. The index must already be checked against the
// catalog.
void TMainForm::ShowTrackStarted(int32_t index, const std::string& name) {
    Label5->SetTextCut(ToUnicode(name));
    TrackOpened(index);
    // Read before SetCurrentTrack overwrites it; the catalog needs it below to redraw the row that
    // was current. -1 means there was none.
    const int32_t previous = Session().CurrentTrack;
    Session().SetCurrentTrack(index);
    CurrentTrackChanged(index);
    if (Links_.SelectTrackInCatalog)
        Links_.SelectTrackInCatalog(Session().CurrentTrack);
    if (previous != -1 && Links_.RepaintTrackInCatalog)
        Links_.RepaintTrackInCatalog(previous);
    raise();
}

// Gives the queue its view of the session. The functions read the tree, mode and records when
// called, so the queue sees later changes without new links. Some hold this form's pointer and
// must not be used after it is gone.
TPlayQueueLinks TMainForm::PlayQueueLinks() {
    TPlayQueueLinks links;
    links.Tree = [this] { return static_cast<const TCatalogTree*>(Links_.Tree); };
    links.Mode = [] { return Session().PlayMode; };
    links.Records = []() -> const std::vector<TTrackRecord>& { return Session().Tracks; };
    links.FindTrackFile = [](int32_t index) {
        return LocateInFolder(Session().MediaFolder, MediaFileName(index));
    };
    links.FileSize = [](const std::string& pathText) {
        return int64_t(QFileInfo(ToHostPath(pathText)).size());
    };
    links.HandFollowers = [this](const std::vector<std::string>& paths) {
        // Without an engine to hand the files to, the hand-over counts as done.
        return !Links_.QueueMediaFiles || Links_.QueueMediaFiles(paths);
    };
    return links;
}

// The engine has already gone on to the queued file, so nothing is opened here; the session and
// the windows catch up with it.
void TMainForm::QueuedTrackStarted() {
    if (!Session().CatalogLoaded)
        return;
    // Must come before the queue advances and ShowTrackStarted changes the current track, as it
    // names the one that just ended.
    if (Links_.TrackHeardOut)
        Links_.TrackHeardOut(Session().CurrentTrack);
    const int32_t index = Queue_.Advance();
    if (index < 0 || index >= static_cast<int32_t>(Session().Tracks.size()))
        return;
    const std::string name = MediaFileName(index);
    ReportFolderOf(name);
    ShowTrackStarted(index, name);
}

void TMainForm::ChapterEntered(int32_t index) {
    if (!Session().CatalogLoaded || index < 0 ||
        index >= static_cast<int32_t>(Session().Tracks.size()))
        return;
    // The queue starts anew from this chapter and its followers replace the earlier ones in the
    // engine; the file itself is not opened again.
    const std::vector<std::string>& followers = Queue_.Start(index);
    if (Links_.QueueMediaFiles)
        Links_.QueueMediaFiles(followers);
    ShowTrackStarted(index, MediaFileName(index));
}

// True when a mode button was pressed, false when only the checks changed; the queue gets the
// difference.
void TMainForm::RequeueFollower(bool modeChosen) {
    if (Session().CatalogLoaded)
        Queue_.Requeue(modeChosen);
}

void TMainForm::CheckedTracksChanged() {
    RequeueFollower(false);
}

void TMainForm::MediaPlayer1Notify() {
    if (Session().CatalogLoaded && Links_.TrackHeardOut)
        Links_.TrackHeardOut(Session().CurrentTrack);
    // The ended track is reported first, then the queue is emptied, and only then is the next
    // track chosen. If TrackAfterEnd answers an index outside the catalog, PlayTrackAt ignores it
    // and nothing new starts.
    Queue_.Clear();
    if (Links_.Tree)
        PlayTrack(TrackAfterEnd(*Links_.Tree));
}

void TMainForm::NextBtnClick() {
    if (Links_.Tree)
        PlayTrack(NextTrack(*Links_.Tree, Session().CurrentTrack));
}

void TMainForm::PrevBtnClick() {
    if (Links_.Tree)
        PlayTrack(PreviousTrack(*Links_.Tree, Session().CurrentTrack));
}

void TMainForm::RepAllBtnClick() {
    // The mode is set before requeuing because the queue reads it from the session through its
    // Mode link; the other mode buttons keep the same order.
    Session().SetPlayMode(pmRepeatAll);
    RequeueFollower(true);
}
void TMainForm::RepDiskBtnClick() {
    Session().SetPlayMode(pmRepeatGroup);
    RequeueFollower(true);
}
void TMainForm::RepeatBtnClick() {
    Session().SetPlayMode(pmRepeatCurrent);
    RequeueFollower(true);
}
void TMainForm::RndBtnClick() {
    Session().SetPlayMode(pmRandom);
    RequeueFollower(true);
}

void TMainForm::TestBtnClick() {
    std::vector<std::string> missing;
    // Goes through the whole catalog, checked or not, with a line for each track whose file is not
    // found. When none is missing, no message appears and an earlier list on disk stays.
    for (int32_t i = 0; i < static_cast<int32_t>(Session().Tracks.size()); ++i) {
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
