#pragma once
// Pages and notes files made ready to show off the UI thread: a large file is
// read, decoded and repaired on a worker thread and handed back at a later
// step of the event loop, so opening it keeps the window responsive. Viewers
// that ask for the same unchanged file while it is being prepared (the
// information window's notes and the notes browser at a track start) share
// one preparation.
#include "info/PageLinks.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// Runs `work` at a later step of the event loop, one such work per step (a
// page shown, a part of its layout), so that no step holds the window long;
// not at all when `context` is gone by then.
void InALaterStep(QObject* context, std::function<void()> work);

// The page that shows a picture file on its own, centred.
QString PictureDocument(const std::string& pathText);

// What a page or text file shows: the repaired markup of a page, the text of
// a text file, the picture page of a picture. Reads and decodes only, so it
// runs on any thread. Raises
// EPlatformError when the file cannot be read. Once `abandoned` is true the
// repair stops early with an empty text (nobody waits for it any more).
QString PreparedContent(const std::string& pathText, TLinkKind kind,
                        const std::atomic<bool>* abandoned = nullptr);

// Large pictures of a page, decoded to the size the page shows them at (a
// JPEG with libjpeg's DCT scaling), by the path text of their file. A null picture: the
// file is damaged, and the page shows its text without it.
using TPagePictures = std::map<std::string, QImage>;

// Pictures of a page larger than this on a side are shown at this size: a
// screen's width, and a decode of bounded memory whatever the file declares.
constexpr int kMaxPagePictureSide = 2048;

// Decodes the large pictures the page `pagePath` with markup `content`
// shows (TPictureLoader's rule of large); the others are left to the viewer.
// Runs on any thread; once `abandoned` is true it stops early.
TPagePictures PreparedPictures(const std::string& pagePath, const QString& content,
                               const std::atomic<bool>* abandoned = nullptr);
// Whether the page shows such a large picture (reads the pictures' headers).
bool ShowsLargePictures(const std::string& pagePath, const QString& content);

struct TPreparedPage {
    QString Content;
    TPagePictures Pictures;
    QString Error; // not empty: the file could not be read, and why
    // The error was told already to another viewer sharing the preparation.
    bool ErrorTold = false;
};

class TPagePreparation : public QObject {
    Q_OBJECT
  public:
    // Files up to this size are quicker to prepare at once than to hand over.
    static constexpr qint64 kBackgroundBytes = 512 * 1024;
    // A page or text file larger than kBackgroundBytes, or a page that shows
    // a large picture.
    static bool WorthAWorker(const std::string& pathText, TLinkKind kind);

    explicit TPagePreparation(QObject* parent = nullptr);
    ~TPagePreparation() override;

    // Prepares the file on a worker thread; `ready` runs on this object's
    // thread at a later step with the result (InALaterStep: two viewers that
    // share a preparation show the page in a step each). A later Start or a
    // Cancel drops the result of an earlier one, and so does this object's
    // end; a preparation nobody waits for any more stops early, so neither a
    // quick run of track starts nor the player's end waits for it.
    void Start(const std::string& pathText, TLinkKind kind,
               std::function<void(const TPreparedPage&)> ready);
    void Cancel();
    bool Running() const { return Running_; }

  private:
    // No longer waiting for the file asked for last.
    void LetGo();

    uint64_t Generation_ = 0;
    bool Running_ = false;
    std::shared_ptr<struct TPreparationInterest> Interest_;
};
