#include "core/PlayQueue.h"

#include "base/PlayMode.h"
#include "catalog/CatalogTree.h"
#include "core/PlayOrderDecisions.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlayQueue, "mp3player.core", QtWarningMsg)

namespace {
bool TrackChecked(const TCatalogTree* tree, int32_t index) {
    const TTreeNode* node = tree ? tree->FindTrackNode(index) : nullptr;
    return node && node->Checked();
}
} // namespace

bool TPlayQueue::Known(int32_t index) const {
    return Links_.Records && index >= 0 && index < static_cast<int32_t>(Links_.Records().size());
}

int32_t TPlayQueue::FollowerOf(int32_t index) const {
    const TCatalogTree* tree = Links_.Tree ? Links_.Tree() : nullptr;
    if (!tree || !Links_.Mode || !Known(index))
        return -1;
    return TrackAfterEnd(*tree, Links_.Mode(), index);
}

std::string TPlayQueue::QueuablePath(int32_t index, int32_t follower) const {
    if (!Known(index) || !Known(follower) ||
        Links_.Records()[static_cast<size_t>(index)].EndPos != 0 || !Links_.LocateFile)
        return {};
    return Links_.LocateFile(follower);
}

TPlayQueue::TChain TPlayQueue::Chain(int32_t index, const std::vector<int32_t>& decided) const {
    TChain chain;
    int32_t last = index;
    for (size_t i = 0; i < decided.size() && i < kFollowersAhead; ++i) {
        std::string path = QueuablePath(last, decided[i]);
        if (path.empty())
            break;
        last = decided[i];
        chain.Tracks.push_back(last);
        chain.Paths.push_back(std::move(path));
    }
    // The next one always; more only behind short ones.
    while (chain.Tracks.size() < kFollowersAhead &&
           (chain.Paths.empty() ||
            (Links_.FileSize && Links_.FileSize(chain.Paths.back()) < kShortFileBytes))) {
        const int32_t follower = FollowerOf(last);
        std::string path = QueuablePath(last, follower);
        if (path.empty())
            break;
        last = follower;
        chain.Tracks.push_back(last);
        chain.Paths.push_back(std::move(path));
    }
    return chain;
}

void TPlayQueue::Take(TChain chain) {
    Tracks_ = std::move(chain.Tracks);
    Paths_ = std::move(chain.Paths);
    qCDebug(lcPlayQueue) << "playing" << Playing_ << "followed by" << Tracks_;
}

const std::vector<std::string>& TPlayQueue::Start(int32_t index) {
    Playing_ = index;
    Take(Chain(index, {}));
    return Paths_;
}

void TPlayQueue::Hand(const std::vector<int32_t>& kept) {
    TChain chain = Chain(Playing_, kept);
    if (!Links_.HandFollowers || Links_.HandFollowers(chain.Paths)) {
        Take(std::move(chain));
        return;
    }
    // The engine plays on into the first followers handed before, which it
    // has taken already; what follows them is decided after them.
    const std::vector<int32_t> before = Tracks_;
    for (size_t taken = 1; taken <= before.size(); ++taken) {
        chain = Chain(Playing_, std::vector<int32_t>(before.begin(), before.begin() + taken));
        if (chain.Tracks.size() >= taken && Links_.HandFollowers(chain.Paths)) {
            Take(std::move(chain));
            return;
        }
    }
    qCDebug(lcPlayQueue) << "the engine took none of the followers of" << Playing_;
}

int32_t TPlayQueue::Advance() {
    if (Tracks_.empty())
        return -1;
    Playing_ = Tracks_.front();
    Tracks_.erase(Tracks_.begin());
    Paths_.erase(Paths_.begin());
    // The followers after it were decided already (a random one is drawn
    // once); one more is decided at the far end.
    Hand(Tracks_);
    return Playing_;
}

void TPlayQueue::Requeue(bool modeChosen) {
    if (!Known(Playing_))
        return;
    std::vector<int32_t> kept;
    const TCatalogTree* tree = Links_.Tree ? Links_.Tree() : nullptr;
    if (Links_.Mode && Links_.Mode() == pmRandom && !modeChosen)
        for (const int32_t follower : Tracks_) {
            if (!TrackChecked(tree, follower))
                break;
            kept.push_back(follower);
        }
    Hand(kept);
}

void TPlayQueue::Clear() {
    Playing_ = -1;
    Tracks_.clear();
    Paths_.clear();
}
