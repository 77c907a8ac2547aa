#include "core/JumpDialog.h"

#include "controls/ErrorReport.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJumpDialog::TJumpDialog(QWidget* parent, std::function<QString(const QString& text)> jump)
    : QDialog(parent), Jump_(std::move(jump)) {
    setObjectName(QStringLiteral("JumpDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("TJumpDialog", "Jump to a time"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QCoreApplication::translate(
                                "TJumpDialog", "A time of the track: h:mm:ss, mm:ss or minutes"),
                            this);
    layout->addWidget(hint);
    TimeEdit = new QLineEdit(this);
    TimeEdit->setObjectName(QStringLiteral("JumpTimeEdit"));
    layout->addWidget(TimeEdit);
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
    connect(buttons, &QDialogButtonBox::accepted, this, ReportingErrors([this] { Jump(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TJumpDialog* TJumpDialog::Open(QWidget* parent, std::function<QString(const QString& text)> jump) {
    auto* dialog = new TJumpDialog(parent, std::move(jump));
    dialog->open();
    dialog->TimeEdit->setFocus();
    return dialog;
}

void TJumpDialog::Jump() {
    const QString why = Jump_ ? Jump_(TimeEdit->text()) : QString();
    if (why.isEmpty()) {
        accept();
        return;
    }
    Why->setText(why);
    Why->show();
    TimeEdit->selectAll();
    TimeEdit->setFocus();
}
