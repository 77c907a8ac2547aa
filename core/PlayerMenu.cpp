/*
 * Builds the player's context menu once, in the constructor, in the order the items show, and
 * leaves what changes to Refresh, which runs each time the menu is about to show. A chosen item
 * keeps no state of its own: it calls a function of the shared TPlayerActions, the sleep timer or
 * the About box, and Refresh later reads the outcome back through the getters. The Build methods
 * fill the item lists that Refresh walks, so they must have run before it. The free functions at
 * the end make the rows and the rich text of the About box.
 */
#include "core/PlayerMenu.h"

#include "base/PlayMode.h"
#include "base/PlayerVersion.h"
#include "base/Settings.h"
#include "controls/ErrorReport.h"
#include "controls/MessageBox.h"
#include "core/PlaybackRates.h"
#include "core/SkipAmounts.h"
#include "core/SleepTimer.h"
#include "core/SoundMenu.h"
#include "platform/Text1251.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace {
// "10 s", "5 min" in the listener's language.
QString SkipText(double seconds) {
    // An amount without a caption falls back to the bare number, so the item or About row still
    // shows something.
    const char* caption = SkipCaption(seconds);
    return caption ? QCoreApplication::translate("TPlayerMenu", caption) : QString::number(seconds);
}

QString RateCaption(double rate) {
    // Three significant digits without trailing zeros: 1.0 gives "1×", 1.5 gives "1.5×", 1.25
    // gives "1.25×". A rate such as 1.125 would lose its last digit.
    return QString::number(rate, 'g', 3) + QStringLiteral("×");
}

// Keys as Qt names them in the listener's language: "Пробел", "Ctrl+Вправо"
// with Qt's Russian translation loaded.
QString KeyNames(std::initializer_list<QKeyCombination> keys) {
    QStringList names;
    for (const QKeyCombination key : keys)
        names << QKeySequence(key).toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

// A menu item's caption and, after the tab the menu shows keys behind, its key.
QString WithKey(const char* caption, QKeyCombination key) {
    // The key is only shown: no shortcut is set on the action, and the press itself is handled by
    // TPlayerInput through KeyCommandFor. A key changed there has to be changed in these captions
    // and in AboutRows too.
    return QCoreApplication::translate("TPlayerMenu", caption) + QLatin1Char('\t') +
           KeyNames({key});
}

// What the passage key does next: mark A, mark B, clear.
QString PassageCaption(int marked) {
    // The macro only marks the strings for the translation tools; WithKey translates the chosen
    // one when it is called.
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("TPlayerMenu", "Repeat a passage: mark its start (A)"),
        QT_TRANSLATE_NOOP("TPlayerMenu", "Repeat a passage: mark its end (B)"),
        QT_TRANSLATE_NOOP("TPlayerMenu", "Repeat a passage: clear it")};
    // The clamp keeps the index inside the array: -1 reads as 0 (mark A), 3 reads as 2 (clear).
    return WithKey(captions[std::clamp(marked, 0, 2)], Qt::Key_R);
}
} // namespace

