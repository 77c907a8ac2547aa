#pragma once
// The play queue: the tracks that follow the playing one, each at the natural
// end of the one before, with their files. It is the one list of them; the
// engine is handed their paths and tells when the first begins to sound.
//
// The followers are decided by TrackAfterEnd in the play mode: the next one,
// and more only behind followers whose files are short (playbin reads such a
// file at once and asks for the next), up to eight ahead. Nothing follows a
// track with a segment end (EndPos) or comes at and after a follower whose
// file is missing: the end of the track tells of it as before.
//
// A random follower is drawn ahead of time, and its draw is the one the end
// of the track before would make: a follower thrown away (unchecked, another
// mode or track, a file missing) gives its draw back, the generator going
// back to the state before it, so the tracks that sound take the
// generator's draws in order.
#include "base/Catalog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCatalogTree;

// What the queue decides from and whom it tells; the main window fills it in.
struct TPlayQueueLinks {
    // The catalog's tree (its checks and its order); none: nothing follows.
    std::function<const TCatalogTree*()> Tree;
    std::function<uint8_t()> Mode;
    std::function<const std::vector<TTrackRecord>&()> Records;
    // The path text of the record's file, "" when it is not there.
    std::function<std::string(int32_t index)> FindTrackFile;
    // The size of the file at a path text, in bytes.
    std::function<int64_t(const std::string& pathText)> FileSize;
    // Hands the followers' path texts to the engine for the playing file;
    // false, and nothing changed, when it has taken followers already that
    // are not the list's start.
    std::function<bool(const std::vector<std::string>& pathTexts)> HandFollowers;
};

class TPlayQueue {
  public:
    // How many tracks ahead the followers are queued at most.
    static constexpr size_t kFollowersAhead = 8;
    // Past a file this small the next follower is queued at once: a larger
    // one sounds long enough (6 s of a 320 kbit/s MP3) before playbin asks
    // for its successor that the successor is queued once it sounds.
    static constexpr int64_t kShortFileBytes = 256 * 1024;

    void SetLinks(TPlayQueueLinks links) { Links_ = std::move(links); }

    // `index` starts to play: its followers are decided afresh. Answers
    // their path texts, to hand to the engine with the track.
    const std::vector<std::string>& Start(int32_t index);
    // The first follower began to sound: it is the playing track now, and
    // one more is decided at the far end (the others stay as drawn). Answers
    // it, -1 when nothing was queued.
    int32_t Advance();
    // What decides the followers changed: a mode was chosen (`modeChosen`)
    // or the checks changed. A random follower stays drawn while its track
    // stays checked, until a mode is chosen (then all are decided anew, the
    // draws given back first); the other modes follow the checks as they are
    // now. Followers the engine has taken stay.
    void Requeue(bool modeChosen);
    // Nothing plays on, and nothing is decided until the next start (the end
    // of a track, another collection); the followers' draws are given back.
    void Clear();

    // The track whose followers these are; -1 before the first start.
    int32_t Playing() const { return Playing_; }
    // The followers in order, the first the next to sound, and their files.
    const std::vector<int32_t>& Tracks() const { return Tracks_; }
    const std::vector<std::string>& Paths() const { return Paths_; }

  private:
    struct TChain {
        std::vector<int32_t> Tracks;
        std::vector<std::string> Paths;
        std::vector<uint32_t> DrawnFrom;
    };
    bool Known(int32_t index) const;
    // The follower of `index` at its natural end in the play mode, or -1.
    int32_t FollowerOf(int32_t index) const;
    // Whether anything plays on from the end of `index` (no segment end).
    bool PlaysOnFrom(int32_t index) const;
    // The follower's file, "" when it is missing.
    std::string FileOf(int32_t follower) const;
    bool ShortFile(const std::string& pathText) const;
    // The followers of `index`: the first `kept` of those queued as far as
    // they can still be queued, then more decided now, past the first only
    // behind short files; the draws of those not kept are given back first.
    TChain Chain(int32_t index, size_t kept) const;
    // Decides the followers of the playing track, the first `kept` of those
    // queued first, and hands them to the engine; those it has taken
    // already stay, with the rest decided after them.
    void Hand(size_t kept);
    void Take(TChain chain);

    TPlayQueueLinks Links_;
    int32_t Playing_ = -1;
    std::vector<int32_t> Tracks_;
    std::vector<std::string> Paths_;
    // The random generator's state before each follower was decided.
    std::vector<uint32_t> DrawnFrom_;
};
