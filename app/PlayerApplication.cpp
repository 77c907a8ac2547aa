#include "app/PlayerApplication.h"

#include "controls/MessageBox.h"

#include <exception>

TPlayerApplication::TPlayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPlayerApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ShowMessage(QStringLiteral("Unknown error"));
    }
    return false;
}

void ReportError(const std::exception& error) {
    ShowMessage(QString::fromUtf8(error.what()));
}