TPlayerMenu::TPlayerMenu(const TPlayerActions* actions, TSleepTimer* sleep, QWidget* parent)
    : QObject(parent), Actions_(actions), Sleep_(sleep), Menu_(new QMenu(parent)) {
    Menu_->setObjectName(QStringLiteral("PlayerMenu"));
    // The lambdas refer to the action set itself and hold no copies of its functions, so an action
    // assigned after the menu is built is still found at the click. The set must therefore stay at
    // the same address while the menu lives.
    const TPlayerActions& a = *Actions_;
    Add(Menu_, QStringLiteral("PlayPauseItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Play/Pause"), Qt::Key_Space),
        [&a] { Perform(a.PlayPause); });
    Add(Menu_, QStringLiteral("StopItem"), QCoreApplication::translate("TPlayerMenu", "Stop"),
        [&a] { Perform(a.Stop); });
    Add(Menu_, QStringLiteral("NextItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Next"), Qt::Key_N),
        [&a] { Perform(a.NextTrack); });
    Add(Menu_, QStringLiteral("PreviousItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Previous"), Qt::Key_P),
        [&a] { Perform(a.PreviousTrack); });
    Add(Menu_, QStringLiteral("EjectItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Eject"), Qt::CTRL | Qt::Key_E),
        [&a] { Perform(a.Eject); });
    DiscPlace_ = Menu_->addSeparator();
    Add(Menu_, QStringLiteral("JumpItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Jump to a time…"), Qt::Key_J),
        [&a] { Perform(a.AskJumpTime); });
    Add(Menu_, QStringLiteral("AddBookmarkItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Add a bookmark"), Qt::CTRL | Qt::Key_B),
        [&a] { Perform(a.AddBookmark); });
    Add(Menu_, QStringLiteral("BookmarksItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Bookmarks…"), Qt::CTRL | Qt::SHIFT | Qt::Key_B),
        [&a] { Perform(a.ShowBookmarks); });
    // Starts with the caption for no mark; Refresh rewrites it from PassageMarked.
    Passage_ = Add(Menu_, QStringLiteral("PassageItem"), PassageCaption(0),
                   [&a] { Perform(a.MarkPassage); });
    ClearPassage_ = Add(Menu_, QStringLiteral("ClearPassageItem"),
                        QCoreApplication::translate("TPlayerMenu", "Clear the passage on repeat"),
                        [&a] { Perform(a.ClearPassage); });
    Menu_->addSeparator();
    BuildPlayModes();
    Menu_->addSeparator();
    BuildSpeed();
    BuildSkips();
    BuildSleep();
    Sound_ = new TSoundMenu(&Actions_->Sound, Menu_, this);
    // The three switches pass an empty act and listen to toggled, which carries the new state.
    // Unlike triggered, toggled is also emitted by setChecked, which is why Refresh blocks their
    // signals.
    SmartRewind_ =
        Add(Menu_, QStringLiteral("SmartRewindItem"),
            QCoreApplication::translate("TPlayerMenu", "Rewind a little after a pause"), {});
    SmartRewind_->setCheckable(true);
    connect(SmartRewind_, &QAction::toggled, this,
            ReportingErrors([this](bool on) { Perform(Actions_->SetSmartRewind, on); }));
    TimeLeft_ = Add(Menu_, QStringLiteral("TimeLeftItem"),
                    QCoreApplication::translate("TPlayerMenu", "Show the time left"), {});
    TimeLeft_->setCheckable(true);
    connect(TimeLeft_, &QAction::toggled, this,
            ReportingErrors([this](bool on) { Perform(Actions_->SetTimeLeftShown, on); }));
    Resume_ = Add(Menu_, QStringLiteral("ResumeItem"),
                  QCoreApplication::translate("TPlayerMenu", "Resume where I left off"), {});
    Resume_->setCheckable(true);
    connect(Resume_, &QAction::toggled, this,
            ReportingErrors([this](bool on) { Perform(Actions_->SetResume, on); }));
    Menu_->addSeparator();
    Add(Menu_, QStringLiteral("OpenFolderItem"),
        QCoreApplication::translate("TPlayerMenu", "Open a collection folder…"),
        [&a] { Perform(a.OpenCollectionFolder); });
    BuildRecent();
    Add(Menu_, QStringLiteral("CatalogItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Catalog"), Qt::CTRL | Qt::Key_L),
        [&a] { Perform(a.ToggleCatalog); });
    Add(Menu_, QStringLiteral("InformationItem"),
        WithKey(QT_TRANSLATE_NOOP("TPlayerMenu", "Information"), Qt::CTRL | Qt::Key_I),
        [&a] { Perform(a.ToggleInformation); });
    Menu_->addSeparator();
    Add(Menu_, QStringLiteral("AboutItem"), QCoreApplication::translate("TPlayerMenu", "About"),
        [this] { ShowAbout(); });
    Add(Menu_, QStringLiteral("ExitItem"), QCoreApplication::translate("TPlayerMenu", "Exit"),
        [&a] { Perform(a.Exit); });
    // Tied to the menu's own signal, so the items are brought up to date however the menu is
    // opened, not just through Popup.
    connect(Menu_, &QMenu::aboutToShow, this, ReportingErrors([this] { Refresh(); }));
}

TPlayerMenu::~TPlayerMenu() {
    // The menu is a child of the parent widget, not of this object, so destroying this object
    // alone would leave it behind.
    delete Menu_;
}

// Makes one item, names it so that Item can find it, and connects its click. With an empty act
// nothing is connected, since calling an empty std::function would throw; the caller then connects
// the item itself or leaves it inert.
QAction* TPlayerMenu::Add(QMenu* menu, const QString& name, const QString& text,
                          std::function<void()> act) {
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    if (act)
        connect(item, &QAction::triggered, this,
                ReportingErrors([act = std::move(act)] { act(); }));
    return item;
}

