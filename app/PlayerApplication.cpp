/*
 * Wraps Qt's event dispatch so that whatever a handler throws is reported here and the event
 * returns false.
 */
#include "app/PlayerApplication.h"

#include "controls/ErrorReport.h"

TPlayerApplication::TPlayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPlayerApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
