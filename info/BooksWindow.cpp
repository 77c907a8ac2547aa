/*
 * Builds a window around an HTML viewer, with a button bar above it, a pop-up history list and a
 * find dialog. Clicks and keys become calls on the viewer, which keeps the page, the history and
 * the current index. When the viewer reports a history change, the window rebuilds the list, the
 * Back and Forward states and the caption from it. Nothing here keeps a second copy of the history
 * index, so list rows and viewer indices must go on matching.
 */
#include "info/BooksWindow.h"

#include "base/Pathes.h"
#include "controls/ErrorReport.h"
#include "controls/FlatPanel.h"
#include "controls/MessageBox.h"
#include "controls/PlayerFonts.h"
#include "controls/SkinPalette.h"
#include "info/FindDialog.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"
#include "platform/Text1251.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// Largest selection, in characters, copied without asking: 32000 still goes straight through,
// 32001 brings up the question.
constexpr int kCopyLimit = 32000;

} // namespace

TCommonForm::TCommonForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("CommonForm"));
    setWindowTitle(tr("Books"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(435, 526);
    setMinimumSize(370, 200);
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBarFace);
    setPalette(pal);
    setAutoFillBackground(true);

    FlatPanel3 = new TFlatPanel(this);
    FlatPanel3->setFixedHeight(25);
    FlatPanel3->SetColor(kBarFace);
    FlatPanel3->SetBevel(kBarHot, kBarShadow);
    BackButton = BarButton(FlatPanel3, tr("Назад"), QRect(72, 3, 51, 16), 0, true);
    FwdButton = BarButton(FlatPanel3, tr("Вперед"), QRect(124, 3, 51, 16), 0, true);
    // A non-zero group makes this button stay down while the list is open, and allowing all up
    // lets a second click raise it again.
    HistoryButton = BarButton(FlatPanel3, tr("История"), QRect(188, 3, 51, 16), 2, true);
    FlatSpeedButton1 = BarButton(FlatPanel3, tr("Найти"), QRect(260, 3, 51, 16), 0, true);
    CopyBtn = BarButton(FlatPanel3, tr("Копировать"), QRect(324, 3, 77, 16), 0, true);
    FlatSpeedButton1->setFont(SansFont(QStringLiteral("Arial"), 11));
    CopyBtn->setFont(SansFont(QStringLiteral("Arial"), 11));

    FlatPanel1 = new TFlatPanel(this);
    Viewer = new THtmlViewer(10, FlatPanel1);
    Viewer->SetDefaults(BgrColor(15265776), BgrColor(62), QStringLiteral("Times New Roman"), 12);
    Viewer->setFrameShape(QFrame::NoFrame);
    Viewer->SetOverLinkColor(Qt::red);
    auto* viewerLayout = new QVBoxLayout(FlatPanel1);
    viewerLayout->setContentsMargins(0, 0, 0, 0);
    viewerLayout->addWidget(Viewer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FlatPanel3);
    layout->addWidget(FlatPanel1, 1);

    // Left out of the layout on purpose: the list floats over the viewer at a fixed place, just
    // under the 25-pixel bar, and takes no room from the page.
    Histories = new QListWidget(this);
    Histories->setGeometry(114, 28, 231, 119);
    Histories->setFont(SansFont(QStringLiteral("Arial"), 9));
    Histories->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #E1BC8E; }"
                                            "QListWidget::item:selected { background: #FEE3C2;"
                                            " color: black; }"));
    Histories->hide();

    FindDialog = new TFindDialog(this);

    // Back and Forward share one handler, which tells them apart by the pointer passed here.
    connect(BackButton, &QAbstractButton::clicked, this,
            ReportingErrors([this] { BackButtonClick(BackButton); }));
    connect(FwdButton, &QAbstractButton::clicked, this,
            ReportingErrors([this] { BackButtonClick(FwdButton); }));
    connect(HistoryButton, &QAbstractButton::clicked, this,
            ReportingErrors([this] { HistoryButtonClick(); }));
    connect(FlatSpeedButton1, &QAbstractButton::clicked, this,
            ReportingErrors([this] { FlatSpeedButton1Click(); }));
    connect(CopyBtn, &QAbstractButton::clicked, this, ReportingErrors([this] { CopyBtnClick(); }));
    connect(Viewer, &THtmlViewer::HistoryChanged, this,
            ReportingErrors(this, &TCommonForm::ViewerHistoryChange));
    connect(Viewer, &THtmlViewer::Processing, this,
            ReportingErrors(this, &TCommonForm::ViewerProcessing));
    connect(Viewer, &THtmlViewer::KeyDown, this,
            ReportingErrors([this](QKeyEvent* e) { ViewerKeyDown(e->key(), e->modifiers()); }));
    // The item is turned into its row before the handler runs, so the handler stays valid even if
    // the list is rebuilt and its items deleted meanwhile.
    connect(
        Histories, &QListWidget::itemClicked, this,
        ReportingErrors([this](QListWidgetItem* item) { HistoriesClick(Histories->row(item)); }));
    connect(FindDialog, &TFindDialog::Find, this,
            ReportingErrors(this, &TCommonForm::FindDialogFind));

    // Nothing loaded yet: no history to walk.
    BackButton->setEnabled(false);
    FwdButton->setEnabled(false);
    HistoryButton->hide();
}

void TCommonForm::SetConfirmHandler(std::function<bool(const QString&)> confirm) {
    Confirm_ = std::move(confirm);
}

