#include "info/PagePreparation.h"

#include "controls/PictureLoader.h"
#include "info/Log.h"
#include "info/MarkupNesting.h"
#include "info/PagePictures.h"
#include "info/PageText.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "platform/JpegImage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

namespace {

// The works waiting for a step, and the zero timer that runs one per step of
// the event loop (a timer started while timers run fires in the next step).
struct TLaterSteps {
    struct TWork {
        QPointer<QObject> Context;
        std::function<void()> Run;
    };
    std::deque<TWork> Works;
    QPointer<QTimer> Timer;
};

TLaterSteps& LaterSteps() {
    static TLaterSteps steps;
    return steps;
}

void RunOneLaterStep() {
    TLaterSteps& steps = LaterSteps();
    while (!steps.Works.empty()) {
        TLaterSteps::TWork work = std::move(steps.Works.front());
        steps.Works.pop_front();
        if (work.Context) {
            work.Run();
            break;
        }
    }
    if (!steps.Works.empty() && steps.Timer)
        steps.Timer->start();
}

} // namespace

void InALaterStep(QObject* context, std::function<void()> work) {
    TLaterSteps& steps = LaterSteps();
    if (!steps.Timer) {
        // The application owns it, so it ends with the application.
        steps.Timer = new QTimer(QCoreApplication::instance());
        steps.Timer->setSingleShot(true);
        steps.Timer->setInterval(0);
        QObject::connect(steps.Timer, &QTimer::timeout, steps.Timer, RunOneLaterStep);
    }
    steps.Works.push_back({context, std::move(work)});
    if (!steps.Timer->isActive())
        steps.Timer->start();
}

