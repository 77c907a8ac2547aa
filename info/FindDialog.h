#pragma once
// The non-modal find dialog of the books window: a search text and a
// match-case box; it always searches downwards.
#include <QDialog>

class QCheckBox;
class QLineEdit;

class TFindDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    bool MatchCase() const;
    void SetMatchCase(bool on);

  Q_SIGNALS:
    void Find();

  private:
    QLineEdit* TextEdit_;
    QCheckBox* MatchCaseBox_;
};
