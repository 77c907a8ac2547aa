#pragma once
// The sound chain: the bin right before the audio output, inside the sink
// playbin is given, so it lies past playbin's queue of about a second before
// the output and a change is heard at once (a filter before that queue is
// heard only once the queue has played out). It holds only what is switched on:
// with the recording's own speed and every effect off, nothing but two
// pass-through ends. A stage is linked in or out where the data stands
// between two buffers (an idle probe on the chain's entry), so a change
// applies while playing, without a gap: the data never waits and the stream's
// events go on to the new stages. While stages are in, the sound runs
// through them in 32-bit float and leaves the chain in the format the output
// already had, so the output never reopens for a change of format. The
// silence skip is no element: a watch on the chain's exit.
#include "playback/SilenceSkip.h"
#include "playback/SoundEffects.h"
#include "playback/SoundStages.h"

#include <gst/gst.h>

#include <array>
#include <mutex>
#include <vector>

class TSoundChain {
  public:
    TSoundChain();
    ~TSoundChain();
    TSoundChain(const TSoundChain&) = delete;
    TSoundChain& operator=(const TSoundChain&) = delete;

    // The chain's own bin, for looking at what it holds.
    GstElement* Bin() const { return Bin_; }
    // playbin's audio sink: decoded sound only, through the chain, into
    // `sink` (the caller's reference, taken). A reference the caller owns.
    // The chain leaves the output it was in before; the pipeline is down.
    GstElement* Output(GstElement* sink);
    // Whether the tempo filter's plugin is there.
    static bool HasTempo();
    // From now on: the effects, and the tempo filter for a speed other than
    // the recording's own. Values apply at once; stages are linked in or out
    // at the next moment the data allows (at once when nothing plays).
    void Apply(const TSoundEffects& effects, bool tempo);
    // The pipeline is down: nothing dropped by the silence skip counts any
    // more, and the next file's sound may leave the chain in any format.
    void Forget();

  private:
    static GstPadProbeReturn Allocation(GstPad* pad, GstPadProbeInfo* info, gpointer data);
    static GstPadProbeReturn Idle(GstPad* pad, GstPadProbeInfo* info, gpointer data);
    static GstPadProbeReturn Tags(GstPad* pad, GstPadProbeInfo* info, gpointer data);
    static GstPadProbeReturn Leaving(GstPad* pad, GstPadProbeInfo* info, gpointer data);
    // The stages the effects want, tuned to them, with the conversions
    // around them.
    std::vector<GstElement*> Run(const TSoundEffects& effects, bool tempo);
    void AskToRelink();
    // The automatic level stands aside: the stream's gain is tagged and
    // ReplayGain is on.
    bool LeftToTags();
    GstElement* Stage(TStage stage);
    void Relink();
    void Unlink();
    void Link(const std::vector<GstElement*>& run);

    GstElement* Bin_ = nullptr;
    GstElement* In_ = nullptr; // the chain's entry and exit, always there
    GstElement* Out_ = nullptr;
    // Around the stages: into float, and back into the output's format.
    GstElement* ToFloat_ = nullptr;
    GstElement* Float_ = nullptr;
    GstElement* FromFloat_ = nullptr;
    GstElement* Keep_ = nullptr;
    // Made the first time each is wanted, and kept.
    std::array<GstElement*, kStageCount> Stages_{};
    TSilenceSkip Skip_;

    std::mutex Lock_;
    bool ReplayGainOn_ = false;
    bool StreamHasGain_ = false;               // the stream playing carries a ReplayGain tag
    std::vector<GstElement*> Wanted_, Linked_; // the run between entry and exit
    bool Pending_ = false;                     // an idle probe is on its way
    // The equalizer switched off while playing stays flat for this many
    // buffers (a few tenths of a second), then the run is After_.
    static constexpr int kLingerBuffers = 8;
    int Linger_ = 0;
    std::vector<GstElement*> After_;
};
