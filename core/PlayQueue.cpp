/*
 * Keeps the list of tracks due after the playing one in step with the engine and the random
 * generator. Start, Advance and Requeue build a list with Chain; Start returns its paths, while
 * the other two offer them to the engine through Hand. Tracks_, Paths_ and DrawnFrom_ run
 * parallel, so they must change together.
 */
#include "core/PlayQueue.h"

#include "base/PlayMode.h"
#include "catalog/CatalogTree.h"
#include "catalog/PlayOrder.h"
#include "core/Log.h"
#include "core/PlayOrderDecisions.h"

namespace {
bool TrackChecked(const TCatalogTree* tree, int32_t index) {
    const TTreeNode* node = tree ? tree->FindTrackNode(index) : nullptr;
    return node && node->Checked();
}
} // namespace

bool TPlayQueue::Known(int32_t index) const {
    // Records is tested before it is called, since calling an empty std::function throws.
    return Links_.Records && index >= 0 && index < static_cast<int32_t>(Links_.Records().size());
}

int32_t TPlayQueue::FollowerOf(int32_t index) const {
    const TCatalogTree* tree = Links_.Tree ? Links_.Tree() : nullptr;
    if (!tree || !Links_.Mode || !Known(index))
        return -1;
    return TrackAfterEnd(*tree, Links_.Mode(), index);
}

bool TPlayQueue::PlaysOnFrom(int32_t index) const {
    return Known(index) && Links_.Records()[static_cast<size_t>(index)].EndPos == 0;
}

std::string TPlayQueue::FileOf(int32_t follower) const {
    return Known(follower) && Links_.FindTrackFile ? Links_.FindTrackFile(follower) : std::string();
}

bool TPlayQueue::ShortFile(const std::string& pathText) const {
    // Without a FileSize link no file counts as short, and the queue holds one follower at most.
    return Links_.FileSize && Links_.FileSize(pathText) < kShortFileBytes;
}

// Example: nothing is kept and the first follower has 100 KB. It is queued, and being short it
// brings a second; if that has 300 KB, the loop stops with two.
TPlayQueue::TChain TPlayQueue::Chain(int32_t index, size_t kept) const {
    TChain chain;
    auto add = [&chain](int32_t track, std::string path, uint32_t drawnFrom) {
        chain.Tracks.push_back(track);
        chain.Paths.push_back(std::move(path));
        chain.DrawnFrom.push_back(drawnFrom);
    };
    int32_t last = index;
    size_t i = 0;
    for (; i < kept && i < Tracks_.size() && i < kFollowersAhead && PlaysOnFrom(last); ++i) {
        // Looked up again even for a kept follower, as its file may have gone since; the chain is
        // then cut there.
        std::string path = FileOf(Tracks_[i]);
        if (path.empty())
            break;
        last = Tracks_[i];
        add(last, std::move(path), DrawnFrom_[i]);
    }
    // The followers not kept give their draws back.
    if (i < Tracks_.size())
        SetRandomGeneratorState(DrawnFrom_[i]);
    // The next one always; more only behind short ones.
    while (chain.Tracks.size() < kFollowersAhead && PlaysOnFrom(last) &&
           (chain.Paths.empty() || ShortFile(chain.Paths.back()))) {
        // Read before FollowerOf, which may draw, so that the draw can be undone.
        const uint32_t drawnFrom = RandomGeneratorState();
        const int32_t follower = FollowerOf(last);
        std::string path = FileOf(follower);
        if (path.empty()) {
            // Not queued: the end of `last` draws it again.
            SetRandomGeneratorState(drawnFrom);
            break;
        }
        last = follower;
        add(last, std::move(path), drawnFrom);
    }
    return chain;
}

void TPlayQueue::Take(TChain chain) {
    Tracks_ = std::move(chain.Tracks);
    Paths_ = std::move(chain.Paths);
    DrawnFrom_ = std::move(chain.DrawnFrom);
    qCDebug(CoreLog) << "playing" << Playing_ << "followed by" << Tracks_;
}

const std::vector<std::string>& TPlayQueue::Start(int32_t index) {
    Playing_ = index;
    // Keeping none first returns the draws of the old followers.
    Take(Chain(index, 0));
    return Paths_;
}

void TPlayQueue::Hand(size_t kept) {
    // Chain moves the generator even when the engine refuses its list, so each new attempt starts
    // from this state.
    const uint32_t before = RandomGeneratorState();
    TChain chain = Chain(Playing_, kept);
    if (!Links_.HandFollowers || Links_.HandFollowers(chain.Paths)) {
        Take(std::move(chain));
        return;
    }
    // The engine plays on into the first followers handed before, which it
    // has taken already; what follows them is decided after them.
    for (size_t taken = 1; taken <= Tracks_.size(); ++taken) {
        SetRandomGeneratorState(before);
        chain = Chain(Playing_, taken);
        // A chain shorter than `taken` lost a kept follower and cannot match what the engine
        // holds.
        if (chain.Tracks.size() >= taken && Links_.HandFollowers(chain.Paths)) {
            Take(std::move(chain));
            return;
        }
    }
    // The old list stays in force, so the generator must match it again.
    SetRandomGeneratorState(before);
    qCDebug(CoreLog) << "the engine took none of the followers of" << Playing_;
}

int32_t TPlayQueue::Advance() {
    if (Tracks_.empty())
        return -1;
    Playing_ = Tracks_.front();
    Tracks_.erase(Tracks_.begin());
    Paths_.erase(Paths_.begin());
    DrawnFrom_.erase(DrawnFrom_.begin());
    // The followers after it were decided already (a random one is drawn
    // once); one more is decided at the far end.
    Hand(Tracks_.size());
    return Playing_;
}

void TPlayQueue::Requeue(bool modeChosen) {
    if (!Known(Playing_))
        return;
    size_t kept = 0;
    const TCatalogTree* tree = Links_.Tree ? Links_.Tree() : nullptr;
    // Counting stops at the first unchecked track: of 4, 9 and 2 with 9 unchecked, only 4 stays,
    // because 2 was drawn after 9.
    if (Links_.Mode && Links_.Mode() == pmRandom && !modeChosen)
        while (kept < Tracks_.size() && TrackChecked(tree, Tracks_[kept]))
            ++kept;
    Hand(kept);
}

void TPlayQueue::Clear() {
    // The first entry holds the state before the earliest draw, so restoring it undoes them all.
    if (!DrawnFrom_.empty())
        SetRandomGeneratorState(DrawnFrom_.front());
    Playing_ = -1;
    Tracks_.clear();
    Paths_.clear();
    DrawnFrom_.clear();
}