void TPlayerMenu::BuildPlayModes() {
    struct TModeItem {
        uint8_t Mode;
        const char* Name;
        const char* Caption;
    };
    // In the order of the mode buttons on the skin.
    const TModeItem modes[] = {
        {pmRepeatCurrent, "RepeatCurrentItem", QT_TRANSLATE_NOOP("TPlayerMenu", "Repeat Current")},
        {pmRepeatGroup, "RepeatGroupItem", QT_TRANSLATE_NOOP("TPlayerMenu", "Repeat Group")},
        {pmRepeatAll, "RepeatAllItem", QT_TRANSLATE_NOOP("TPlayerMenu", "Repeat All")},
        {pmRandom, "RandomItem", QT_TRANSLATE_NOOP("TPlayerMenu", "Random Play")}};
    // A QActionGroup is exclusive by default: checking one mode unchecks the one before it.
    auto* group = new QActionGroup(this);
    // Indexed by the mode's value, not by its place in the menu, so that Refresh can go straight
    // from PlayModeNow to the item. The pm values must stay within 0 to 3; a further mode needs a
    // larger size here.
    ModeItems_.assign(4, nullptr);
    for (const TModeItem& m : modes) {
        const uint8_t mode = m.Mode;
        QAction* item = Add(Menu_, QString::fromLatin1(m.Name),
                            QCoreApplication::translate("TPlayerMenu", m.Caption),
                            [this, mode] { Perform(Actions_->SetPlayMode, mode); });
        item->setCheckable(true);
        group->addAction(item);
        ModeItems_[mode] = item;
    }
}

void TPlayerMenu::BuildSpeed() {
    QMenu* speed = Menu_->addMenu(QCoreApplication::translate("TPlayerMenu", "Speed"));
    speed->menuAction()->setObjectName(QStringLiteral("SpeedMenu"));
    auto* group = new QActionGroup(this);
    for (const double rate : kPlaybackRates) {
        // The number in the object name drops trailing zeros: 1.0 makes "RateItem1" and 1.25 makes
        // "RateItem1.25".
        QAction* item = Add(speed, QStringLiteral("RateItem") + QString::number(rate),
                            RateCaption(rate), [this, rate] { Perform(Actions_->SetRate, rate); });
        item->setCheckable(true);
        group->addAction(item);
        // The rate is kept beside its item for Refresh to compare with RateNow.
        RateItems_.emplace_back(rate, item);
    }
}

void TPlayerMenu::BuildSkips() {
    struct TSkipMenu {
        const char* Name;
        const char* Caption;
        const char* ItemName;
        // A pointer to member says which action to call; the function is read from the action set
        // at the click, as with the other items.
        std::function<void(double)> TPlayerActions::*Set;
        // Points at the member list to fill, so one loop serves both submenus.
        std::vector<std::pair<double, QAction*>>* Items;
    };
    const TSkipMenu menus[] = {
        {"ShortSkipMenu", QT_TRANSLATE_NOOP("TPlayerMenu", "Short skip"), "ShortSkipItem",
         &TPlayerActions::SetShortSkip, &ShortSkipItems_},
        {"LongSkipMenu", QT_TRANSLATE_NOOP("TPlayerMenu", "Long skip"), "LongSkipItem",
         &TPlayerActions::SetLongSkip, &LongSkipItems_},
    };
    for (const TSkipMenu& m : menus) {
        QMenu* menu = Menu_->addMenu(QCoreApplication::translate("TPlayerMenu", m.Caption));
        menu->menuAction()->setObjectName(QString::fromLatin1(m.Name));
        auto* group = new QActionGroup(this);
        // Copied out because the menus array is gone by the time an item is clicked.
        const auto set = m.Set;
        for (const TSkipChoiceItem& c : kSkipChoices) {
            const double seconds = c.Seconds;
            QAction* item =
                Add(menu, QString::fromLatin1(m.ItemName) + QString::number(seconds),
                    SkipText(seconds), [this, set, seconds] { Perform(Actions_->*set, seconds); });
            item->setCheckable(true);
            group->addAction(item);
            m.Items->emplace_back(seconds, item);
        }
    }
}

