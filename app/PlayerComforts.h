#pragma once
// The listener's comforts bound to the window set: the player's actions (for
// the keys, the wheel, the player's menu and the desktop), the sleep timer,
// the bookmarks and the menu itself. Lives as long as the main window.
#include "base/QuietFailure.h"
#include "core/PlayerActions.h"
#include "core/ResumePoint.h"
#include "core/SkipAmounts.h"
#include "core/SmartRewind.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TMainForm;
class TCatForm2;
class TPlayerBookmarks;
class TGroupJumper;
class TPlayerInput;
class TPlayerMenu;
class TListeningTime;
class TSleepTimer;
class TSoundComforts;
class TTransportControls;
class TVidOutForm;

class TPlayerComforts : public QObject {
  public:
    TPlayerComforts(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                    TTransportControls* transport);

    const TPlayerActions& Actions() const { return Actions_; }
    TPlayerActions& Actions() { return Actions_; }
    TPlayerMenu* Menu() const { return Menu_; }
    TSleepTimer* Sleep() const { return Sleep_; }
    // The sound choice, the equalizer window and the output device.
    TSoundComforts* Sound() const { return Sound_; }
    TPlayerBookmarks* Bookmarks() const { return Bookmarks_; }
    // The lengths measured in the background and the time-left hint.
    TListeningTime* ListeningTime() const { return ListeningTime_; }
    // The rewind after a pause (a test gives it a clock of its own).
    TSmartRewind& Rewind() { return Rewind_; }
    // The jump to a time of the group (a test gives it a measure of its own).
    TGroupJumper* GroupJumper() const { return GroupJumper_; }

    // Loads a copied collection from a host folder (the window set's road).
    std::function<void(const QString& folder)> LoadFolder;
    // Asks the listener for a folder at once (tests); empty when the
    // listener cancels. Unset: the desktop's folder dialog, and the folder is
    // loaded when the listener has chosen.
    std::function<QString()> AskFolder;

  private:
    void BindActions();
    void BindSleepTimer();
    void ShowSleepLeft();
    void OpenCollectionFolder();
    void BindResume();
    void BindRate();
    void BindSkips();
    void BindJump();
    void BindSmartRewind();
    void BindTimeLeft();
    void BindPassage();
    // Opens the jump-to-a-time dialog over the main window.
    void AskJumpTime();
    // Where the listener is now; none while no track is current.
    std::optional<TResumePoint> ResumePointNow() const;
    // Writes it where the volume's point is kept (on a track change and a
    // pause).
    void SaveResumePoint();

    TMainForm* Main_;
    TCatForm2* Catalog_;
    TVidOutForm* Media_;
    TTransportControls* Transport_;
    TPlayerActions Actions_;
    TPlayerInput* Input_ = nullptr;
    TSleepTimer* Sleep_ = nullptr;
    TListeningTime* ListeningTime_ = nullptr;
    TPlayerMenu* Menu_ = nullptr;
    TSoundComforts* Sound_ = nullptr;
    TPlayerBookmarks* Bookmarks_ = nullptr;
    TQuietFailure SaveFailure_; // of the resume point written at a pause
    TSkipAmounts Skips_;
    TSmartRewind Rewind_;
    TGroupJumper* GroupJumper_ = nullptr;
    bool JumpWithinGroup_ = false; // the dialog's switch as last used
};
