/*
 * Holds the search text and the case choice, and emits Find on request. It does no searching
 * itself: the receiver reads both values back through the getters, and the dialog stays open for
 * the next search.
 */
#include "info/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent), TextEdit_(new QLineEdit(this)),
      MatchCaseBox_(new QCheckBox(tr("С учетом регистра"), this)) {
    setWindowTitle(tr("Найти"));
    setModal(false);
    auto* findButton = new QPushButton(tr("Найти далее"), this);
    auto* cancelButton = new QPushButton(tr("Отмена"), this);
    // As the default button it also answers Enter in the text field, but not while disabled, so an
    // empty text starts no search.
    findButton->setDefault(true);
    findButton->setEnabled(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Что:"), this), 0, 0);
    grid->addWidget(TextEdit_, 0, 1);
    grid->addWidget(findButton, 0, 2);
    grid->addWidget(MatchCaseBox_, 1, 0, 1, 2);
    grid->addWidget(cancelButton, 1, 2);
    // SetFindText passes through here too, since setText emits textChanged when the text differs.
    connect(TextEdit_, &QLineEdit::textChanged, findButton,
            [findButton](const QString& t) { findButton->setEnabled(!t.isEmpty()); });
    connect(findButton, &QPushButton::clicked, this, &TFindDialog::Find);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

QString TFindDialog::FindText() const {
    return TextEdit_->text();
}

void TFindDialog::SetFindText(const QString& text) {
    TextEdit_->setText(text);
}

bool TFindDialog::MatchCase() const {
    return MatchCaseBox_->isChecked();
}

void TFindDialog::SetMatchCase(bool on) {
    MatchCaseBox_->setChecked(on);
}
