#pragma once
// The player's application object. Its event dispatch is the default error
// report: an error escaping a handler is shown in a message box and the
// player goes on with the next event.
#include <QApplication>

class TPlayerApplication : public QApplication {
  public:
    TPlayerApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of an error that reached the default error report.
void ReportError(const std::exception& error);
