#pragma once
// The Eject command: playback pauses, the player lets go of every file of the
// disc, and the desktop's disk service unmounts the disc and ejects its drive.
// A refusal is shown with the service's own reason.
#include "app/DiskService.h"

#include <functional>

class TDiscEject {
  public:
    // releaseDisc pauses playback and closes every file of the disc.
    TDiscEject(TDiskService& service, std::function<void()> releaseDisc);

    void EjectDisc();

    // Told the medium about to be unmounted, so that nobody mounts it again.
    std::function<void(const TDiskBlock& block)> OnUnmounting;

  private:
    void EjectFrom(const QString& root, const QString& device);
    void EjectBlock(const TDiskBlock& block);

    TDiskService& Service_;
    std::function<void()> ReleaseDisc_;
};

// The text shown when the disc cannot be ejected, before the reason.
extern const char* const kCannotEjectMessage;
