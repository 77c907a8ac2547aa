/*
 * Ejects a disc in a chain of steps: release its files, choose a drive, find that drive's block in
 * a new listing, unmount it if it is mounted, then eject. The service answers through callbacks
 * that start the next step, and an error shows its reason and ends the chain. The listing and
 * unmount callbacks capture this object, so it must live until they have been called.
 */
#include "app/DiscEject.h"

#include "base/Pathes.h"
#include "controls/MessageBox.h"
#include "platform/Drives.h"

#include <QCoreApplication>

// Only marked for translation here; the lookup happens when the message is shown, and its context
// must stay the same as this one.
const char* const kCannotEjectMessage =
    QT_TRANSLATE_NOOP("TDiscEject", "The disc cannot be ejected: ");

namespace {
void TellCannotEject(const QString& reason) {
    ShowMessage(QCoreApplication::translate("TDiscEject", kCannotEjectMessage) + reason);
}
} // namespace

TDiscEject::TDiscEject(TDiskService& service, std::function<void()> releaseDisc)
    : Service_(service), ReleaseDisc_(std::move(releaseDisc)) {}

void TDiscEject::EjectDisc() {
    // Open files would keep the file system busy and make the unmount fail, so the release comes
    // first, even before it is known whether there is a drive.
    if (ReleaseDisc_)
        ReleaseDisc_();
    // The collection disc's drive; without one, the first drive (its tray opens).
    const std::vector<TDrive> drives = OpticalDrives();
    const std::string disc = DiscDrive();
    // Null only when there are no drives; otherwise the first drive stands until one with the
    // disc's letter replaces it.
    const TDrive* target = drives.empty() ? nullptr : &drives.front();
    for (const TDrive& d : drives)
        if (!disc.empty() && d.Letter == disc[0])
            target = &d;
    if (!target) {
        TellCannotEject(QCoreApplication::translate("TDiscEject", "there is no CD drive."));
        return;
    }
    if (!Service_.Connected()) {
        TellCannotEject(QCoreApplication::translate(
            "TDiscEject", "the desktop's disk service (UDisks2) is not available."));
        return;
    }
    EjectFrom(target->Root, target->Device);
}

void TDiscEject::EjectFrom(const QString& root, const QString& device) {
    Service_.ListBlocks(
        [this, root, device](const std::vector<TDiskBlock>& blocks, const QString& error) {
            if (!error.isEmpty()) {
                TellCannotEject(error);
                return;
            }
            // The mount folder finds a mounted disc; the device name is the fallback for a drive
            // with nothing mounted at that folder.
            const TDiskBlock* block = BlockMountedAt(blocks, root);
            if (!block)
                block = BlockOfDevice(blocks, device);
            if (!block) {
                TellCannotEject(QCoreApplication::translate(
                                    "TDiscEject", "the disk service does not know the drive of %1.")
                                    .arg(device.isEmpty() ? root : device));
                return;
            }
            EjectBlock(*block);
        });
}

void TDiscEject::EjectBlock(const TDiskBlock& block) {
    if (block.MountPoints.isEmpty()) {
        Service_.Eject(block, [](const QString& error) {
            if (!error.isEmpty())
                TellCannotEject(error);
        });
        return;
    }
    // Told before the unmount is asked for, because news of the unmounted medium could otherwise
    // reach an automounter first and have it mounted again.
    if (OnUnmounting)
        OnUnmounting(block);
    // The callback takes its own copy of the block: the reference points into the listing, which
    // need not last until the answer.
    Service_.Unmount(block, [this, block](const QString& error) {
        if (!error.isEmpty()) {
            TellCannotEject(error);
            return;
        }
        // A desktop's disc image mounter sets auto-clear: the unmount has
        // already detached the device, and detaching it again would fail.
        if (block.IsLoop && block.AutoClear)
            return;
        Service_.Eject(block, [](const QString& ejectError) {
            if (!ejectError.isEmpty())
                TellCannotEject(ejectError);
        });
    });
}
