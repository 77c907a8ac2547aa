#include "playback/SoundChain.h"

#include <gst/audio/audio.h>

#include <algorithm>

namespace {
GstElement* Owned(const char* factory, const char* name) {
    GstElement* element = gst_element_factory_make(factory, name);
    if (element)
        gst_object_ref_sink(element);
    return element;
}

// What the bands of an equalizer on its way out are set to.
constexpr double kNearlyFlatDb = 0.01;

bool Holds(const std::vector<GstElement*>& run, GstElement* element) {
    return std::find(run.begin(), run.end(), element) != run.end();
}

GstCaps* CurrentCaps(GstElement* element, const char* padName) {
    GstPad* pad = gst_element_get_static_pad(element, padName);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    return caps;
}

// Linked without asking what comes before the chain to negotiate anew: the
// stream's format stays the decoder's, the new stages take it as it is.
void LinkPads(GstElement* from, GstElement* to) {
    GstPad* src = gst_element_get_static_pad(from, "src");
    GstPad* sink = gst_element_get_static_pad(to, "sink");
    gst_pad_link_full(
        src, sink, GstPadLinkCheck(GST_PAD_LINK_CHECK_DEFAULT | GST_PAD_LINK_CHECK_NO_RECONFIGURE));
    gst_object_unref(src);
    gst_object_unref(sink);
}
} // namespace

TSoundChain::TSoundChain() {
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    Bin_ = gst_bin_new("sound-chain");
    gst_object_ref_sink(Bin_);
    In_ = gst_element_factory_make("identity", "chain-in");
    Out_ = gst_element_factory_make("identity", "chain-out");
    gst_bin_add_many(GST_BIN(Bin_), In_, Out_, nullptr);
    gst_element_link(In_, Out_);
    GstPad* sink = gst_element_get_static_pad(In_, "sink");
    GstPad* src = gst_element_get_static_pad(Out_, "src");
    gst_element_add_pad(Bin_, gst_ghost_pad_new("sink", sink));
    gst_element_add_pad(Bin_, gst_ghost_pad_new("src", src));
    gst_object_unref(sink);
    gst_object_unref(src);

    ToFloat_ = Owned("audioconvert", "to-float");
    Float_ = Owned("capsfilter", "float");
    GstCaps* floats =
        gst_caps_from_string("audio/x-raw,format=" GST_AUDIO_NE(F32) ",layout=interleaved");
    g_object_set(Float_, "caps", floats, nullptr);
    gst_caps_unref(floats);
    FromFloat_ = Owned("audioconvert", "from-float");
    Keep_ = Owned("capsfilter", "output-format");
    // A stage linked in while playing asks downstream how to allocate its
    // buffers. The question is serialized: a queue past the chain would
    // answer it only once all it holds has played, and the sound would wait
    // that long. The stages' buffers are plain memory: the question ends here.
    GstPad* leaving = gst_element_get_static_pad(Keep_, "src");
    gst_pad_add_probe(leaving, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, &TSoundChain::Allocation,
                      nullptr, nullptr);
    gst_object_unref(leaving);

    GstPad* entry = gst_element_get_static_pad(In_, "sink");
    gst_pad_add_probe(entry, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &TSoundChain::Tags, this,
                      nullptr);
    gst_object_unref(entry);
    GstPad* exit = gst_element_get_static_pad(Out_, "sink");
    gst_pad_add_probe(exit, GST_PAD_PROBE_TYPE_BUFFER, &TSoundChain::Leaving, this, nullptr);
    Skip_.Watch(exit);
    gst_object_unref(exit);
}

TSoundChain::~TSoundChain() {
    for (GstElement* element : {ToFloat_, Float_, FromFloat_, Keep_})
        gst_object_unref(element);
    for (GstElement* stage : Stages_)
        if (stage)
            gst_object_unref(stage);
    gst_object_unref(Bin_);
}

