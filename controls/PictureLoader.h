#pragma once
// Covers and illustrations made ready to show off the UI thread: a large JPEG
// is read and decoded on a worker thread and handed back at a later step of
// the event loop, so a track start keeps the windows responsive. A small one
// is quicker decoded at once and shows in the same step, as it always has.
// A folder collection's pictures may be of any format Qt reads
// (controls/AnyPicture.h); a disc's are JPEG.
#include <QImage>
#include <QObject>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

struct TLoadedPicture {
    std::string Path; // the path text asked for
    QSize Bound;      // the size it was decoded for
    QImage Picture;   // at most Bound (LoadJpeg, LoadAnyPicture)
    QSize FullSize;   // the size the header declares
};

class TPictureLoader : public QObject {
    Q_OBJECT
  public:
    // Pictures up to this file size and this many pixels decode in a few
    // milliseconds: quicker at once than handed over, and shown without a
    // step in between. libjpeg reads every block of the picture, whatever
    // size it is shown at, so a flat photograph of a small file counts too.
    static constexpr qint64 kBackgroundBytes = 512 * 1024;
    static constexpr qint64 kBackgroundPixels = 2'000'000;
    // A regular file larger than kBackgroundBytes, or whose header declares
    // more than kBackgroundPixels.
    static bool WorthAWorker(const std::string& pathText, bool anyFormat = false);
    // The same rule for a file of `bytes` whose header declares `declared`.
    static bool WorthAWorker(qint64 bytes, QSize declared);

    explicit TPictureLoader(QObject* parent = nullptr);
    ~TPictureLoader() override;

    // Decodes the JPEG `pathText` for `bound` as LoadJpeg does (with
    // `anyFormat`, a picture of any format as LoadAnyPicture does). A small file
    // is decoded at once: `shown` runs before Load returns, and an error
    // raises from Load as LoadJpeg raises it. A large one is decoded on a
    // worker: `shown`, or `failed` with the error LoadJpeg raised, runs later
    // on this object's thread, unless a later Load, a Cancel or this object's
    // end came first; then nothing runs and the worker stops early. Neither
    // may raise.
    void Load(const std::string& pathText, QSize bound,
              std::function<void(const TLoadedPicture&)> shown,
              std::function<void(const std::exception&)> failed, bool anyFormat = false);
    void Cancel();
    // A large picture is being decoded for a Load not yet answered.
    bool Running() const { return Abandoned_ != nullptr; }

  private:
    uint64_t Generation_ = 0;
    std::shared_ptr<std::atomic<bool>> Abandoned_; // of the decode under way
};
