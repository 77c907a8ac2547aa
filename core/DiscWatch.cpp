#include "core/DiscWatch.h"

#include "base/PlayerSession.h"
#include "base/Settings.h"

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
        if (links.DiscVolume() == Session().LoadedVolume) {
            Run(links.ResumePlayback);
            return TDiscWatchStep::Resumed;
        }
        // No tick runs during the load, not even from its message processing;
        // the watch goes on afterwards also when the load failed.
        Run(links.StopTicks);
        struct TRestart {
            const std::function<void()>& Restart;
            ~TRestart() { Run(Restart); }
        } restart{links.RestartTicks};
        Run(links.LoadNewVolume);
        return TDiscWatchStep::Loaded;
    }
    if (DiscSeen_ && !present) {
        DiscSeen_ = false;
        Run(links.PausePlayback);
        return TDiscWatchStep::Paused;
    }
    return TDiscWatchStep::Nothing;
}
