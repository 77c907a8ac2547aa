#include "platform/ErrorTexts.h"

#include <QCoreApplication>
#include <QString>

std::string FileErrorText(const char* text) {
    return QCoreApplication::translate("EInOutError", text).toStdString();
}

std::string FileErrorMessage(const char* message, const std::string& shownName,
                             const std::string& reason) {
    return QCoreApplication::translate("EInOutError", message)
        .arg(QString::fromStdString(shownName), QString::fromStdString(reason))
        .toStdString();
}
