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

const char* const kOtherDiscMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Данное произведение находится на другом диске. Файл:");

namespace {
std::string MediaFileName(int32_t index) {
    return Session().Tracks[static_cast<size_t>(index)].MediaPath + ".mp3";
}

bool MediaFileFound(const std::string& name) {
    const std::string path = LocateInFolder(Session().MediaFolder, name);
    return !path.empty() && FileFound(path);
}

// How many tracks ahead the followers are queued at most: playbin reads a
// file of less than about a second at once and asks for the next, so a run of
// short tracks is taken several tracks ahead of the one that sounds.
constexpr size_t kFollowersAhead = 8;
// A follower this large sounds long enough (6 s of a 320 kbit/s MP3, 1.5 s of
// CD sound) before playbin asks for its successor that the successor is
// queued once it sounds; past a smaller one the next is queued at once.
constexpr qint64 kShortFileBytes = 256 * 1024;

bool ShortFile(const std::string& pathText) {
    return QFileInfo(ToHostPath(pathText)).size() < kShortFileBytes;
}

bool TrackChecked(const TCatalogTree* tree, int32_t index) {
    const TTreeNode* node = tree ? tree->FindTrackNode(index) : nullptr;
    return node && node->Checked();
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
    ReportFolderOf(name);
    const std::string path = LocateInFolder(Session().MediaFolder, name);
    if (path.empty() || !FileFound(path)) {
        ShowMessage(QCoreApplication::translate("TMainForm", kOtherDiscMessage) + ToUnicode(name));
        return;
    }
    TFollowerChain chain = FollowerChain(index, {});
    QueuedTracks_ = std::move(chain.Tracks);
    if (Links_.OpenMediaFile)
        Links_.OpenMediaFile(path, start, chain.Paths);
    ShowTrackStarted(index, name);
}

void TMainForm::ReportFolderOf(const std::string& name) {
    const std::string folder = FolderPart(name);
    if (folder != Session().IllustrationFolder) {
        FolderChanged(folder);
        Session().IllustrationFolder = folder;
    }
}

void TMainForm::ShowTrackStarted(int32_t index, const std::string& name) {
    Label5->SetTextCut(ToUnicode(name));
    TrackOpened(index);
    const int32_t previous = Session().CurrentTrack;
    Session().SetCurrentTrack(index);
    CurrentTrackChanged(index);
    if (Links_.SelectTrackInCatalog)
        Links_.SelectTrackInCatalog(Session().CurrentTrack);
    if (previous != -1 && Links_.RepaintTrackInCatalog)
        Links_.RepaintTrackInCatalog(previous);
    raise();
    // Let the windows repaint before the caller goes on.
    QCoreApplication::processEvents();
}

int32_t TMainForm::FollowerOf(int32_t index) const {
    if (!Links_.Tree || index < 0 || index >= static_cast<int32_t>(Session().Tracks.size()))
        return -1;
    return TrackAfterEnd(*Links_.Tree, Session().PlayMode, index);
}

std::string TMainForm::QueuablePath(int32_t index, int32_t follower) const {
    if (index < 0 || index >= static_cast<int32_t>(Session().Tracks.size()) ||
        Session().Tracks[static_cast<size_t>(index)].EndPos != 0 || follower < 0 ||
        follower >= static_cast<int32_t>(Session().Tracks.size()))
        return {};
    const std::string path = LocateInFolder(Session().MediaFolder, MediaFileName(follower));
    return !path.empty() && FileFound(path) ? path : std::string();
}

TFollowerChain TMainForm::FollowerChain(int32_t index, const std::vector<int32_t>& decided) const {
    TFollowerChain chain;
    // What was decided before stays as far as it can still be queued.
    int32_t last = index;
    for (size_t i = 0; i < decided.size() && i < kFollowersAhead; ++i) {
        std::string path = QueuablePath(last, decided[i]);
        if (path.empty())
            break;
        last = decided[i];
        chain.Tracks.push_back(last);
        chain.Paths.push_back(std::move(path));
    }
    // The next one always; more only behind short ones.
    while (chain.Tracks.size() < kFollowersAhead &&
           (chain.Paths.empty() || ShortFile(chain.Paths.back()))) {
        const int32_t follower = FollowerOf(last);
        std::string path = QueuablePath(last, follower);
        if (path.empty())
            break;
        last = follower;
        chain.Tracks.push_back(last);
        chain.Paths.push_back(std::move(path));
    }
    return chain;
}

void TMainForm::QueueFollowers(int32_t index, const std::vector<int32_t>& kept) {
    if (!Links_.QueueMediaFiles)
        return;
    TFollowerChain chain = FollowerChain(index, kept);
    if (Links_.QueueMediaFiles(chain.Paths)) {
        QueuedTracks_ = std::move(chain.Tracks);
        return;
    }
    // The engine plays on into the first followers queued before, which it
    // has taken already; what follows them is decided after them.
    const std::vector<int32_t> before = QueuedTracks_;
    for (size_t taken = 1; taken <= before.size(); ++taken) {
        chain = FollowerChain(index, std::vector<int32_t>(before.begin(), before.begin() + taken));
        if (chain.Tracks.size() >= taken && Links_.QueueMediaFiles(chain.Paths)) {
            QueuedTracks_ = std::move(chain.Tracks);
            return;
        }
    }
}

void TMainForm::QueuedTrackStarted() {
    if (!Session().CatalogLoaded || QueuedTracks_.empty())
        return;
    const int32_t index = QueuedTracks_.front();
    if (index < 0 || index >= static_cast<int32_t>(Session().Tracks.size()))
        return;
    const std::string name = MediaFileName(index);
    ReportFolderOf(name);
    // The followers after it were decided already (a random one is drawn
    // once); one more is decided at the far end.
    QueuedTracks_.erase(QueuedTracks_.begin());
    QueueFollowers(index, QueuedTracks_);
    ShowTrackStarted(index, name);
}

// A random follower is drawn once and stays while its track stays checked,
// until a mode is chosen; the other modes follow the checked tracks as they
// are now.
void TMainForm::RequeueFollower(bool modeChosen) {
    if (!Session().CatalogLoaded || Session().CurrentTrack < 0 ||
        Session().CurrentTrack >= static_cast<int32_t>(Session().Tracks.size()))
        return;
    std::vector<int32_t> kept;
    if (Session().PlayMode == pmRandom && !modeChosen)
        for (const int32_t follower : QueuedTracks_) {
            if (!TrackChecked(Links_.Tree, follower))
                break;
            kept.push_back(follower);
        }
    QueueFollowers(Session().CurrentTrack, kept);
}

void TMainForm::CheckedTracksChanged() {
    RequeueFollower(false);
}

void TMainForm::MediaPlayer1Notify() {
    QueuedTracks_.clear();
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
