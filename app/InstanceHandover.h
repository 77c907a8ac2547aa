#pragma once
// One player per listener: a second start hands over to the running copy on
// the session bus and ends. The running copy offers the desktop's
// org.freedesktop.Application interface under the application id: Activate
// shows its windows; Open with the file URL of a folder shows them and loads
// that folder as a copied collection.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

class TApplicationAdaptor;

class TInstanceHandover : public QObject {
  public:
    // showWindows raises the player; loadFolder loads a copied collection
    // from an absolute host path. Both run from the event loop, after the
    // caller has had its answer.
    TInstanceHandover(QDBusConnection bus, std::function<void()> showWindows,
                      std::function<void(const QString& folder)> loadFolder,
                      QObject* parent = nullptr);
    ~TInstanceHandover() override;
    // False when there is no bus or the name is another's: a later start
    // then cannot reach this copy, which otherwise runs as usual.
    bool Registered() const { return Registered_; }

  private:
    friend class TApplicationAdaptor;
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);

    QDBusConnection Bus_;
    std::function<void()> ShowWindows_;
    std::function<void(const QString&)> LoadFolder_;
    bool Registered_ = false;
};

// Asks the copy running on `bus` to show itself and to load `folder` (an
// absolute host path; empty for none). True when it took the request.
bool HandOverToRunningCopy(const QDBusConnection& bus, const QString& folder);
