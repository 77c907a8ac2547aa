/*
 * Translates the platform's error texts through Qt and returns them as UTF-8.
 */
#include "platform/ErrorTexts.h"

#include <QCoreApplication>
#include <QString>

std::string FileErrorText(const char* text) {
    return QCoreApplication::translate("EPlatformError", text).toStdString();
}

std::string FileErrorMessage(const char* message, const std::string& shownName,
                             const std::string& reason) {
    // Both values go in with one arg call, so a "%2" inside the file name stays as it is.
    return QCoreApplication::translate("EPlatformError", message)
        .arg(QString::fromStdString(shownName), QString::fromStdString(reason))
        .toStdString();
}
