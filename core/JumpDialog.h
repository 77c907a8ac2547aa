#pragma once
// The small dialog of the jump to a time: a line for the time, a word on
// what it takes, and the switch of counting the time over the group's
// tracks instead of within the track. Opened, not run: the dialog is modal to its window, hands
// each OK to its callback and closes when the callback has jumped; a time
// the track does not have keeps it open with the reason. It deletes itself
// once closed.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

class TJumpDialog : public QDialog {
  public:
    // `jump` gets the text typed and the switch, and returns why it did not
    // jump, or an empty text when it did.
    using TJump = std::function<QString(const QString& text, bool withinGroup)>;
    TJumpDialog(QWidget* parent, TJump jump, bool withinGroup = false);

    // Opens it (QDialog::open) with the line focused.
    static TJumpDialog* Open(QWidget* parent, TJump jump, bool withinGroup = false);

    QLineEdit* TimeEdit = nullptr;
    QCheckBox* WithinGroup = nullptr;
    QLabel* Hint = nullptr;
    QLabel* Why = nullptr;

    // As the OK button: jumps, or shows why not.
    void Jump();

  private:
    void ShowHint();

    TJump Jump_;
};
