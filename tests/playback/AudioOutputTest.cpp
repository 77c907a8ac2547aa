// Which sinks the audio output gives a long buffer: only one whose stream a
// sound server mixes with the stream's own volume, so that Pause, a seek and
// the volume still act at once.
#include "playback/AudioOutput.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace {

struct TSinkCase {
    const char* Factory;
    gint64 BufferUs;
    gint64 LatencyUs;
};

class ServerStreamBufferTest : public ::testing::TestWithParam<TSinkCase> {};

TEST_P(ServerStreamBufferTest, OnlyASoundServersStreamGetsTheLongBuffer) {
    GstElement* sink = gst_element_factory_make(GetParam().Factory, nullptr);
    if (!sink)
        GTEST_SKIP() << GetParam().Factory << " is not installed";
    gst_object_ref_sink(sink);
    SizeServerStreamBuffer(sink);
    gint64 buffer = 0;
    gint64 latency = 0;
    g_object_get(sink, "buffer-time", &buffer, "latency-time", &latency, nullptr);
    EXPECT_EQ(buffer, GetParam().BufferUs);
    EXPECT_EQ(latency, GetParam().LatencyUs);
    gst_object_unref(sink);
}

// alsasink keeps GStreamer's defaults: playbin puts a volume element before
// its buffer, and a change would be heard only when the buffer has played.
INSTANTIATE_TEST_SUITE_P(Sinks, ServerStreamBufferTest,
                         ::testing::Values(TSinkCase{"pulsesink", kServerBufferUs,
                                                     kServerLatencyUs},
                                           TSinkCase{"alsasink", 200000, 10000}));

TEST(ServerStreamBuffer, ASinkWithoutABufferIsLeftAlone) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    ASSERT_NE(sink, nullptr);
    gst_object_ref_sink(sink);
    SizeServerStreamBuffer(sink);
    EXPECT_EQ(g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "buffer-time"), nullptr);
    gst_object_unref(sink);
}

} // namespace

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
