/*
 * Maps an audio format to the GStreamer encoder and muxer that write it, so that one function can
 * check their factories are installed and the other can run a pipeline encoding a sine tone to a
 * file.
 */
#include "tests/common/AudioFiles.h"

#include "tests/common/GstPipeline.h"

#include <gst/gst.h>

namespace {

struct TEncoder {
    const char* Elements; // the encoder and the muxer, as gst-launch writes them
    const char* Needs[2]; // the factories it needs
};

TEncoder EncoderOf(TAudioFormat format) {
    switch (format) {
    case TAudioFormat::Mp3:
        return {"lamemp3enc target=bitrate bitrate=64 cbr=true ! id3v2mux",
                {"lamemp3enc", "id3v2mux"}};
    case TAudioFormat::Flac:
        return {"flacenc", {"flacenc", nullptr}};
    case TAudioFormat::Vorbis:
        return {"vorbisenc ! oggmux", {"vorbisenc", "oggmux"}};
    case TAudioFormat::Opus:
        // opusenc takes no 44.1 kHz input, so the tone is resampled to 48 kHz before it.
        return {"audioresample ! audio/x-raw,rate=48000 ! opusenc ! oggmux", {"opusenc", "oggmux"}};
    case TAudioFormat::Aac:
        return {"avenc_aac ! mp4mux", {"avenc_aac", "mp4mux"}};
    case TAudioFormat::Wav:
        return {"wavenc", {"wavenc", nullptr}};
    }
    return {"", {nullptr, nullptr}};
}

} // namespace

bool CanEncode(TAudioFormat format) {
    // The factory lookup below needs GStreamer initialised, and a test may ask before any pipeline
    // has run.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    for (const char* name : EncoderOf(format).Needs) {
        if (!name)
            continue;
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            return false;
        // A successful find hands over a reference, which is dropped here because only the
        // factory's existence matters.
        gst_object_unref(factory);
    }
    return true;
}

// The length is rounded to hundredths of a second: 0.256 s gives 26 buffers, or 11466 samples. The
// elements and the path go in through one two-argument arg(), so a "%1" inside the path is not
// taken for a placeholder.
void MakeTone(const QString& path, TAudioFormat format, double seconds, int hz, int channels) {
    // 100 buffers of 441 samples make one second at 44.1 kHz.
    RunGstPipeline(QStringLiteral("audiotestsrc wave=sine freq=%1 samplesperbuffer=441 "
                                  "num-buffers=%2 ! audio/x-raw,rate=44100,channels=%3 ! "
                                  "audioconvert ! %4 ! filesink location=\"%5\"")
                       .arg(hz)
                       .arg(qRound(seconds * 100))
                       .arg(channels)
                       .arg(QString::fromLatin1(EncoderOf(format).Elements), path));
}