GstElement* TSoundChain::Output(GstElement* sink) {
    if (GstObject* parent = gst_object_get_parent(GST_OBJECT(Bin_))) {
        gst_element_set_state(Bin_, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(parent), Bin_);
        gst_object_unref(parent);
    }
    GstElement* output = gst_bin_new("sound-output");
    // playbin would hand a sink that takes any format (a test's) the
    // compressed stream; the stages take decoded sound.
    GstElement* decoded = gst_element_factory_make("capsfilter", "decoded");
    GstCaps* raw = gst_caps_new_empty_simple("audio/x-raw");
    g_object_set(decoded, "caps", raw, nullptr);
    gst_caps_unref(raw);
    // playbin takes the first element of its audio sink with a volume for
    // the listener's volume and mute, the newest child first: the sink's own
    // (a sound server's stream volume), else this one, never one of the
    // stages' (ReplayGain's, which sets its own).
    GstElement* volume = gst_element_factory_make("volume", "listener-volume");
    gst_bin_add_many(GST_BIN(output), decoded, Bin_, volume, sink, nullptr);
    gst_object_unref(sink); // the bin holds it now
    gst_element_link_many(decoded, Bin_, volume, sink, nullptr);
    GstPad* input = gst_element_get_static_pad(decoded, "sink");
    gst_element_add_pad(output, gst_ghost_pad_new("sink", input));
    gst_object_unref(input);
    return GST_ELEMENT(gst_object_ref_sink(output));
}

bool TSoundChain::HasTempo() {
    GstElementFactory* factory = gst_element_factory_find("scaletempo");
    if (factory)
        gst_object_unref(factory);
    return factory != nullptr;
}

void TSoundChain::Forget() {
    Skip_.Forget();
    GstCaps* any = gst_caps_new_any();
    g_object_set(Keep_, "caps", any, nullptr);
    gst_caps_unref(any);
}

GstElement* TSoundChain::Stage(TStage stage) {
    GstElement*& made = Stages_[size_t(stage)];
    if (!made)
        made = MakeStage(stage);
    return made;
}

std::vector<GstElement*> TSoundChain::Run(const TSoundEffects& effects, bool tempo) {
    std::vector<GstElement*> run;
    for (int i = 0; i < kStageCount; ++i) {
        const auto stage = TStage(i);
        if (!StageWanted(stage, effects, tempo))
            continue;
        if (GstElement* element = Stage(stage)) {
            TuneStage(stage, element, effects);
            if (stage == TStage::AutoLevel)
                SetAutoLevelEngaged(element, !LeftToTags());
            run.push_back(element);
        }
    }
    if (!run.empty()) {
        run.insert(run.begin(), {ToFloat_, Float_});
        run.insert(run.end(), {FromFloat_, Keep_});
    }
    return run;
}

void TSoundChain::Apply(const TSoundEffects& effects, bool tempo) {
    bool equalizerIn = false;
    {
        std::lock_guard<std::mutex> lock(Lock_);
        ReplayGainOn_ = effects.ReplayGain != TReplayGain::Off;
        equalizerIn = Holds(Linked_, Stages_[size_t(TStage::Equalizer)]);
    }
    // The equalizer switched off while the sound flows goes flat first and
    // leaves once its filters have settled: taken out at once, the raised
    // band would stop between two samples, a click.
    const bool linger = !effects.EqualizerOn && equalizerIn && GST_STATE(Bin_) == GST_STATE_PLAYING;
    std::vector<GstElement*> run, after;
    if (linger) {
        TSoundEffects flat = effects;
        flat.EqualizerOn = true;
        flat.PreampDb = 0;
        // Not quite flat: at 0 dB the equalizer stands aside at once, the
        // same click.
        flat.BandsDb.fill(kNearlyFlatDb);
        run = Run(flat, tempo);
    }
    after = Run(effects, tempo);
    if (!linger)
        run = after;
    Skip_.SetOn(effects.SkipSilence);
    bool probe = false;
    {
        std::lock_guard<std::mutex> lock(Lock_);
        Wanted_ = run;
        After_ = after;
        Linger_ = linger ? kLingerBuffers : 0;
        probe = !Pending_ && Wanted_ != Linked_;
        Pending_ = Pending_ || probe;
    }
    if (probe)
        AskToRelink();
}

// Called at once when no data is on its way, else on the streaming thread
// right after the buffer passing now.
void TSoundChain::AskToRelink() {
    GstPad* pad = gst_element_get_static_pad(In_, "src");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_IDLE, &TSoundChain::Idle, this, nullptr);
    gst_object_unref(pad);
}