void TPlayerMenu::BuildSleep() {
    SleepMenu_ = Menu_->addMenu(QCoreApplication::translate("TPlayerMenu", "Sleep timer"));
    SleepMenu_->menuAction()->setObjectName(QStringLiteral("SleepMenu"));
    auto* group = new QActionGroup(this);
    for (const TSleepChoiceItem& c : kSleepChoices) {
        const TSleepChoice choice = c.Choice;
        // The size before the push numbers the items from 0: "SleepItem0", "SleepItem1" and so on.
        // Items stand in the order of kSleepChoices, and Refresh relies on this when it uses one
        // index for both.
        QAction* item = Add(SleepMenu_, QStringLiteral("SleepItem%1").arg(SleepItems_.size()),
                            QCoreApplication::translate("TSleepTimer", c.Caption), [this, choice] {
                                if (Sleep_)
                                    Sleep_->Set(choice);
                            });
        item->setCheckable(true);
        group->addAction(item);
        SleepItems_.push_back(item);
    }
    // Without a timer the submenu stays visible but cannot be opened.
    SleepMenu_->menuAction()->setEnabled(Sleep_ != nullptr);
}

// Reads the player's state through the getters and sets the items to match, without calling any
// setter. Play mode, rate, skip and sleep items act on triggered, which setChecked does not emit;
// the switches act on toggled and need their signals blocked.
void TPlayerMenu::Refresh() {
    if (Actions_->PlayModeNow) {
        const uint8_t mode = Actions_->PlayModeNow();
        // A mode outside the list is ignored and leaves the previous check in place.
        if (mode < ModeItems_.size())
            ModeItems_[mode]->setChecked(true);
    }
    // With no getter the normal rate is shown as checked.
    const double rate = Actions_->RateNow ? Actions_->RateNow() : kNormalRate;
    // The comparison is exact, so a rate that is not on offer, such as 1.1, leaves the whole
    // submenu unchecked.
    for (const auto& [value, item] : RateItems_)
        item->setChecked(value == rate);
    if (Sleep_) {
        const TSleepChoice now = Sleep_->Choice();
        for (size_t i = 0; i < SleepItems_.size(); ++i)
            SleepItems_[i]->setChecked(kSleepChoices[i].Choice == now);
        // Empty when no time is left to show; the title then goes back to the plain one, dropping
        // the time of an earlier opening.
        const auto left = Sleep_->Left();
        SleepMenu_->setTitle(
            left ? QCoreApplication::translate("TPlayerMenu", "Sleep timer (%1 left)")
                       .arg(QString::fromStdString(SleepLeftText(*left)))
                 : QCoreApplication::translate("TPlayerMenu", "Sleep timer"));
    }
    const TSkipAmounts skips = SkipAmountsOf(*Actions_);
    for (const auto& [value, item] : ShortSkipItems_)
        item->setChecked(value == skips.Short);
    for (const auto& [value, item] : LongSkipItems_)
        item->setChecked(value == skips.Long);
    {
        // Without the blocker a changed check would emit toggled and send the state just read back
        // through SetSmartRewind. The same holds for the two switches below.
        const QSignalBlocker quiet(SmartRewind_);
        // A missing getter counts as off.
        SmartRewind_->setChecked(Actions_->SmartRewindOn && Actions_->SmartRewindOn());
    }
    {
        const QSignalBlocker quiet(TimeLeft_);
        TimeLeft_->setChecked(Actions_->TimeLeftShownOn && Actions_->TimeLeftShownOn());
    }
    const int marked = Actions_->PassageMarked ? Actions_->PassageMarked() : 0;
    Passage_->setText(PassageCaption(marked));
    // Clearing is on offer from the first mark: 0 disables the item, 1 and 2 enable it.
    ClearPassage_->setEnabled(marked > 0);
    {
        const QSignalBlocker quiet(Resume_);
        Resume_->setChecked(Actions_->ResumeOn && Actions_->ResumeOn());
    }
    Sound_->Refresh();
    RefreshRecent();
}

void TPlayerMenu::Popup(const QPoint& globalPosition) {
    // Refresh is not called here because popup emits aboutToShow, which runs it. The call returns
    // at once and does not wait for a choice.
    Menu_->popup(globalPosition);
}

QAction* TPlayerMenu::Item(const QString& objectName) const {
    // The search goes down into the submenus as well, and gives null for an unknown name. Recent
    // collection items are remade at each refresh, so a pointer to one must not be kept.
    return Menu_->findChild<QAction*>(objectName);
}

