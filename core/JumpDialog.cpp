/*
 * Takes a typed time and hands it, with the state of the group switch, to the callback that makes
 * the jump. The dialog does not read the time itself: the callback's answer decides whether it
 * closes or stays open with the reason.
 */
#include "core/JumpDialog.h"

#include "controls/ErrorReport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJumpDialog::TJumpDialog(QWidget* parent, TJump jump, bool withinGroup)
    : QDialog(parent), Jump_(std::move(jump)) {
    setObjectName(QStringLiteral("JumpDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("TJumpDialog", "Jump to a time"));
    auto* layout = new QVBoxLayout(this);
    Hint = new QLabel(this);
    layout->addWidget(Hint);
    TimeEdit = new QLineEdit(this);
    TimeEdit->setObjectName(QStringLiteral("JumpTimeEdit"));
    layout->addWidget(TimeEdit);
    WithinGroup = new QCheckBox(
        QCoreApplication::translate("TJumpDialog", "Within the group (its checked tracks)"), this);
    WithinGroup->setObjectName(QStringLiteral("JumpWithinGroup"));
    WithinGroup->setChecked(withinGroup);
    layout->addWidget(WithinGroup);
    // The switch was set before its signal is connected, so the first hint has to be written by a
    // direct call.
    ShowHint();
    connect(WithinGroup, &QCheckBox::toggled, this, [this] { ShowHint(); });
    Why = new QLabel(this);
    Why->setObjectName(QStringLiteral("JumpWhy"));
    Why->hide();
    layout->addWidget(Why);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("TJumpDialog", "Go"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("TJumpDialog", "Cancel"));
    layout->addWidget(buttons);
    // OK goes to Jump and not to accept, so that a refused time can keep the dialog open. Cancel
    // closes it without calling the callback.
    connect(buttons, &QDialogButtonBox::accepted, this, ReportingErrors([this] { Jump(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns at once, without waiting for an answer. The pointer is good only until the dialog
// closes.
TJumpDialog* TJumpDialog::Open(QWidget* parent, TJump jump, bool withinGroup) {
    auto* dialog = new TJumpDialog(parent, std::move(jump), withinGroup);
    dialog->open();
    dialog->TimeEdit->setFocus();
    return dialog;
}

void TJumpDialog::ShowHint() {
    Hint->setText(WithinGroup->isChecked()
                      ? QCoreApplication::translate(
                            "TJumpDialog", "A time of the group: h:mm:ss, mm:ss or minutes")
                      : QCoreApplication::translate(
                            "TJumpDialog", "A time of the track: h:mm:ss, mm:ss or minutes"));
}

void TJumpDialog::Jump() {
    // With no callback set the reason is empty, and OK just closes the dialog.
    const QString why = Jump_ ? Jump_(TimeEdit->text(), WithinGroup->isChecked()) : QString();
    if (why.isEmpty()) {
        accept();
        return;
    }
    Why->setText(why);
    Why->show();
    // The refused text is selected, so typing replaces it.
    TimeEdit->selectAll();
    TimeEdit->setFocus();
}
