#pragma once
// The disc watch: nothing is loaded at start; each tick looks for the
// collection disc. A disc that comes with another volume than LoadedVolume
// is loaded; the same volume coming back resumes playback; a disc that goes
// pauses it. The watch holds one state, whether the disc was seen at the last
// tick.
#include <cstdint>
#include <functional>

// What a tick reaches outside the watch. DiscPresent and DiscVolume must be
// set; an empty action is skipped.
struct TDiscWatchLinks {
    // The collection disc is in a drive (the locator's DiscInserted).
    std::function<bool()> DiscPresent;
    // The volume number of the disc in the drive (ReadDiscVolume).
    std::function<int32_t()> DiscVolume;
    std::function<void()> ResumePlayback;
    std::function<void()> PausePlayback;
    // The ticks stop during a load, and start again after it, also when the
    // load ends with an exception.
    std::function<void()> StopTicks;
    std::function<void()> RestartTicks;
    std::function<void()> LoadNewVolume;
};

// What one tick did.
enum class TDiscWatchStep { Nothing, Resumed, Loaded, Paused };

class TDiscWatch {
  public:
    // One look at the drive. An exception of the load passes through, after
    // the ticks were restarted; the disc then counts as seen (it is loaded
    // again only after it has gone and come back).
    TDiscWatchStep Tick(const TDiscWatchLinks& links);
    bool DiscSeen() const { return DiscSeen_; }

  private:
    bool DiscSeen_ = false;
};
