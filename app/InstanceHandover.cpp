#include "app/InstanceHandover.h"

#include "base/FolderScan.h"

#include "app/DesktopIdentity.h"
#include "app/Log.h"
#include "platform/RawFileNames.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {
const char* const kInterface = "org.freedesktop.Application";
constexpr int kHandOverTimeoutMs = 5000;

// Where the desktop's focus rules look for the token of the start that asked.
void TakeActivationToken(const QVariantMap& platformData) {
    // A missing key gives an empty string, and the variable already in the environment is then
    // left as it was.
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    const QString startup = platformData.value(QStringLiteral("desktop-startup-id")).toString();
    if (!startup.isEmpty())
        qputenv("DESKTOP_STARTUP_ID", startup.toUtf8());
}

// The second start's own tokens, handed on so the running copy may come to the front.
QVariantMap OwnPlatformData() {
    QVariantMap data;
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty())
        data.insert(QStringLiteral("activation-token"), token);
    const QString startup = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    if (!startup.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), startup);
    return data;
}
} // namespace

// The bus side of TInstanceHandover.
class TApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
  public:
    explicit TApplicationAdaptor(TInstanceHandover* owner)
        : QDBusAbstractAdaptor(owner), Owner_(owner) {}

  public Q_SLOTS:
    void Activate(const QVariantMap& platformData) { Owner_->Activate(platformData); }
    void Open(const QStringList& uris, const QVariantMap& platformData) {
        Owner_->Open(uris, platformData);
    }
    // The player offers no actions.
    void ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {}

  private:
    TInstanceHandover* Owner_;
};

TInstanceHandover::TInstanceHandover(QDBusConnection bus, std::function<void()> showWindows,
                                     std::function<void(const QString&)> loadFolder,
                                     QObject* parent)
    : QObject(parent), Bus_(std::move(bus)), ShowWindows_(std::move(showWindows)),
      LoadFolder_(std::move(loadFolder)) {
    if (!Bus_.isConnected())
        return;
    new TApplicationAdaptor(this);
    if (!Bus_.registerObject(ApplicationObjectPath(), this)) {
        qCWarning(AppLog) << "hand-over: the object" << ApplicationObjectPath()
                          << "cannot be registered:" << Bus_.lastError().message();
        return;
    }
    Registered_ = Bus_.registerService(ApplicationId());
    if (!Registered_) {
        // A second start then finds no running copy and plays on its own.
        qCWarning(AppLog) << "hand-over: the bus name" << ApplicationId()
                          << "cannot be taken:" << Bus_.lastError().message();
        Bus_.unregisterObject(ApplicationObjectPath());
    }
}

TInstanceHandover::~TInstanceHandover() {
    if (!Registered_)
        return;
    Bus_.unregisterService(ApplicationId());
    Bus_.unregisterObject(ApplicationObjectPath());
}

void TInstanceHandover::Activate(const QVariantMap& platformData) {
    qCDebug(AppLog) << "hand-over: a second start asks for the windows";
    TakeActivationToken(platformData);
    QTimer::singleShot(0, this, [this] {
        if (ShowWindows_)
            ShowWindows_();
    });
}

void TInstanceHandover::Open(const QStringList& uris, const QVariantMap& platformData) {
    // Only a folder or a recording on this machine is taken; it is read,
    // never run. The URI's path is read as bytes: a folder's name need not
    // be UTF-8. Of several files (a file manager's selection) the first
    // opens its folder.
    QString folder;
    for (const QString& uri : uris) {
        const QString path = HostPathFromUrl(QUrl(uri));
        const QFileInfo info(path);
        if (!path.isEmpty() &&
            (info.isDir() || (info.isFile() && IsRecordingName(info.fileName())))) {
            folder = QFileInfo(path).absoluteFilePath();
            break;
        }
    }
    qCDebug(AppLog) << "hand-over: a second start hands over" << uris << "folder taken:" << folder;
    Activate(platformData);
    if (folder.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, folder] {
        if (LoadFolder_)
            LoadFolder_(folder);
    });
}

bool HandOverToRunningCopy(const QDBusConnection& bus, const QString& folder) {
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        ApplicationId(), ApplicationObjectPath(), QString::fromLatin1(kInterface),
        folder.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
    if (!folder.isEmpty())
        call << QStringList{FileUrlOf(folder)};
    call << OwnPlatformData();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kHandOverTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qCDebug(AppLog) << "hand-over: no running copy took the call:" << reply.errorName()
                        << reply.errorMessage();
    return reply.type() == QDBusMessage::ReplyMessage;
}

#include "InstanceHandover.moc"
