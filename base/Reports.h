#pragma once
// The player's reports: whoever reacts registers a handler; the reporting
// code calls them at once, in order of registration, and goes on when they
// return. The reporting code does not know the reacting windows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

template <typename... Args> class TReport {
  public:
    using Handler = std::function<void(Args...)>;
    void Register(Handler h) { Handlers_.push_back(std::move(h)); }
    void Clear() { Handlers_.clear(); }
    void operator()(Args... args) const {
        for (const auto& h : Handlers_)
            h(args...);
    }

  private:
    std::vector<Handler> Handlers_;
};

// PlayTrack: the track's folder changed (path text below the media folder).
extern TReport<const std::string&> FolderChanged;
// PlayTrack: the track's file was handed to the media engine.
extern TReport<int32_t> TrackOpened;
// PlayTrack: CurrentTrack changed.
extern TReport<int32_t> CurrentTrackChanged;
// LoadCollection: a catalog was loaded; the argument says whether the extra
// pages (HTML\Start.htm) exist.
extern TReport<bool> CollectionLoaded;
// LoadCollection: the new volume's settings are read and its tree is built
// with its play list; its first track has not started yet.
extern TReport<> VolumeLoaded;