std::vector<TAboutRow> AboutRows(const TSkipAmounts& skips) {
    struct TRow {
        QString Keys;
        const char* Action;
        QString Value = {}; // for the action's %1
    };
    // Plain text, not drawn from the key handling: a changed key needs its row changed too. The 5
    // s of the wheel row is likewise written out, while the wheel itself uses kWheelSeekSeconds.
    const TRow rows[] = {
        {KeyNames({Qt::Key_Space}), QT_TRANSLATE_NOOP("TPlayerMenu", "play / pause")},
        {KeyNames({Qt::Key_Left, Qt::Key_Right}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "back / forward %1"), SkipText(skips.Short)},
        {KeyNames({Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Right}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "back / forward %1"), SkipText(skips.Long)},
        {KeyNames({Qt::Key_J}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "jump to a time of the track or the group")},
        {KeyNames({Qt::CTRL | Qt::Key_B}), QT_TRANSLATE_NOOP("TPlayerMenu", "add a bookmark")},
        {KeyNames({Qt::CTRL | Qt::SHIFT | Qt::Key_B}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "the bookmarks")},
        {KeyNames({Qt::Key_R}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "repeat a passage: start (A), end (B), clear")},
        {KeyNames({Qt::Key_Up, Qt::Key_Down, Qt::Key_Plus, Qt::Key_Minus}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "volume")},
        {KeyNames({Qt::Key_M}), QT_TRANSLATE_NOOP("TPlayerMenu", "mute")},
        {KeyNames({Qt::Key_N, Qt::CTRL | Qt::Key_Right}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "next track")},
        {KeyNames({Qt::Key_P, Qt::CTRL | Qt::Key_Left}),
         QT_TRANSLATE_NOOP("TPlayerMenu", "previous track")},
        {KeyNames({Qt::CTRL | Qt::Key_L}), QT_TRANSLATE_NOOP("TPlayerMenu", "catalog")},
        {KeyNames({Qt::CTRL | Qt::Key_I}), QT_TRANSLATE_NOOP("TPlayerMenu", "information")},
        {KeyNames({Qt::CTRL | Qt::Key_E}), QT_TRANSLATE_NOOP("TPlayerMenu", "eject the disc")},
        {QCoreApplication::translate("TPlayerMenu", "Mouse wheel"),
         QT_TRANSLATE_NOOP("TPlayerMenu", "volume over the slider, 5 s per notch over the gauge")},
        {QCoreApplication::translate("TPlayerMenu", "Right click"),
         QT_TRANSLATE_NOOP("TPlayerMenu", "this menu, with the recent collections")},
        {QCoreApplication::translate("TPlayerMenu", "Right click in the catalog"),
         QT_TRANSLATE_NOOP("TPlayerMenu", "mark a track or a group as listened or not")},
        {QCoreApplication::translate("TPlayerMenu", "Menu, Sound"),
         QT_TRANSLATE_NOOP("TPlayerMenu",
                           "equalizer, even loudness, voice boost, silence skip, output device")},
    };
    std::vector<TAboutRow> shown;
    for (const TRow& row : rows) {
        const QString action = QCoreApplication::translate("TPlayerMenu", row.Action);
        // The action is translated before %1 is filled in, so a translation may place the amount
        // where its grammar wants it. Rows without a value skip arg, which would warn about a
        // missing place marker.
        shown.push_back({row.Keys, row.Value.isEmpty() ? action : action.arg(row.Value)});
    }
    return shown;
}

QString AboutText(const TSkipAmounts& skips) {
    // A table, not tabs: the columns line up in every language and font.
    QString table;
    // Both cells are escaped because they go into rich text, where a '<' or '&' would be read as
    // markup.
    for (const TAboutRow& row : AboutRows(skips))
        table +=
            QStringLiteral(
                "<tr><td style=\"white-space:nowrap; padding-right:16px\">%1</td><td>%2</td></tr>")
                .arg(row.Keys.toHtmlEscaped(), row.Action.toHtmlEscaped());
    // All four values go into one arg call, which replaces the markers in a single pass; with
    // chained calls a "%2" inside an inserted text would be taken for a marker.
    return QStringLiteral("<qt><p>mp3 player %1<br>%2</p><p>%3</p>"
                          "<table cellspacing=\"0\" cellpadding=\"3\">%4</table></qt>")
        .arg(SkinVersionText(PlayerVersion()), ToUnicode(kPublisherAddress),
             QCoreApplication::translate("TPlayerMenu", "Keys of the main window:").toHtmlEscaped(),
             table);
}

void TPlayerMenu::ShowAbout() {
    // The amounts are read as the box opens, so its rows show the listener's present choice.
    ShowMessage(AboutText(SkipAmountsOf(*Actions_)));
}
