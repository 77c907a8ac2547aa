#include "controls/MessageBox.h"

#include "controls/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {
std::function<void(const QString&)>& Handler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& text, std::function<void()> then) {
    // The box's words on the terminal as well, for a report of what happened.
    qCDebug(ControlsLog).noquote() << "message:" << text;
    if (Handler()) {
        Handler()(text);
        if (then)
            then();
        return;
    }
    // No parent: a window closed while the box is up (the main window at the
    // close) must not take the box with it before it is read.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("mp3 player"), text,
                                QMessageBox::Ok);
    if (QThread::currentThread()->loopLevel() == 0) {
        // No event loop runs, so the box's own is the only one.
        const std::unique_ptr<QMessageBox> owned(box);
        box->exec();
        if (then)
            then();
        return;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (then)
        QObject::connect(box, &QObject::destroyed, qApp, std::move(then), Qt::QueuedConnection);
    // Modal to the whole player, as it must be answered, yet shown, not run.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void ShowMessageOnce(const QString& text) {
    static QSet<QString> told;
    if (told.contains(text)) {
        qCDebug(ControlsLog).noquote() << "told once already, not shown again:" << text;
        return;
    }
    told.insert(text);
    QTimer::singleShot(0, qApp, [text] { ShowMessage(text); });
}

void SetMessageHandler(std::function<void(const QString&)> handler) {
    Handler() = std::move(handler);
}
