#include "app/DesktopServices.h"

#include "app/InstanceHandover.h"
#include "app/MprisService.h"
#include "app/PlayerWindows.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

TDesktopServices::TDesktopServices(TPlayerWindowSet& windows, QDBusConnection bus)
    : Windows_(windows) {
    TPlayerWindowSet* set = &windows;
    Handover_ = std::make_unique<TInstanceHandover>(
        bus, [set] { set->ShowWindows(); },
        [set](const QString& folder) { set->LoadCopiedCollection(folder); });
    Mpris_ = std::make_unique<TMprisService>(std::move(bus), windows);
}

TDesktopServices::~TDesktopServices() = default;

void TDesktopServices::LoadAtStart(const QString& folder) {
    if (folder.isEmpty())
        return;
    TPlayerWindowSet* set = &Windows_;
    QTimer::singleShot(0, Handover_.get(), [set, folder] { set->LoadCopiedCollection(folder); });
}

void HandOverFromSecondStart(int argc, char** argv, const QString& folder) {
    QCoreApplication app(argc, argv);
    HandOverToRunningCopy(QDBusConnection::sessionBus(), folder);
}