void TCommonForm::ShowBooksPage(const std::string& name) {
    const std::string current = Viewer->CurrentFile();
    const std::string page = LocateInFolder("HTML", name);
    // Compares the located path, not the name asked for. If both are empty it also returns here,
    // without clearing or hiding. No branch shows the window, so that is left to the caller.
    if (SameTextIgnoringLatinCase(current, page))
        return;
    if (!page.empty()) {
        Viewer->LoadFromFile(page);
        return;
    }
    Viewer->Clear();
    hide();
}

void TCommonForm::ForgetPages() {
    Viewer->Forget();
    Histories->hide();
    FindDialog->hide();
    // Set after Forget(), because a history change reported from there would put the page title,
    // or a blank, in the caption.
    setWindowTitle(tr("Books"));
    hide();
}

// Index 0 is the newest page, so going back adds one. Any sender other than BackButton means
// forward. The range isn't checked here; SetNavigationEnabled disables the button that would step
// outside it.
void TCommonForm::BackButtonClick(QObject* sender) {
    if (sender == BackButton)
        Viewer->SetHistoryIndex(Viewer->HistoryIndex() + 1);
    else
        Viewer->SetHistoryIndex(Viewer->HistoryIndex() - 1);
    ShowPageTitle();
}

void TCommonForm::ShowPageTitle() {
    // An empty caption is replaced by the program's name on the screen; a page
    // without a title shows a blank one.
    const QString title = Viewer->DocumentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

void TCommonForm::SetNavigationEnabled() {
    // With three pages, index 0 allows only Back and index 2 only Forward. With none, 0 is not
    // below -1, so both stay off.
    FwdButton->setEnabled(Viewer->HistoryIndex() > 0);
    BackButton->setEnabled(Viewer->HistoryIndex() < Viewer->HistoryCount() - 1);
}

void TCommonForm::ViewerHistoryChange() {
    SetNavigationEnabled();
    HistoryButton->setVisible(Viewer->HistoryCount() >= 1);
    // Refilled from scratch in viewer order, so that row i is history entry i; HistoriesClick
    // passes the row on as the index.
    Histories->clear();
    for (int i = 0; i < Viewer->HistoryCount(); ++i) {
        const THistoryEntry& entry = Viewer->HistoryEntry(i);
        Histories->addItem(ToUnicode(HistoryLine(entry.File, FromUnicode(entry.Title))));
    }
    // Selecting a row from code doesn't emit itemClicked, so this only marks the current page and
    // starts no navigation.
    Histories->setCurrentRow(Viewer->HistoryIndex());
    ShowPageTitle();
}

void TCommonForm::ViewerProcessing(bool on) {
    if (on) {
        BackButton->setEnabled(false);
        FwdButton->setEnabled(false);
    } else {
        // The states are worked out again, not simply switched on, as the index may now be at
        // either end.
        SetNavigationEnabled();
    }
}

void TCommonForm::HistoriesClick(int row) {
    Viewer->SetHistoryIndex(row);
}

void TCommonForm::HistoryButtonClick() {
    Histories->setVisible(!Histories->isVisible());
    // The list overlaps the viewer, so it has to be brought to the front.
    if (Histories->isVisible())
        Histories->raise();
}

void TCommonForm::FlatSpeedButton1Click() {
    FindDialog->show();
    // The dialog isn't modal and may already be open behind another window, where show() alone
    // would change nothing.
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TCommonForm::FindDialogFind() {
    const QString text = FindDialog->FindText();
    if (!Viewer->FindText(text, FindDialog->MatchCase()))
        ShowMessage(tr("Достигнут конец текста. Строка не найдена: \"%1\"").arg(text));
}

void TCommonForm::CopySelection() {
    // The length can be negative, depending on the direction of selecting; without abs, -40000
    // would pass as a short selection.
    const int length = std::abs(Viewer->SelLength());
    if (length <= kCopyLimit) {
        Viewer->CopyToClipboard();
        return;
    }
    const QString question = tr("Выделенный фрагмент превышает размер "
                                "буфера. Возможна потеря информации при "
                                "копировании.");
    if (Confirm_) {
        if (Confirm_(question))
            Viewer->CopyToClipboard();
        return;
    }
    // Asked without a loop of its own: the copy is made once the listener
    // answers OK; the box goes with this window.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), question,
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    // Deletion waits for the event loop, so the finished handler can still read the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, ReportingErrors([this, box](int) {
                if (box->clickedButton() == box->button(QMessageBox::Ok))
                    Viewer->CopyToClipboard();
            }));
    // Returns at once, so what gets copied is the selection at the time of the answer. Esc counts
    // as Cancel and copies nothing.
    box->open();
}

void TCommonForm::ViewerKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only Ctrl is tested, so Ctrl+Shift+C copies too.
    if (key == Qt::Key_C && (modifiers & Qt::ControlModifier))
        CopySelection();
}

void TCommonForm::CopyBtnClick() {
    CopySelection();
}

void TCommonForm::closeEvent(QCloseEvent* event) {
    // Refusing the close and hiding instead keeps the page and history for the next time the
    // window is shown.
    event->ignore();
    hide();
}

void TCommonForm::showEvent(QShowEvent* event) {
    // Centred on the first show only; later shows leave the window where the reader moved it.
    if (!Centred_) {
        Centred_ = true;
        if (const QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QWidget::showEvent(event);
}
