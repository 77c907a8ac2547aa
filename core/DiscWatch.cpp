/*
 * Compares the drive with what the last tick saw and acts only on a change: an arrival leads to
 * resuming or loading, a departure to pausing. The stored flag is changed before any action runs,
 * so one arrival is not handled twice.
 */
#include "core/DiscWatch.h"

#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "core/Log.h"

namespace {
void Run(const std::function<void()>& action) {
    if (action)
        action();
}
} // namespace

TDiscWatchStep TDiscWatch::Tick(const TDiscWatchLinks& links) {
    const bool present = links.DiscPresent();
    if (!DiscSeen_ && present) {
        DiscSeen_ = true;
        const int32_t volume = links.DiscVolume();
        if (volume == Session().LoadedVolume) {
            qCDebug(CoreLog, "disc watch: the loaded volume %d is back, playback resumes",
                    int(volume));
            Run(links.ResumePlayback);
            return TDiscWatchStep::Resumed;
        }
        qCDebug(CoreLog, "disc watch: volume %d seen in place of volume %d, it is loaded",
                int(volume), int(Session().LoadedVolume));
        // No tick runs during the load, not even from its message processing;
        // the watch goes on afterwards also when the load failed.
        Run(links.StopTicks);
        // The destructor restarts the ticks on a return and on an exception alike. RestartTicks
        // must not throw, as an exception leaving this destructor ends the program.
        struct TRestart {
            const std::function<void()>& Restart;
            ~TRestart() { Run(Restart); }
        } restart{links.RestartTicks};
        Run(links.LoadNewVolume);
        return TDiscWatchStep::Loaded;
    }
    if (DiscSeen_ && !present) {
        DiscSeen_ = false;
        qCDebug(CoreLog, "disc watch: the disc is gone, playback pauses");
        Run(links.PausePlayback);
        return TDiscWatchStep::Paused;
    }
    return TDiscWatchStep::Nothing;
}
