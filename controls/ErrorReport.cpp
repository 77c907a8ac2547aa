/*
 * Turns exceptions into message boxes; the entry points differ in when the box appears.
 */
#include "controls/ErrorReport.h"

#include "controls/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

void ReportError(const std::exception& error) {
    ShowMessage(QString::fromUtf8(error.what()));
}

void ReportErrorLater(const std::exception& error) {
    // Copied now, because the exception may be gone when the timer fires.
    const QString text = QString::fromUtf8(error.what());
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { ShowMessage(text); });
}

void ReportErrorOnce(const std::exception& error) {
    ShowMessageOnce(QString::fromUtf8(error.what()));
}

void ReportCurrentException() {
    try {
        // Rethrows to recover the type; with no exception in flight this ends in std::terminate.
        throw;
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ShowMessage(QCoreApplication::translate("TErrorReport", "Unknown error"));
    }
}
