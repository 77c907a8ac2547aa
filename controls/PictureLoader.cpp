/*
 * Loads a picture in the calling thread when it is small and on a worker thread when it is large.
 * Load cancels the previous request, asks WorthAWorker, and either delivers at once or lets a
 * QFutureWatcher deliver when the worker ends. Two guards go with a background load: a shared flag
 * that asks the decoder to stop, and a generation number that discards a result no longer wanted.
 */
#include "controls/PictureLoader.h"

#include "controls/AnyPicture.h"
#include "platform/HostPath.h"
#include "platform/JpegImage.h"

#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace {

// Carries an exception out of the worker as data, so that it can be rethrown where the result is
// delivered.
struct TDecodeOutcome {
    TLoadedPicture Loaded;
    std::exception_ptr Error;
};

TLoadedPicture LoadPicture(const std::string& pathText, QSize bound,
                           const std::atomic<bool>* abandoned, bool anyFormat) {
    TLoadedPicture loaded;
    loaded.Path = pathText;
    loaded.Bound = bound;
    loaded.Picture = anyFormat ? LoadAnyPicture(pathText, bound, &loaded.FullSize, abandoned)
                               : LoadJpeg(pathText, bound, &loaded.FullSize, abandoned);
    return loaded;
}

} // namespace

bool TPictureLoader::WorthAWorker(const std::string& pathText, bool anyFormat) {
    const QFileInfo file(ToHostPath(pathText));
    if (!file.isFile())
        return false;
    // A large file needs no look at its header.
    if (file.size() > kBackgroundBytes)
        return true;
    return WorthAWorker(file.size(),
                        anyFormat ? AnyPictureDeclaredSize(pathText) : JpegDeclaredSize(pathText));
}

// The product is taken in 64 bits: 50000 by 50000 is 2.5 billion, beyond a 32-bit int.
bool TPictureLoader::WorthAWorker(qint64 bytes, QSize declared) {
    return bytes > kBackgroundBytes ||
           static_cast<qint64>(declared.width()) * declared.height() > kBackgroundPixels;
}

TPictureLoader::TPictureLoader(QObject* parent) : QObject(parent) {}

TPictureLoader::~TPictureLoader() {
    // The watchers (children) go with this object; the worker stops early.
    Cancel();
}

// The worker holds its own reference to the flag, so resetting this one leaves it valid. The new
// number also drops a result already finished but not yet delivered.
void TPictureLoader::Cancel() {
    ++Generation_;
    if (Abandoned_)
        *Abandoned_ = true;
    Abandoned_.reset();
}

void TPictureLoader::Load(const std::string& pathText, QSize bound,
                          std::function<void(const TLoadedPicture&)> shown,
                          std::function<void(const std::exception&)> failed, bool anyFormat) {
    Cancel();
    if (!WorthAWorker(pathText, anyFormat)) {
        // Here shown runs before Load returns, and an exception from the decoding goes to the
        // caller, not to failed.
        shown(LoadPicture(pathText, bound, nullptr, anyFormat));
        return;
    }
    const uint64_t generation = Generation_;
    auto abandoned = std::make_shared<std::atomic<bool>>(false);
    Abandoned_ = abandoned;
    // The worker captures copies and not the loader itself, so it may outlive it.
    QFuture<TDecodeOutcome> future = QtConcurrent::run([pathText, bound, abandoned, anyFormat] {
        TDecodeOutcome outcome;
        try {
            outcome.Loaded = LoadPicture(pathText, bound, abandoned.get(), anyFormat);
        } catch (...) {
            outcome.Error = std::current_exception();
        }
        return outcome;
    });
    auto* watcher = new QFutureWatcher<TDecodeOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, generation, shown = std::move(shown), failed = std::move(failed)] {
                watcher->deleteLater();
                if (generation != Generation_)
                    return; // another picture was asked for meanwhile
                Abandoned_.reset();
                const TDecodeOutcome outcome = watcher->result();
                if (!outcome.Error) {
                    shown(outcome.Loaded);
                    return;
                }
                try {
                    std::rethrow_exception(outcome.Error);
                } catch (const std::exception& e) {
                    failed(e);
                } catch (...) {
                }
            });
    // Set after connecting, so that a worker already done cannot finish unheard.
    watcher->setFuture(future);
}
