/*
 * Reads the tags, and on request an embedded picture, of a list of recordings with TagLib on a
 * worker thread, and hands them over in batches. Start launches the worker, which calls
 * ReadFileTags for one file after another and posts each batch as a queued call of Deliver, so
 * Told and Finished run on the reader object's own thread. Generation_ ties a posted batch to the
 * Start it came from: Cancel raises it, and Deliver drops a batch with an older number. The worker
 * itself never touches Generation_ or Running_.
 */
#include "base/FolderTags.h"

#include "base/PictureBytes.h"
#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>
#include <thread>
#include <unistd.h>

namespace {

// Goes through UTF-8, which fromStdString expects. A tag of blanks alone becomes empty, the same
// as a missing one.
QString Text(const TagLib::String& text) {
    return QString::fromStdString(text.to8Bit(true)).trimmed();
}

QByteArray Bytes(const TagLib::ByteVector& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A JPEG, a PNG or another picture the cover loader shows.
bool IsPicture(const QByteArray& bytes) {
    return PictureEnding(bytes) != nullptr;
}

// The front cover where the file names one, else its first picture.
QByteArray XiphPicture(TagLib::Ogg::XiphComment* tag) {
    if (!tag)
        return {};
    QByteArray first;
    for (TagLib::FLAC::Picture* picture : tag->pictureList()) {
        QByteArray bytes = Bytes(picture->data());
        if (picture->type() == TagLib::FLAC::Picture::FrontCover && IsPicture(bytes))
            return bytes;
        // Only a fallback: the loop goes on looking for a front cover. A back cover followed by a
        // front cover gives the front, a back cover alone gives the back.
        if (first.isEmpty() && IsPicture(bytes))
            first = bytes;
    }
    return first;
}

QByteArray EmbeddedPicture(TagLib::File* file) {
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        if (!mpeg->hasID3v2Tag())
            return {};
        QByteArray first;
        for (TagLib::ID3v2::Frame* frame : mpeg->ID3v2Tag()->frameListMap()["APIC"]) {
            auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
            if (!picture)
                continue;
            QByteArray bytes = Bytes(picture->picture());
            if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover &&
                IsPicture(bytes))
                return bytes;
            if (first.isEmpty() && IsPicture(bytes))
                first = bytes;
        }
        return first;
    }
    // The picture blocks are taken in file order, whatever their type. The Xiph comment is asked
    // only when none of them is a picture the loader shows.
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        for (TagLib::FLAC::Picture* picture : flac->pictureList())
            if (QByteArray bytes = Bytes(picture->data()); IsPicture(bytes))
                return bytes;
        return XiphPicture(flac->xiphComment());
    }
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (!mp4->hasMP4Tag() || !mp4->tag()->contains("covr"))
            return {};
        for (const TagLib::MP4::CoverArt& art : mp4->tag()->item("covr").toCoverArtList())
            if (QByteArray bytes = Bytes(art.data()); IsPicture(bytes))
                return bytes;
        return {};
    }
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        return XiphPicture(vorbis->tag());
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        return XiphPicture(opus->tag());
    return {};
}

} // namespace

TFileTags ReadFileTags(const QString& hostPath, bool withPicture) {
    TFileTags tags;
    // Opened without blocking, so a FIFO given an audio name never stops the
    // reader; then only a regular file goes on.
    const int fd = ::open(QFile::encodeName(hostPath).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return tags;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return tags;
    }
    // The stream owns the descriptor once it is open.
    TagLib::FileStream stream(fd, true);
    if (!stream.isOpen()) {
        ::close(fd);
        return tags;
    }
    // The false skips the audio properties, which are not needed here. The reference does not own
    // the stream; declared after it, it is destroyed first, while the stream is still there.
    const TagLib::FileRef ref(&stream, false);
    if (ref.isNull() || !ref.tag())
        return tags;
    const TagLib::Tag* tag = ref.tag();
    tags.Title = Text(tag->title());
    tags.Album = Text(tag->album());
    tags.Artist = Text(tag->artist());
    tags.TrackNumber = static_cast<int>(tag->track());
    if (withPicture)
        tags.Picture = EmbeddedPicture(ref.file());
    return tags;
}

// The flag is atomic because one thread sets it while the worker reads it. The worker holds a
// plain pointer to its job, so the job may go only after the join.
struct TFolderTagReader::TJob {
    std::atomic<bool> Cancelled{false};
    std::thread Worker;
};

TFolderTagReader::TFolderTagReader(QObject* parent) : QObject(parent) {}

TFolderTagReader::~TFolderTagReader() {
    Cancel();
}

// The generation is raised first, so batches already queued are dropped when they arrive. The join
// then waits for the file being read at that moment, since the flag is looked at only between
// files. Without a job this does no more than raise the number.
void TFolderTagReader::Cancel() {
    ++Generation_;
    Running_ = false;
    if (!Job_)
        return;
    Job_->Cancelled = true;
    if (Job_->Worker.joinable())
        Job_->Worker.join();
    Job_.reset();
}

void TFolderTagReader::Start(std::vector<QString> files, std::vector<bool> withPicture,
                             TKeepPicture keepPicture) {
    Cancel();
    Job_ = std::make_shared<TJob>();
    Running_ = true;
    const uint64_t generation = Generation_;
    withPicture.resize(files.size(), false);
    // Handed over in batches: at most every tenth of a second or 64 files,
    // so the UI thread takes each in a moment.
    constexpr size_t kBatchFiles = 64;
    constexpr qint64 kBatchMs = 100;
    Job_->Worker =
        std::thread([this, job = Job_.get(), generation, files = std::move(files),
                     withPicture = std::move(withPicture), keepPicture = std::move(keepPicture)] {
            TTagBatch batch;
            QElapsedTimer since;
            since.start();
            for (size_t i = 0; i < files.size() && !job->Cancelled; ++i) {
                TFileTags tags = ReadFileTags(files[i], withPicture[i]);
                // Written here, so that no write of a picture holds the windows.
                if (keepPicture && !tags.Picture.isEmpty()) {
                    tags.PictureFile = keepPicture(static_cast<int32_t>(i), tags.Picture);
                    tags.Picture.clear();
                }
                batch.emplace_back(static_cast<int32_t>(i), std::move(tags));
                // Tested after each file, so a slow one can pass the time limit: at 40 ms a file,
                // a batch goes out after the third, at 120 ms.
                if (batch.size() >= kBatchFiles || since.elapsed() >= kBatchMs) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, generation, b = std::move(batch)] { Deliver(generation, b, false); },
                        Qt::QueuedConnection);
                    batch = {};
                    since.restart();
                }
            }
            if (job->Cancelled)
                return;
            // Posted even when the batch is empty, so that Finished also comes for an empty list
            // or when the last file filled a batch.
            QMetaObject::invokeMethod(
                this, [this, generation, b = std::move(batch)] { Deliver(generation, b, true); },
                Qt::QueuedConnection);
        });
}

void TFolderTagReader::Deliver(uint64_t generation, const TTagBatch& batch, bool last) {
    if (generation != Generation_)
        return; // a batch of a reading cancelled since
    // Cleared before the callbacks below, so that a handler of either already sees the reading as
    // over.
    if (last) {
        Running_ = false;
        if (Job_ && Job_->Worker.joinable())
            Job_->Worker.join(); // it has nothing left to do
    }
    if (!batch.empty() && Told)
        Told(batch);
    if (last && Finished)
        Finished();
}
