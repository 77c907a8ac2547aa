#pragma once
// The small dialog of the jump to a time: a line for the time and a word on
// what it takes. Opened, not run: the dialog is modal to its window, hands
// each OK to its callback and closes when the callback has jumped; a time
// the track does not have keeps it open with the reason. It deletes itself
// once closed.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;

class TJumpDialog : public QDialog {
  public:
    // `jump` gets the text typed and returns why it did not jump, or an
    // empty text when it did.
    TJumpDialog(QWidget* parent, std::function<QString(const QString& text)> jump);

    // Opens it (QDialog::open) with the line focused.
    static TJumpDialog* Open(QWidget* parent, std::function<QString(const QString& text)> jump);

    QLineEdit* TimeEdit = nullptr;
    QLabel* Why = nullptr;

    // As the OK button: jumps, or shows why not.
    void Jump();

  private:
    std::function<QString(const QString&)> Jump_;
};
