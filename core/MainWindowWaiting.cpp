// The strip while no collection is loaded says what the player waits for: the
// file label asks for a collection disc, and its hint and the state label's
// say how to open a copied collection instead.
#include "core/MainWindow.h"
#include "core/SkinLabel.h"

#include <QCoreApplication>

namespace {
QString WaitingHint() {
    // The menu item's own caption, so the hint names it as the menu shows it.
    return QCoreApplication::translate("TMainForm",
                                       "Waiting for a collection: insert a collection disc, or "
                                       "right-click the player and choose “%1”.")
        .arg(QCoreApplication::translate("TPlayerMenu", "Open a collection folder…"));
}
} // namespace

void TMainForm::ShowWaitingForCollection(bool waiting) {
    Waiting_ = waiting;
    if (waiting) {
        Label5->setText(QCoreApplication::translate("TMainForm", "Insert a collection disc"));
        Label5->setToolTip(WaitingHint());
    } else {
        Label5->setText(QCoreApplication::translate("TMainForm", "FIle :"));
        Label5->setToolTip(QString());
    }
    Label1->setToolTip(StateHint());
}

QString TMainForm::StateHint() const {
    return Waiting_ ? WaitingHint() : QString();
}