// A stage lingering flat leaves after its last buffers.
GstPadProbeReturn TSoundChain::Leaving(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto* chain = static_cast<TSoundChain*>(data);
    bool probe = false;
    {
        std::lock_guard<std::mutex> lock(chain->Lock_);
        if (chain->Linger_ == 0 || --chain->Linger_ > 0)
            return GST_PAD_PROBE_OK;
        chain->Wanted_ = chain->After_;
        probe = !chain->Pending_ && chain->Wanted_ != chain->Linked_;
        chain->Pending_ = chain->Pending_ || probe;
    }
    if (probe)
        chain->AskToRelink();
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn TSoundChain::Allocation(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    return GST_QUERY_TYPE(query) == GST_QUERY_ALLOCATION ? GST_PAD_PROBE_HANDLED : GST_PAD_PROBE_OK;
}

GstPadProbeReturn TSoundChain::Idle(GstPad*, GstPadProbeInfo*, gpointer data) {
    static_cast<TSoundChain*>(data)->Relink();
    return GST_PAD_PROBE_REMOVE;
}

void TSoundChain::Relink() {
    std::lock_guard<std::mutex> lock(Lock_);
    Pending_ = false;
    std::vector<GstElement*> run = Wanted_;
    // The last stage goes, but the stream's format is not the one the output
    // was given: the conversion back to it stays until the next change.
    if (run.empty() && !Linked_.empty()) {
        GstCaps* entering = CurrentCaps(In_, "src");
        GstCaps* leaving = CurrentCaps(Out_, "sink");
        if (entering && leaving && !gst_caps_is_equal(entering, leaving))
            run = {FromFloat_, Keep_};
        if (entering)
            gst_caps_unref(entering);
        if (leaving)
            gst_caps_unref(leaving);
    }
    if (run == Linked_)
        return;
    // The output's format, as the stages' sound leaves the chain; read while
    // the stages are not in yet, and set before the filter is linked.
    if (!Holds(Linked_, Keep_)) {
        GstCaps* now = CurrentCaps(Out_, "sink");
        const GstStructure* format = now ? gst_caps_get_structure(now, 0) : nullptr;
        const char* name = format ? gst_structure_get_string(format, "format") : nullptr;
        const char* layout = format ? gst_structure_get_string(format, "layout") : nullptr;
        GstCaps* keep = name && layout
                            ? gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, name,
                                                  "layout", G_TYPE_STRING, layout, nullptr)
                            : gst_caps_new_any();
        g_object_set(Keep_, "caps", keep, nullptr);
        gst_caps_unref(keep);
        if (now)
            gst_caps_unref(now);
    }
    Unlink();
    for (GstElement* element : Linked_)
        if (!Holds(run, element)) {
            gst_element_set_state(element, GST_STATE_NULL);
            gst_bin_remove(GST_BIN(Bin_), element);
        }
    const std::vector<GstElement*> before = Linked_;
    for (GstElement* element : run)
        if (!Holds(before, element))
            gst_bin_add(GST_BIN(Bin_), element);
    Link(run);
    for (GstElement* element : run)
        if (!Holds(before, element))
            gst_element_sync_state_with_parent(element);
    Linked_ = run;
}

void TSoundChain::Unlink() {
    GstElement* previous = In_;
    for (GstElement* element : Linked_) {
        gst_element_unlink(previous, element);
        previous = element;
    }
    gst_element_unlink(previous, Out_);
}

// From the exit back to the entry: the entry is linked last, once the run
// after it is whole.
void TSoundChain::Link(const std::vector<GstElement*>& run) {
    std::vector<GstElement*> whole{In_};
    whole.insert(whole.end(), run.begin(), run.end());
    whole.push_back(Out_);
    for (size_t i = whole.size() - 1; i > 0; --i)
        LinkPads(whole[i - 1], whole[i]);
}

bool TSoundChain::LeftToTags() {
    std::lock_guard<std::mutex> lock(Lock_);
    return ReplayGainOn_ && StreamHasGain_;
}

// A stream comes with its tags before its sound: with ReplayGain on, a file
// whose gain is tagged is left at that gain, the others are levelled. The
// tags are read as they enter the chain (ReplayGain takes its own out of the
// stream's tags on their way on).
GstPadProbeReturn TSoundChain::Tags(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* chain = static_cast<TSoundChain*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_STREAM_START && GST_EVENT_TYPE(event) != GST_EVENT_TAG)
        return GST_PAD_PROBE_OK;
    GstElement* level = nullptr;
    {
        std::lock_guard<std::mutex> lock(chain->Lock_);
        if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
            chain->StreamHasGain_ = false;
        } else {
            GstTagList* tags = nullptr;
            gst_event_parse_tag(event, &tags);
            gdouble gain = 0;
            if (tags && gst_tag_list_get_double(tags, GST_TAG_TRACK_GAIN, &gain))
                chain->StreamHasGain_ = true;
        }
        level = chain->Stages_[size_t(TStage::AutoLevel)];
    }
    if (level)
        SetAutoLevelEngaged(level, !chain->LeftToTags());
    return GST_PAD_PROBE_OK;
}