QString PictureDocument(const std::string& pathText) {
    QUrl url = QUrl::fromLocalFile(ToHostPath(pathText));
    return QStringLiteral("<html><body><p align=\"center\"><img src=\"%1\"></p></body></html>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped());
}

QString PreparedContent(const std::string& pathText, TLinkKind kind,
                        const std::atomic<bool>* abandoned) {
    if (kind == TLinkKind::Picture)
        return PictureDocument(pathText);
    const std::string bytes = ReadWholeFile(pathText);
    return kind == TLinkKind::Page
               ? CapMarkupNesting(DecodePage(bytes), kMaxMarkupNesting, abandoned)
               : DecodePlainText(bytes);
}

namespace {

// The most a picture other than a JPEG may take to decode. Qt's own reading
// of a page refuses far smaller ones and shows nothing in their place.
constexpr int kMaxOtherPictureMegabytes = 512;

// The size a PNG, GIF or BMP declares in its header; empty for none.
QSize DeclaredPictureSize(const QString& hostPath) {
    QImageReader reader(hostPath);
    return reader.canRead() ? reader.size() : QSize();
}

// Decodes a picture other than a JPEG to fit `bound`, keeping its aspect
// ratio; a null image when it is damaged or too large to decode. PNG is
// decoded row by row into the smaller size; the others whole first.
QImage ReadOtherPicture(const QString& hostPath, QSize bound) {
    QImageReader reader(hostPath);
    const QSize full = reader.size();
    if (full.isEmpty() || bound.isEmpty())
        return {};
    reader.setAllocationLimit(kMaxOtherPictureMegabytes);
    if (full.width() > bound.width() || full.height() > bound.height())
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

struct TLargePicture {
    QSize Full;
    QSize Bound;
    bool Jpeg = true; // else one of Qt's own readers decodes it
};

// The large pictures of a page by path, each with the largest size it is shown at.
std::map<std::string, TLargePicture> LargePictures(const std::string& pagePath,
                                                   const QString& content) {
    std::map<std::string, TLargePicture> large;
    for (const TPagePictureReference& reference : PagePictureReferences(content)) {
        const std::string path = ResolvePageResource(pagePath, reference.Source);
        if (path.empty())
            continue;
        auto known = large.find(path);
        if (known == large.end()) {
            if (!FileFound(path))
                continue;
            const QString hostPath = ToHostPath(path);
            QSize full = JpegDeclaredSize(path);
            const bool jpeg = !full.isEmpty();
            if (!jpeg)
                full = DeclaredPictureSize(hostPath);
            if (full.isEmpty())
                continue; // not a picture: the page shows its own sign for it
            if (!TPictureLoader::WorthAWorker(QFileInfo(hostPath).size(), full))
                continue;
            known = large.emplace(path, TLargePicture{full, QSize(), jpeg}).first;
        }
        const QSize bound =
            PagePictureBound(reference.Attributes, known->second.Full, kMaxPagePictureSide);
        known->second.Bound = known->second.Bound.expandedTo(bound);
    }
    return large;
}

} // namespace

bool ShowsLargePictures(const std::string& pagePath, const QString& content) {
    return !LargePictures(pagePath, content).empty();
}

TPagePictures PreparedPictures(const std::string& pagePath, const QString& content,
                               const std::atomic<bool>* abandoned) {
    TPagePictures pictures;
    for (const auto& [path, picture] : LargePictures(pagePath, content)) {
        if (abandoned && *abandoned)
            break;
        try {
            pictures[path] = picture.Jpeg ? LoadJpeg(path, picture.Bound, nullptr, abandoned)
                                          : ReadOtherPicture(ToHostPath(path), picture.Bound);
        } catch (const std::exception& e) {
            qCDebug(InfoLog, "page picture left out: %s", e.what());
            pictures[path] = QImage(); // damaged: the page's text shows without it
        }
    }
    return pictures;
}

// How many preparations wait for a shared one; none left, the worker stops.
struct TPreparationInterest {
    int Waiting = 0; // on the UI thread only
    std::atomic<bool> Abandoned{false};
};

namespace {

// A file as it was when its preparation started: one changed since (another
// size or time) is prepared anew.
struct TFileState {
    QString HostPath;
    TLinkKind Kind = TLinkKind::Page;
    qint64 Size = -1;
    qint64 ModifiedMs = 0;
    bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const std::string& pathText, TLinkKind kind) {
    const QFileInfo file(ToHostPath(pathText));
    return {file.absoluteFilePath(), kind, file.size(), file.lastModified().toMSecsSinceEpoch()};
}

struct TSharedPreparation {
    TFileState File;
    QFuture<TPreparedPage> Future;
    std::shared_ptr<TPreparationInterest> Interest = std::make_shared<TPreparationInterest>();
    std::shared_ptr<bool> ErrorTold = std::make_shared<bool>(false);
};

// The preparations under way, on the UI thread only. A finished one is let go
// as soon as its result is handed over, so no page stays in memory here.
std::vector<TSharedPreparation>& UnderWay() {
    static std::vector<TSharedPreparation> preparations;
    return preparations;
}

void ForgetFinished() {
    std::erase_if(UnderWay(), [](const TSharedPreparation& p) { return p.Future.isFinished(); });
}

TSharedPreparation SharedPreparation(const std::string& pathText, TLinkKind kind) {
    ForgetFinished();
    const TFileState file = StateOf(pathText, kind);
    for (const TSharedPreparation& p : UnderWay())
        if (p.File == file && !p.Interest->Abandoned) // an abandoned one ends with nothing
            return p;
    TSharedPreparation shared;
    shared.File = file;
    shared.Future = QtConcurrent::run([pathText, kind, interest = shared.Interest] {
        TPreparedPage prepared;
        try {
            prepared.Content = PreparedContent(pathText, kind, &interest->Abandoned);
            if (kind == TLinkKind::Page || kind == TLinkKind::Picture)
                prepared.Pictures =
                    PreparedPictures(pathText, prepared.Content, &interest->Abandoned);
        } catch (const std::exception& e) {
            prepared.Error = QString::fromUtf8(e.what());
        }
        return prepared;
    });
    UnderWay().push_back(shared);
    return shared;
}

} // namespace

bool TPagePreparation::WorthAWorker(const std::string& pathText, TLinkKind kind) {
    if (kind != TLinkKind::Page && kind != TLinkKind::Ignored && kind != TLinkKind::Picture)
        return false;
    const QFileInfo file(ToHostPath(pathText));
    if (!file.isFile())
        return false;
    // A picture shown on its own goes by the rule for a page's pictures.
    if (kind == TLinkKind::Picture)
        return ShowsLargePictures(pathText, PictureDocument(pathText));
    if (file.size() > kBackgroundBytes)
        return true;
    if (kind != TLinkKind::Page)
        return false;
    // A small page: its pictures' headers tell whether one is worth a worker.
    try {
        return ShowsLargePictures(pathText, DecodePage(ReadWholeFile(pathText)));
    } catch (const std::exception&) {
        return false; // told by the load that follows
    }
}

TPagePreparation::TPagePreparation(QObject* parent) : QObject(parent) {}

TPagePreparation::~TPagePreparation() {
    // The watchers (children) go with this object; a worker still running
    // stops early unless another preparation waits for it too.
    Cancel();
}

void TPagePreparation::LetGo() {
    if (!Interest_)
        return;
    if (--Interest_->Waiting == 0)
        Interest_->Abandoned = true;
    Interest_.reset();
}

void TPagePreparation::Start(const std::string& pathText, TLinkKind kind,
                             std::function<void(const TPreparedPage&)> ready) {
    LetGo();
    const uint64_t generation = ++Generation_;
    Running_ = true;
    const TSharedPreparation shared = SharedPreparation(pathText, kind);
    Interest_ = shared.Interest;
    ++Interest_->Waiting;
    auto* watcher = new QFutureWatcher<TPreparedPage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, generation, errorTold = shared.ErrorTold, ready = std::move(ready)] {
                watcher->deleteLater();
                TPreparedPage prepared = watcher->result();
                ForgetFinished();
                if (generation != Generation_)
                    return; // another file was asked for meanwhile
                InALaterStep(this, [this, generation, errorTold, ready, prepared]() mutable {
                    if (generation != Generation_)
                        return;
                    Running_ = false;
                    LetGo();
                    if (!prepared.Error.isEmpty()) {
                        prepared.ErrorTold = *errorTold;
                        *errorTold = true;
                    }
                    ready(prepared);
                });
            });
    watcher->setFuture(shared.Future);
}

void TPagePreparation::Cancel() {
    ++Generation_;
    Running_ = false;
    LetGo();
}
