#pragma once
// The tags of one recording file (TagLib), and their reading for a whole
// folder collection on a worker, so that a folder of thousands of files
// shows its file names at once and its titles as they are read.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TFileTags {
    QString Title, Album, Artist;
    int TrackNumber = 0; // 0 for none
    // The embedded front picture when it is a JPEG (asked for only); empty
    // for none, or once it is kept in a file of its own (PictureFile).
    QByteArray Picture;
    std::string PictureFile; // a path text
};

// Reads a regular file's tags. Anything else (a FIFO, a device, a folder) is
// never opened for reading: the file is opened without blocking and its
// type checked before TagLib reads it. A file TagLib cannot read answers no
// tags.
TFileTags ReadFileTags(const QString& hostPath, bool withPicture);

// One file's answer: its index in the list Start was given.
using TTagBatch = std::vector<std::pair<int32_t, TFileTags>>;

class TFolderTagReader : public QObject {
  public:
    explicit TFolderTagReader(QObject* parent = nullptr);
    ~TFolderTagReader() override; // cancels and waits for the worker

    // Reads the files' tags in order on a worker (the pictures of those
    // marked), handing the answers over in batches on this object's thread
    // (by Told), then Finished. A Start cancels the one before: its answers
    // still on their way are dropped.
    // `keepPicture`, when given, writes a file's picture on the worker and
    // answers the file it wrote (empty when it could not).
    using TKeepPicture = std::function<std::string(int32_t index, const QByteArray& picture)>;
    void Start(std::vector<QString> files, std::vector<bool> withPicture,
               TKeepPicture keepPicture = {});
    void Cancel();
    bool Running() const { return Running_; }

    std::function<void(const TTagBatch& batch)> Told;
    std::function<void()> Finished;

  private:
    struct TJob;
    void Deliver(uint64_t generation, const TTagBatch& batch, bool last);

    std::shared_ptr<TJob> Job_;
    uint64_t Generation_ = 0;
    bool Running_ = false;
};
