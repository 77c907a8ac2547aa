#pragma once
// The parts of the sound chain, each a bin with one sink and one source pad,
// in the order they are linked: the tempo filter on the recording's sound,
// then the gains (ReplayGain, the automatic level, the voice boost, the
// equalizer), and last a limiter that keeps any gain from clipping.
#include "playback/SoundEffects.h"

#include <gst/gst.h>

enum class TStage { Tempo, ReplayGain, AutoLevel, Voice, Equalizer, Limiter };
inline constexpr int kStageCount = 6;

// Whether the effects (and a speed other than the recording's own) want the
// stage in the chain.
bool StageWanted(TStage stage, const TSoundEffects& effects, bool tempo);
// A new stage, owned by the caller; nullptr when its plugin is missing.
GstElement* MakeStage(TStage stage);
// Puts the effects' values on the stage's elements; also while it plays.
void TuneStage(TStage stage, GstElement* bin, const TSoundEffects& effects);
// The automatic level at work, or left out for a file whose gain is tagged.
void SetAutoLevelEngaged(GstElement* bin, bool engaged);
