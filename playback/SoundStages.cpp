#include "playback/SoundStages.h"

#include "playback/PlaybackLog.h"

#include <cmath>
#include <string>

namespace {
// The gains are amplifiers, not volume elements: the chain is part of the
// audio sink, and playbin would take a volume element there for the sink's
// own volume, the listener's volume and the preamp one and the same. The
// limiter at the end holds the peaks, so they do not clip on their own.
double LinearGain(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

// The automatic level: a soft-knee compressor that takes the loud parts down
// by half above -18 dBFS, and a lift of 4 dB for all of it, so quiet and loud
// recordings come nearer to each other. It works sample by sample, with no
// look-ahead and no state: it costs no latency and holds at once for every
// file, with no scan of the files beforehand.
constexpr double kLevelThreshold = 0.125, kLevelRatio = 0.5, kLevelLiftDb = 4;
// The voice boost: a firmer compressor from -24 dBFS and 8 dB of make-up
// gain, so a quiet narrator comes up, and a broad lift of 4 dB around 3 kHz,
// where speech is understood.
constexpr double kVoiceThreshold = 0.063, kVoiceRatio = 0.33, kVoiceLiftDb = 8;
constexpr double kPresenceHz = 3000, kPresenceWidthHz = 2500, kPresenceDb = 4;

const char* Description(TStage stage) {
    switch (stage) {
    case TStage::Tempo:
        return "scaletempo";
    case TStage::ReplayGain:
        // Room for a tagged gain above the file's peak: the limiter after
        // the gains keeps it from clipping.
        return "rgvolume name=gain pre-amp=0 fallback-gain=0 headroom=12";
    case TStage::AutoLevel:
        return "audiodynamic name=press characteristics=soft-knee mode=compressor ! "
               "audioamplify name=lift clipping-method=none";
    case TStage::Voice:
        return "audiodynamic name=press characteristics=soft-knee mode=compressor ! "
               "audioamplify name=lift clipping-method=none ! "
               "equalizer-nbands name=presence num-bands=1";
    case TStage::Equalizer:
        return "audioamplify name=preamp clipping-method=none ! equalizer-10bands name=bands";
    case TStage::Limiter:
        return "rglimiter";
    }
    return "";
}

GstElement* Child(GstElement* bin, const char* name) {
    // The bin keeps its children; the reference taken here is given back at
    // once.
    GstElement* child = gst_bin_get_by_name(GST_BIN(bin), name);
    if (child)
        gst_object_unref(child);
    return child;
}

void SetCompressor(GstElement* bin, double threshold, double ratio, double liftDb) {
    g_object_set(Child(bin, "press"), "threshold", gfloat(threshold), "ratio", gfloat(ratio),
                 nullptr);
    g_object_set(Child(bin, "lift"), "amplification", gfloat(LinearGain(liftDb)), nullptr);
}
} // namespace

bool StageWanted(TStage stage, const TSoundEffects& effects, bool tempo) {
    switch (stage) {
    case TStage::Tempo:
        return tempo;
    case TStage::ReplayGain:
        return effects.ReplayGain != TReplayGain::Off;
    case TStage::AutoLevel:
        return effects.AutoLevel;
    case TStage::Voice:
        return effects.VoiceBoost;
    case TStage::Equalizer:
        return effects.EqualizerOn;
    case TStage::Limiter:
        // Every gain may raise a peak past full scale.
        return effects.ReplayGain != TReplayGain::Off || effects.AutoLevel || effects.VoiceBoost ||
               effects.EqualizerOn;
    }
    return false;
}

GstElement* MakeStage(TStage stage) {
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(Description(stage), TRUE, &error);
    if (!bin) {
        qCInfo(PlaybackLog) << "no sound stage" << Description(stage) << ":"
                            << (error ? error->message : "");
        g_clear_error(&error);
        return nullptr;
    }
    g_clear_error(&error);
    gst_object_ref_sink(bin);
    if (stage == TStage::Voice) {
        GstElement* presence = Child(bin, "presence");
        gst_child_proxy_set(GST_CHILD_PROXY(presence), "band0::freq", kPresenceHz,
                            "band0::bandwidth", kPresenceWidthHz, "band0::gain", kPresenceDb,
                            nullptr);
        SetCompressor(bin, kVoiceThreshold, kVoiceRatio, kVoiceLiftDb);
    }
    if (stage == TStage::AutoLevel)
        SetCompressor(bin, kLevelThreshold, kLevelRatio, kLevelLiftDb);
    return bin;
}

void TuneStage(TStage stage, GstElement* bin, const TSoundEffects& effects) {
    switch (stage) {
    case TStage::ReplayGain:
        g_object_set(Child(bin, "gain"), "album-mode",
                     gboolean(effects.ReplayGain == TReplayGain::Album), nullptr);
        break;
    case TStage::Equalizer: {
        g_object_set(Child(bin, "preamp"), "amplification", gfloat(LinearGain(effects.PreampDb)),
                     nullptr);
        GstElement* bands = Child(bin, "bands");
        for (int i = 0; i < kEqualizerBands; ++i) {
            const std::string name = "band" + std::to_string(i);
            g_object_set(bands, name.c_str(), effects.BandsDb[size_t(i)], nullptr);
        }
        break;
    }
    default:
        break;
    }
}

void SetAutoLevelEngaged(GstElement* bin, bool engaged) {
    if (engaged)
        SetCompressor(bin, kLevelThreshold, kLevelRatio, kLevelLiftDb);
    else
        SetCompressor(bin, 1.0, 1.0, 0);
}
