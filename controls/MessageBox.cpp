#include "controls/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& Handler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& text) {
    if (Handler()) {
        Handler()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("mp3 player"), text);
}

void SetMessageHandler(std::function<void(const QString&)> handler) {
    Handler() = std::move(handler);
}
