/*
 * Builds the player's two bus services from one set of links, and runs the second start, which
 * needs only a bare application object and a single hand-over call.
 */
#include "app/DesktopServices.h"

#include "app/InstanceHandover.h"
#include "app/MprisService.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

TDesktopServices::TDesktopServices(TDesktopLinks links, const TPlayerSession& session,
                                   const QDBusConnection& bus)
    : Links_(std::move(links)) {
    Handover_ = std::make_unique<TInstanceHandover>(bus, Links_.ShowWindows, Links_.LoadFolder);
    Mpris_ = std::make_unique<TMprisService>(bus, Links_, session);
}

TDesktopServices::~TDesktopServices() = default;

void TDesktopServices::LoadAtStart(const QString& folder) {
    if (folder.isEmpty() || !Links_.LoadFolder)
        return;
    // Handover_ is the timer's context object, so a load still pending when the services are
    // destroyed is dropped.
    QTimer::singleShot(0, Handover_.get(), [load = Links_.LoadFolder, folder] { load(folder); });
}

void HandOverFromSecondStart(int argc, char** argv, const QString& folder) {
    QCoreApplication app(argc, argv);
    HandOverToRunningCopy(QDBusConnection::sessionBus(), folder);
}
