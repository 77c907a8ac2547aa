/*
 * Makes recordings with chapter lists for the tests, in two ways. CopyWithChapters remuxes a file
 * with libavformat: it opens the source, sets up the streams and chapters of the output, then
 * writes the header, the packets and the trailer in that order, without encoding anything again.
 * AddMp3Chapters changes an MP3 in place through TagLib. Both pass each step that may fail to
 * Check, which throws, so a test never goes on with a half-made file.
 */
#include "tests/base/ChapterFixtures.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <taglib/chapterframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <stdexcept>
#include <string>

namespace {

// Owns the libavformat objects of one copy, so they are released also when Check throws halfway.
// The output file is closed before its context is freed, because the pointer to it lives in that
// context.
struct TContexts {
    AVFormatContext* In = nullptr;
    AVFormatContext* Out = nullptr;
    AVPacket* Packet = av_packet_alloc();
    ~TContexts() {
        av_packet_free(&Packet);
        avformat_close_input(&In);
        if (Out) {
            avio_closep(&Out->pb);
            avformat_free_context(Out);
        }
    }
};

void Check(bool ok, const std::string& what) {
    if (!ok)
        throw std::runtime_error("chapter fixture: " + what);
}

} // namespace

void CopyWithChapters(const QString& source, const QString& target,
                      const std::vector<TWrittenChapter>& chapters) {
    const QByteArray in = QFile::encodeName(source), out = QFile::encodeName(target);
    TContexts c;
    Check(avformat_open_input(&c.In, in.constData(), nullptr, nullptr) >= 0, "cannot open source");
    Check(avformat_find_stream_info(c.In, nullptr) >= 0, "no stream info");
    Check(avformat_alloc_output_context2(&c.Out, nullptr, nullptr, out.constData()) >= 0,
          "no muxer for " + out.toStdString());
    for (unsigned i = 0; i < c.In->nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(c.Out, nullptr);
        Check(stream && avcodec_parameters_copy(stream->codecpar, c.In->streams[i]->codecpar) >= 0,
              "cannot copy a stream");
        // A codec tag belongs to the container it came from; zero lets the target's muxer choose
        // its own.
        stream->codecpar->codec_tag = 0;
        stream->time_base = c.In->streams[i]->time_base;
    }
    // The context frees the list with itself.
    c.Out->chapters = static_cast<AVChapter**>(av_calloc(chapters.size() + 1, sizeof(AVChapter*)));
    // The extra slot keeps the allocation from being empty, so null means out of memory even with
    // no chapters.
    Check(c.Out->chapters != nullptr, "no memory");
    for (size_t k = 0; k < chapters.size(); ++k) {
        auto* chapter = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        Check(chapter != nullptr, "no memory");
        chapter->id = int64_t(k + 1);
        // Times are counted in milliseconds: a start of 3.5 seconds becomes 3500.
        chapter->time_base = AVRational{1, 1000};
        chapter->start = int64_t(chapters[k].Start * 1000);
        chapter->end = int64_t(chapters[k].End * 1000);
        if (chapters[k].Title)
            av_dict_set(&chapter->metadata, "title", chapters[k].Title, 0);
        c.Out->chapters[k] = chapter;
        // Raised only once the slot is filled, so that a throw on a later chapter leaves a list
        // the context can free.
        c.Out->nb_chapters = unsigned(k + 1);
    }
    Check(avio_open(&c.Out->pb, out.constData(), AVIO_FLAG_WRITE) >= 0, "cannot write target");
    Check(avformat_write_header(c.Out, nullptr) >= 0, "cannot write the header");
    while (av_read_frame(c.In, c.Packet) >= 0) {
        const AVStream* from = c.In->streams[c.Packet->stream_index];
        const AVStream* to = c.Out->streams[c.Packet->stream_index];
        // Writing the header may change a stream's time base, so the target's is read here and not
        // assumed equal to the source's.
        av_packet_rescale_ts(c.Packet, from->time_base, to->time_base);
        // The byte position was that of the source file; -1 marks it as unknown.
        c.Packet->pos = -1;
        // The call takes over the packet's data and leaves it blank, so no unref is needed before
        // the next read.
        Check(av_interleaved_write_frame(c.Out, c.Packet) >= 0, "cannot write a packet");
    }
    Check(av_write_trailer(c.Out) >= 0, "cannot finish the target");
}

void AddMp3Chapters(const QString& path, const std::vector<TWrittenChapter>& chapters) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    Check(file.isValid(), "cannot open the MP3");
    // Passing true creates the tag when the MP3 has none. The file object owns it.
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    for (size_t k = 0; k < chapters.size(); ++k) {
        TagLib::ID3v2::FrameList embedded;
        if (chapters[k].Title) {
            auto* title = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF8);
            title->setText(TagLib::String(chapters[k].Title, TagLib::String::UTF8));
            embedded.append(title);
        }
        // Each CHAP frame in a tag needs an identifier of its own, hence the index.
        const std::string id = "chp" + std::to_string(k);
        // The tag takes ownership of the frame, and the frame that of its embedded title. Offsets
        // with all bits set tell readers to go by the times instead.
        tag->addFrame(new TagLib::ID3v2::ChapterFrame(
            TagLib::ByteVector(id.c_str()), unsigned(chapters[k].Start * 1000),
            unsigned(chapters[k].End * 1000), 0xFFFFFFFFu, 0xFFFFFFFFu, embedded));
    }
    Check(file.save(TagLib::MPEG::File::ID3v2), "cannot save the MP3's tag");
}
