#include "base/EmbeddedChapters.h"

#include "base/Log.h"
#include "platform/FileChecks.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <cmath>
#include <cstdarg>
#include <mutex>

namespace {

// libavformat's own remarks go to the base category's debug lines, not to
// the listener's terminal.
void ForwardLibraryLog(void* context, int level, const char* format, va_list args) {
    if (level > AV_LOG_WARNING)
        return;
    char line[512];
    int printPrefix = 1;
    av_log_format_line(context, level, format, args, line, sizeof line, &printPrefix);
    qCDebug(BaseLog, "libavformat: %s", line);
}

struct TInput {
    AVFormatContext* Context = nullptr;
    ~TInput() { avformat_close_input(&Context); }
};

bool Playable(double seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}

double Seconds(int64_t value, AVRational base) {
    if (value == AV_NOPTS_VALUE || base.num <= 0 || base.den <= 0)
        return -1;
    return double(value) * av_q2d(base);
}

} // namespace

TEmbeddedChapters ReadEmbeddedChapters(const QString& hostPath, bool lengthWanted) {
    static std::once_flag logged;
    std::call_once(logged, [] { av_log_set_callback(&ForwardLibraryLog); });
    TEmbeddedChapters found;
    if (!IsRegularHostFile(hostPath))
        return found;
    // "file:" keeps a name with a colon from reading as another protocol, and
    // the list keeps a file from making the library open anything else.
    const QByteArray url = "file:" + QFile::encodeName(hostPath);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    TInput input;
    const int opened = avformat_open_input(&input.Context, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        input.Context = nullptr;
        return found;
    }
    AVFormatContext* context = input.Context;
    // Most headers tell no length (an Ogg file's is on its last page): the
    // library finds it, for a file whose chapters it bounds. A length guessed
    // from the bit rate is no bound.
    if ((lengthWanted || context->nb_chapters > 0) &&
        avformat_find_stream_info(context, nullptr) >= 0 &&
        context->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
        const double length = Seconds(context->duration, AVRational{1, AV_TIME_BASE});
        found.Seconds = Playable(length) ? length : 0;
    }
    for (unsigned i = 0; i < context->nb_streams; ++i)
        found.Audio |= context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    for (unsigned i = 0; i < context->nb_chapters; ++i) {
        const AVChapter* chapter = context->chapters[i];
        TChapter c;
        c.Start = Seconds(chapter->start, chapter->time_base);
        const double end = Seconds(chapter->end, chapter->time_base);
        c.End = Playable(end) ? end : 0;
        if (const AVDictionaryEntry* title = av_dict_get(chapter->metadata, "title", nullptr, 0))
            c.Title = QString::fromUtf8(title->value).trimmed();
        c.HostPath = hostPath;
        c.Number = int(i + 1);
        found.Chapters.push_back(c);
    }
    return found;
}
