#pragma once
// The notes browser window: the current track's notes, scrolled to the
// track's mark. The information window loads them into it while it is open.
#include <QWidget>

class THtmlViewer;

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    THtmlViewer* EmbeddedWB1;

  protected:
    void closeEvent(QCloseEvent* event) override;
};
