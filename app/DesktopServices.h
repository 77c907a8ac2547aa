#pragma once
// The player's services on the listener's session bus, when there is one:
// the hand-over from a second start and the media player interfaces the
// desktop's media keys and sound applets use. Without a bus the player runs
// as it would without them. They reach the player through its actions and
// read its state from the session; they know no window.
#include "app/DesktopLinks.h"

#include <QDBusConnection>
#include <QString>
#include <memory>

class TInstanceHandover;
class TMprisService;
class TPlayerSession;

class TDesktopServices {
  public:
    TDesktopServices(TDesktopLinks links, const TPlayerSession& session,
                     const QDBusConnection& bus);
    ~TDesktopServices();
    TDesktopServices(const TDesktopServices&) = delete;
    TDesktopServices& operator=(const TDesktopServices&) = delete;

    // Loads the folder of the command line (if any) once the event loop runs.
    void LoadAtStart(const QString& folder);
    TMprisService* Mpris() const { return Mpris_.get(); }
    TInstanceHandover* Handover() const { return Handover_.get(); }

  private:
    TDesktopLinks Links_;
    std::unique_ptr<TInstanceHandover> Handover_;
    std::unique_ptr<TMprisService> Mpris_;
};

// The second start's part: hands the folder (or nothing) to the copy that
// runs, over the session bus. Nothing is shown; a missing bus or a copy that
// does not answer ends the start all the same.
void HandOverFromSecondStart(int argc, char** argv, const QString& folder);
