// The player menu's submenu of the recent collections.
#include "core/PlayerMenu.h"

#include "controls/ErrorReport.h"

#include <QCoreApplication>
#include <QMenu>

void TPlayerMenu::BuildRecent() {
    RecentMenu_ = Menu_->addMenu(QCoreApplication::translate("TPlayerMenu", "Recent collections"));
    RecentMenu_->menuAction()->setObjectName(QStringLiteral("RecentMenu"));
    // Refresh of the whole menu fills this submenu too; filling it again here picks up a list that
    // changed while the menu stood open.
    connect(RecentMenu_, &QMenu::aboutToShow, this, ReportingErrors([this] { RefreshRecent(); }));
}

void TPlayerMenu::RefreshRecent() {
    // Deletes the items of the last filling, which the submenu owns.
    RecentMenu_->clear();
    const std::vector<QString> entries =
        Actions_->RecentCollections ? Actions_->RecentCollections() : std::vector<QString>();
    for (size_t i = 0; i < entries.size(); ++i) {
        QString caption = entries[i];
        // A '&' of a title is shown, not taken for a shortcut's mark.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The item remembers its place in the list just read, not the collection, so
        // OpenRecentCollection must still count in that order.
        Add(RecentMenu_, QStringLiteral("RecentItem%1").arg(i), caption,
            [this, i] { Perform(Actions_->OpenRecentCollection, i); });
    }
    // A disabled line keeps the submenu from opening empty.
    if (entries.empty())
        Add(RecentMenu_, QStringLiteral("RecentNoneItem"),
            QCoreApplication::translate("TPlayerMenu", "None yet"), {})
            ->setEnabled(false);
}
