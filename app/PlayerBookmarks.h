#pragma once
// The bookmarks bound to the window set: the loaded volume's store, the
// actions that add one and open the Bookmarks window, the catalog tree's
// menu item, the automatic bookmarks where the listener left off (the close,
// another volume loaded, the sleep timer's end), and the window itself.
// Lives as long as the main window.
#include "base/QuietFailure.h"
#include "core/Bookmarks.h"
#include "core/PlayerActions.h"
#include "core/ResumePoint.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

class TBookmarksWindow;
class TCatForm2;
class TMainForm;
class TVidOutForm;

class TPlayerBookmarks : public QObject {
  public:
    TPlayerBookmarks(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                     TPlayerActions& actions, QObject* parent);

    // The loaded volume's bookmarks, read anew when the volume changed (a
    // file that does not read is told here).
    TBookmarkStore& Store();
    // Null until the listener first opens it.
    TBookmarksWindow* Window() const;

    // A bookmark of the listener's where they are now; nothing while no
    // track is open.
    void AddHere();
    // From the catalog: where the listener is when it is the track playing,
    // else the track's start.
    void AddAtTrack(int32_t index);
    // The sleep timer paused playback: an automatic bookmark there.
    void MarkSleepEnd();
    // Opens the Bookmarks window (or brings it to the front).
    void ShowWindow();
    // Starts the bookmark's track at its position.
    void PlayFrom(size_t at);

  private:
    // Adds to the store; answers what failed. Shows the new one in the window.
    QString Keep(TBookmark bookmark);
    QString KeepLeftOff(const TResumePoint& leftOff);
    void Tell(const QString& text);
    // The window's rows anew, when it is shown.
    void Refresh(std::optional<size_t> select = {});

    TMainForm* Main_;
    TVidOutForm* Media_;
    TBookmarkStore Store_;
    QPointer<TBookmarksWindow> Window_;
    TQuietFailure AutomaticFailure_;
    // The track last started and its recording: where the listener left off
    // is that track, also once another volume's catalog has replaced it.
    int32_t Started_ = -1;
    std::string StartedRecording_;
};
