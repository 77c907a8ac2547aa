#pragma once
// The player's application object. Its event dispatch hands an error escaping
// an event handler to the error report (controls/ErrorReport.h): shown in a
// message box, and the player goes on with the next event.
#include <QApplication>

class TPlayerApplication : public QApplication {
  public:
    TPlayerApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
