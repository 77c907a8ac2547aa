#include "controls/MessageBox.h"

#include "controls/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QTimer>

namespace {
std::function<void(const QString&)>& Handler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& text) {
    // The box's words on the terminal as well, for a report of what happened.
    qCDebug(ControlsLog).noquote() << "message:" << text;
    if (Handler()) {
        Handler()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("mp3 player"), text);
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
