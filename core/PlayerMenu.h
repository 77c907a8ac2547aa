#pragma once
// The player's context menu, opened by a right-click on the skin: the
// transport, the jump to a time, the passage on repeat, the bookmarks, the four play modes,
// the speed, the skip amounts of the keys, the sleep timer, the sound (SoundMenu.h), the
// switches of the rewind after a pause, of the time left on the strip and of resuming, opening a
// collection folder or a recent collection, the catalog and information windows, About and
// Exit. Every item acts through the player's actions; the checked items follow the player's
// state each time the menu opens.
#include "core/PlayerActions.h"

#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TSleepTimer;
class TSoundMenu;

class TPlayerMenu : public QObject {
  public:
    // The actions and the sleep timer outlive the menu; the timer may be null.
    TPlayerMenu(const TPlayerActions* actions, TSleepTimer* sleep, QWidget* parent);
    ~TPlayerMenu() override;

    QMenu* Menu() const { return Menu_; }
    // Brings the checked items up to date and opens the menu at the point.
    void Popup(const QPoint& globalPosition);
    // Checks the items of the play mode, the rate, the skip amounts, the
    // sleep choice, the rewind after a pause and the resume switch as the
    // player stands, and writes the time left.
    void Refresh();
    // Items about the disc go before this separator (after Stop).
    QAction* DiscItemsPlace() const { return DiscPlace_; }
    TSoundMenu* Sound() const { return Sound_; }

    // Named items, for those who follow or drive the menu.
    QAction* Item(const QString& objectName) const;

  private:
    QAction* Add(QMenu* menu, const QString& name, const QString& text, std::function<void()> act);
    void BuildPlayModes();
    void BuildSpeed();
    void BuildSleep();
    void BuildSkips();
    // The submenu of the recent collections, filled as it opens.
    void BuildRecent();
    void RefreshRecent();
    void ShowAbout();

    const TPlayerActions* Actions_;
    TSoundMenu* Sound_ = nullptr;
    TSleepTimer* Sleep_;
    QMenu* Menu_;
    QMenu* SleepMenu_ = nullptr;
    QAction* DiscPlace_ = nullptr;
    std::vector<QAction*> ModeItems_;
    std::vector<std::pair<double, QAction*>> RateItems_;
    std::vector<QAction*> SleepItems_;
    std::vector<std::pair<double, QAction*>> ShortSkipItems_, LongSkipItems_;
    QAction* SmartRewind_ = nullptr;
    QAction* Resume_ = nullptr;
    QAction* TimeLeft_ = nullptr;
    QAction* Passage_ = nullptr;
    QAction* ClearPassage_ = nullptr;
    QMenu* RecentMenu_ = nullptr;
};

// One line of the About box's table of keys, translated: the keys and what
// they do.
struct TAboutRow {
    QString Keys;
    QString Action;
};
// The About box's keys, in order, the skips by the listener's amounts.
std::vector<TAboutRow> AboutRows(const TSkipAmounts& skips = {});

// The text of the About box, as rich text: the version, the publisher's
// address and AboutRows in a table of two columns (the keys, what they do).
QString AboutText(const TSkipAmounts& skips = {});
