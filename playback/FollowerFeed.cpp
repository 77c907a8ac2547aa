#include "playback/FollowerFeed.h"

#include "platform/FileChecks.h"
#include "playback/PlaybinFile.h"

#include <algorithm>

// Near the end of a file, while its last data is still playing: the next
// follower, if any, is set now so playbin joins it on without a pause.
void TFollowerFeed::AboutToFinish(GstElement* playbin) {
    std::lock_guard<std::mutex> lock(Lock_);
    // Nothing either before the flush of a cut has passed: playbin asks for
    // the file after the one the cut's seek is to reach.
    if (Stopping_ || CutArmed_)
        return;
    // The loaded file was cut short for another one to take over: that one
    // is the new loaded file already, and no follower starts. The output's
    // watch tells when its sound begins.
    if (!SwitchTarget_.isEmpty()) {
        if (SetPlaybinFile(playbin, SwitchTarget_))
            SwitchTarget_.clear();
        return;
    }
    // Only a regular file: this thread would wait on a pipe for good.
    if (Followers_.isEmpty() || !IsRegularHostFile(Followers_.front()))
        return;
    if (!SetPlaybinFile(playbin, Followers_.front()))
        return;
    Taken_.append(Followers_.takeFirst());
}

// When the flush is a cut's, everything of the old file before it is gone,
// and playbin may be given the next file.
bool TFollowerFeed::CutFlushed() {
    std::lock_guard<std::mutex> lock(Lock_);
    if (!CutArmed_)
        return false;
    CutArmed_ = false;
    const bool toTaken = CutToTaken_;
    CutToTaken_ = false;
    return toTaken;
}

void TFollowerFeed::Reset(const QStringList& followers) {
    std::lock_guard<std::mutex> lock(Lock_);
    Followers_ = followers;
    Taken_.clear();
}

bool TFollowerFeed::Replace(const QStringList& hostPaths) {
    std::lock_guard<std::mutex> lock(Lock_);
    if (hostPaths.size() < Taken_.size() ||
        !std::equal(Taken_.cbegin(), Taken_.cend(), hostPaths.cbegin()))
        return false;
    Followers_ = hostPaths.mid(Taken_.size());
    return true;
}

QString TFollowerFeed::Next() const {
    std::lock_guard<std::mutex> lock(Lock_);
    return Followers_.value(0);
}

QStringList TFollowerFeed::Queued() const {
    std::lock_guard<std::mutex> lock(Lock_);
    return Taken_ + Followers_;
}

bool TFollowerFeed::AnyTaken() const {
    std::lock_guard<std::mutex> lock(Lock_);
    return !Taken_.isEmpty();
}

bool TFollowerFeed::TakeBegun(QString* file, QString* next, bool* anotherTaken) {
    std::lock_guard<std::mutex> lock(Lock_);
    if (Taken_.isEmpty())
        return false;
    *file = Taken_.takeFirst();
    *anotherTaken = !Taken_.isEmpty();
    *next = *anotherTaken ? Taken_.front() : Followers_.value(0);
    return true;
}

void TFollowerFeed::ReturnTaken() {
    std::lock_guard<std::mutex> lock(Lock_);
    Followers_ = Taken_ + Followers_;
    Taken_.clear();
}

// The file asked for is the one follower playbin has taken: its decoder is
// playbin's current one already, behind the playing file's last data. With a
// second follower taken, the cut's seek would reach that one instead.
bool TFollowerFeed::ArmCutToTaken(const QString& hostPath, const QStringList& followers) {
    std::lock_guard<std::mutex> lock(Lock_);
    if (Taken_.size() != 1 || Taken_.front() != hostPath || !SwitchTarget_.isEmpty())
        return false;
    Taken_.clear();
    Followers_ = followers;
    CutArmed_ = CutToTaken_ = true;
    return true;
}

// Unless playbin took a follower just now: that one would come first. Until
// the cut's flush reaches the output, playbin is given nothing: should it ask
// on its own just now (the file's last data read), the new file would be its
// current one before the seek, and the seek would cut the new file down to
// nothing.
bool TFollowerFeed::ArmSwitch(const QString& hostPath, const QStringList& followers) {
    std::lock_guard<std::mutex> lock(Lock_);
    if (!Taken_.isEmpty())
        return false;
    SwitchTarget_ = hostPath;
    Followers_ = followers;
    CutArmed_ = true;
    return true;
}

bool TFollowerFeed::SwitchWaiting() const {
    std::lock_guard<std::mutex> lock(Lock_);
    return !SwitchTarget_.isEmpty() || CutArmed_;
}

void TFollowerFeed::BeginStop() {
    std::lock_guard<std::mutex> lock(Lock_);
    Stopping_ = true;
    SwitchTarget_.clear();
    CutArmed_ = CutToTaken_ = false;
}

void TFollowerFeed::EndStop() {
    std::lock_guard<std::mutex> lock(Lock_);
    Stopping_ = false;
}
