/*
 * Builds the catalog window, with a cover panel above a row of play-list and tree buttons and the
 * tree itself, and carries out what its controls ask for. Tracks, load state and the current list
 * file live in Session(), which the methods read and, for the list file, change. A click on a
 * track goes through ShowCover to the picture loader, which hands the picture to InstallCover, and
 * from there it is fitted to the panel. Double-click, Enter and a newly loaded play list start a
 * track through the StartTrack callback. The constructor must run BuildLayout before anything
 * touches the controls, as they are null until then.
 */
#include "catalog/CatalogWindow.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogContextMenu.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/FitRect.h"
#include "catalog/Log.h"
#include "catalog/PlayList.h"
#include "catalog/PlayOrder.h"
#include "catalog/TitleFont.h"
#include "controls/ErrorReport.h"
#include "controls/FileDialog.h"
#include "controls/FlatButton.h"
#include "controls/FlatPanel.h"
#include "controls/PictureLoader.h"
#include "controls/PlayerFonts.h"
#include "controls/SkinPalette.h"
#include "controls/SpeedButton.h"
#include "platform/FileChecks.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

const QColor kPressedColor(77, 253, 204);
const QColor kInkColor(92, 118, 118);

enum class TGlyph { AutoExpand, ExpandAll, Collapse };

// A strip of four 26 x 16 faces (up, disabled, pressed, down) for the tree
// buttons. The corner pixels carry the strip's mask colour, so they stay
// transparent and the frame looks rounded.
QImage TreeButtonGlyph(TGlyph kind) {
    constexpr int w = 26, h = 16;
    QImage strip(w * 4, h, QImage::Format_ARGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    const QColor faces[4] = {kSkinLight, QColor(236, 236, 236), kPressedColor, kPressedColor};
    for (int cell = 0; cell < 4; ++cell) {
        // Each face's border stops one pixel short of its corners. For cell 1, x0 is 26, so the
        // top line runs from 27 to 50 and leaves pixels 26 and 51 in the mask colour.
        const int x0 = cell * w;
        p.fillRect(x0 + 1, 1, w - 2, h - 2, faces[cell]);
        p.setPen(kSkinShadow);
        p.drawLine(x0 + 1, 0, x0 + w - 2, 0);
        p.drawLine(x0 + 1, h - 1, x0 + w - 2, h - 1);
        p.drawLine(x0, 1, x0, h - 2);
        p.drawLine(x0 + w - 1, 1, x0 + w - 1, h - 2);
        p.setPen(cell == 1 ? QColor(160, 160, 160) : kInkColor);
        const int cx = x0 + w / 2, cy = h / 2;
        switch (kind) {
        case TGlyph::AutoExpand: // a branch opening downwards
            p.drawLine(cx - 5, 4, cx - 5, 11);
            p.drawLine(cx - 5, 7, cx + 1, 7);
            p.drawLine(cx - 5, 11, cx + 1, 11);
            // With a one-pixel pen drawRect covers one pixel more than the size given: 3 x 3 here
            // paints a 4 x 4 box, and 8 x 8 in the cases below paints 9 x 9, centred on cx, cy.
            p.drawRect(cx + 2, 5, 3, 3);
            p.drawRect(cx + 2, 9, 3, 3);
            break;
        case TGlyph::ExpandAll:
            p.drawRect(cx - 4, cy - 4, 8, 8);
            p.drawLine(cx - 2, cy, cx + 2, cy);
            p.drawLine(cx, cy - 2, cx, cy + 2);
            break;
        case TGlyph::Collapse:
            p.drawRect(cx - 4, cy - 4, 8, 8);
            p.drawLine(cx - 2, cy, cx + 2, cy);
            break;
        }
    }
    return strip;
}

// The hint is translated here under the TCatForm2 context, so callers pass the bare literal
// wrapped in QT_TRANSLATE_NOOP, which lets Qt's tools collect it. The glyph count must match the
// number of faces TreeButtonGlyph draws, and the button size matches one face.
TMyFlatSpeedButton* TreeButton(QWidget* parent, TGlyph kind, int left, const char* hint) {
    auto* b = new TMyFlatSpeedButton(parent);
    b->setGeometry(left, 1, 26, 16);
    b->SetGlyph(TreeButtonGlyph(kind));
    b->SetNumGlyphs(4);
    b->SetHint(QCoreApplication::translate("TCatForm2", hint));
    b->SetColorFocused(kSkinLight);
    b->SetColorDown(kPressedColor);
    b->SetColorBorder(kSkinShadow);
    return b;
}

// The caption follows the same rule as the hint in TreeButton: an untranslated literal marked by
// the caller, looked up here.
TFlatButton* ListButton(QWidget* parent, const char* caption, int left) {
    auto* b = new TFlatButton(parent);
    b->setText(QCoreApplication::translate("TCatForm2", caption));
    b->setGeometry(left, 1, 26, 16);
    b->setFont(PixelFont(QStringLiteral("Arial"), 9));
    b->SetColorBorder(kSkinShadow);
    return b;
}

TFlatPanel* Panel(QWidget* parent, const QColor& highLight) {
    auto* p = new TFlatPanel(parent);
    p->SetBevel(highLight, kSkinShadow);
    return p;
}

// Qt's dialog for a play list; `chosen` gets the host path picked.
void AskPlayList(TCatForm2* window, QFileDialog::AcceptMode mode, const QString& caption,
                 const QString& folder, const QString& filter,
                 std::function<void(const QString&)> chosen) {
    auto* dialog = new QFileDialog(window, caption, folder, filter);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile); // an open name need not exist
    if (mode == QFileDialog::AcceptSave) {
        dialog->setDefaultSuffix(QString::fromLatin1(kPlayListExtension));
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    // This is the free function; inside TCatForm2 the same name means the std::function member
    // that can stand in for the dialog.
    OpenFileDialog(dialog, window, std::move(chosen));
}

} // namespace

TCatForm2::TCatForm2(QWidget* parent)
    : QWidget(parent, Qt::Tool), CoverLoader_(new TPictureLoader(this)) {
    setObjectName(QStringLiteral("CatForm2"));
    setWindowTitle(tr("Catalog"));
    setMinimumSize(145, 260);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkinFace);
    setPalette(pal);
    setAutoFillBackground(true);
    // Only the size lasts: FormCreate, called at the end, moves the window to (5, 5).
    setGeometry(387, 129, 281, 349);

    DialogFilter_ = DialogFilter(tr(kPlayListFilter));

    BuildLayout();
    FormCreate();
}

TCatForm2::~TCatForm2() = default;

// Every widget gets a parent, so Qt deletes them and the public pointers own nothing. Only the
// tree panel and the tree have a vertical stretch; the cover panel and the button row keep fixed
// heights, so a taller window gives its extra height to the tree.
void TCatForm2::BuildLayout() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    FlatPanel1 = Panel(this, kSkinLight);
    FlatPanel1->setFixedHeight(99);
    Image1 = new QLabel(FlatPanel1);
    Image1->setScaledContents(true); // stretched to its bounds
    Image1->setAlignment(Qt::AlignCenter);
    // Image1 is in no layout, so the geometry set here holds until FitCover replaces it.
    Image1->setGeometry(10, 4, 125, 86);
    connect(FlatPanel1, &TFlatPanel::Resized, this,
            ReportingErrors([this] { FlatPanel1Resize(); }));
    column->addWidget(FlatPanel1);

    FlatPanel6 = Panel(this, kSkinHot);
    column->addWidget(FlatPanel6, 1);
    auto* inner = new QVBoxLayout(FlatPanel6);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    FlatPanel7 = Panel(FlatPanel6, kSkinLight);
    FlatPanel7->setFixedHeight(22);
    inner->addWidget(FlatPanel7);
    auto* row = new QHBoxLayout(FlatPanel7);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    FlatPanel2 = Panel(FlatPanel7, kSkinLight);
    FlatPanel2->setMinimumWidth(134);
    FlatPanel2->setFixedWidth(134);
    row->addWidget(FlatPanel2);
    // Button and handler numbers differ: FlatButton5 (Load) runs FlatButton1Click, and FlatButton6
    // (Save) runs FlatButton2Click.
    FlatButton5 = ListButton(FlatPanel2, QT_TRANSLATE_NOOP("TCatForm2", "Load"), 2);
    Label3 = new QLabel(tr("Play List"), FlatPanel2);
    Label3->setGeometry(34, 2, 65, 13);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(PixelFont(QStringLiteral("Arial"), 9));
    Label3->setAutoFillBackground(true);
    QPalette labelPal = Label3->palette();
    labelPal.setColor(QPalette::Window, kSkinLight);
    Label3->setPalette(labelPal);
    FlatButton6 = ListButton(FlatPanel2, QT_TRANSLATE_NOOP("TCatForm2", "Save"), 104);
    connect(FlatButton5, &QAbstractButton::clicked, this,
            ReportingErrors([this] { FlatButton1Click(); }));
    connect(FlatButton6, &QAbstractButton::clicked, this,
            ReportingErrors([this] { FlatButton2Click(); }));

    FlatPanel3 = Panel(FlatPanel7, kSkinLight);
    row->addWidget(FlatPanel3, 1);
    AutoExpandBtn = TreeButton(FlatPanel3, TGlyph::AutoExpand, 4,
                               QT_TRANSLATE_NOOP("TCatForm2", "AutoExpand Tree"));
    // A group of its own that may be all up makes this button a toggle, and AutoExpandBtnClick
    // reads its state from Down().
    AutoExpandBtn->SetGroupIndex(1);
    AutoExpandBtn->SetAllowAllUp(true);
    ExpandAllBtn =
        TreeButton(FlatPanel3, TGlyph::ExpandAll, 32, QT_TRANSLATE_NOOP("TCatForm2", "Expand All"));
    CollapseBtn = TreeButton(FlatPanel3, TGlyph::Collapse, 60,
                             QT_TRANSLATE_NOOP("TCatForm2", "Collapse All"));
    connect(AutoExpandBtn, &TMyFlatSpeedButton::Click, this,
            ReportingErrors([this] { AutoExpandBtnClick(); }));
    connect(ExpandAllBtn, &TMyFlatSpeedButton::Click, this,
            ReportingErrors([this] { ExpandAllBtnClick(); }));
    connect(CollapseBtn, &TMyFlatSpeedButton::Click, this,
            ReportingErrors([this] { CollapseBtnClick(); }));

    // The view works on Catalog_ by reference, so the window and the view share one tree and
    // nothing has to be copied between them.
    fcTreeView1 = new TCatalogTreeView(Catalog_, FlatPanel6);
    fcTreeView1->setObjectName(QStringLiteral("fcTreeView1"));
    fcTreeView1->SetTreeFont(PixelFont(QStringLiteral("Arial"), 11));
    // These are plain callbacks rather than signals: an exception from a handler travels up
    // through the tree's input handler, so they need no ReportingErrors wrapper.
    fcTreeView1->OnClick = [this] { fcTreeView1Click(); };
    fcTreeView1->OnDblClick = [this](TTreeNode* node) { fcTreeView1DblClick(node); };
    fcTreeView1->OnKeyDown = [this](int key) { fcTreeView1KeyDown(key); };
    ContextMenu_ = new TCatalogContextMenu(fcTreeView1);
    inner->addWidget(fcTreeView1, 1);

    // A bookmark at a track's start (at the place heard, on the playing one).
    ContextMenu_->AddItems([this](QMenu& menu, TTreeNode& node) {
        // Level 0 holds the groups; only deeper nodes stand for tracks and have a record index in
        // Data().
        if (node.Level() == 0)
            return;
        QAction* bookmark = menu.addAction(tr("Add a bookmark"));
        bookmark->setObjectName(QStringLiteral("BookmarkTrackItem"));
        // The index is copied when the menu is built, so the action does not depend on the node
        // still existing when it is triggered. BookmarkTrack is looked up only then, so it may be
        // set after the menu was made.
        connect(bookmark, &QAction::triggered, this, ReportingErrors([this, index = node.Data()] {
                    if (BookmarkTrack)
                        BookmarkTrack(index);
                }));
    });
}

void TCatForm2::FormCreate() {
    FlatPanel1->move(FlatPanel1->x(), 0);
    move(5, 5);
}

void TCatForm2::closeEvent(QCloseEvent* event) {
    // Refusing the event makes QWidget::close() return false and leaves the window object alive.
    // The tree, its checks and the cover are therefore still there when the window is shown again.
    event->ignore();
    hide();
    if (ReleaseCatalogButton)
        ReleaseCatalogButton();
}

void TCatForm2::SetPlayListDialogFilter(const std::string& barFilter) {
    // The player's own filter is told in the listener's language; another
    // stays as the collection wrote it.
    DialogFilter_ =
        DialogFilter(barFilter == kPlayListFilter ? tr(kPlayListFilter) : ToUnicode(barFilter));
}

void TCatForm2::SetPlayListDialogFolder(const std::string& folderPathText) {
    DialogFolder_ = folderPathText == kErrorText ? QString() : ToHostPath(folderPathText);
}

// Works out a size without applying it. The result depends on the window's present top, width and
// height as well as on the titles, so call it once the window is where it belongs.
QSize TCatForm2::SizeForTitles(size_t records) const {
    std::vector<const std::string*> titles;
    titles.reserve(records);
    // Stops at the shorter of the two counts. The pointers refer straight into Session().Tracks,
    // which must not change before the titles are measured.
    for (size_t i = 0; i < records && i < Session().Tracks.size(); ++i)
        titles.push_back(&Session().Tracks[i].Title);
    const QFont& font = fcTreeView1->font();
    TCatalogWindowSizing in;
    in.WidestTitle = WidestTitle(titles, TitleFontOf(font)).Width;
    in.TextHeight = QFontMetrics(font).height();
    // All records count here, even if fewer titles were measured: with 3 of 10 reached, the widest
    // of 3 titles is used but RecordCount is 10.
    in.RecordCount = static_cast<int>(Session().Tracks.size());
    in.PanelRowHeight = FlatPanel7->height();
    in.CoverPanelHeight = FlatPanel1->height();
    in.WindowTop = y();
    in.WindowWidth = width();
    in.WindowHeight = height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    in.ScreenHeight = screen ? screen->geometry().height() : 0;
    const TWindowSize size = CatalogWindowSize(in);
    return {size.Width, size.Height};
}

void TCatForm2::WidenToTitles() {
    if (!Session().CatalogLoaded || Session().PlacementRestored)
        return;
    const QSize size = SizeForTitles(Session().Tracks.size());
    // The window only grows, and only in width. At 281 wide, a computed width of 240 changes
    // nothing, while 320 resizes it to 320 and keeps the height.
    if (size.width() > width())
        resize(size.width(), height());
}

void TCatForm2::BuildCatalogTree() {
    if (!Session().CatalogLoaded)
        return;
    // The widest title only sizes the window; with a restored placement
    // nothing is sized and no title is measured.
    const bool sizing = !Session().PlacementRestored;
    // Records the build got to: when it fails half-way, the window is sized
    // by the titles it had reached.
    size_t reached = 0;
    // Counts the records and measures nothing, hence the 0; the measuring happens once, in
    // SizeForTitles.
    auto countTitle = [&](const std::string&) {
        ++reached;
        return 0;
    };
    auto sizeWindow = [&] {
        if (sizing)
            resize(SizeForTitles(reached));
    };
    try {
        Catalog_.BuildNodes(countTitle);
    } catch (...) {
        sizeWindow();
        // The same exception goes on to the caller, after the window has been sized for the part
        // that was built.
        throw;
    }
    sizeWindow();
}

// An absent name leaves the label as it is.
void TCatForm2::ShowListName(const std::optional<std::string>& name) {
    if (name)
        Label3->setText(ToUnicode(*name));
}

void TCatForm2::ApplyFavorites() {
    // The leading :: is needed because the member of the same name hides the free function, and
    // the member takes no arguments.
    ShowListName(::ApplyFavorites(Catalog_));
}

void TCatForm2::SaveFavorites() {
    ::SaveFavorites(Catalog_);
}

void TCatForm2::ForgetCollection() {
    Label3->setText(tr("Play List"));
    // Cancelled before the fields are cleared, so that a decode still under way cannot bring the
    // old collection's cover back through InstallCover. The null Cover_ then makes HasCover false,
    // and resizing the panel does nothing until a new cover arrives.
    CoverLoader_->Cancel();
    Cover_ = QImage();
    CoverFullSize_ = QSize();
    CoverDecodedFor_ = QSize();
    CoverPath_.clear();
    Image1->clear();
}

// An index outside the track list gives "", which ShowCover treats as no cover. With a folder
// loaded only the folder's own cover is considered, never Pic. Otherwise a media path of a\b is
// looked for as Pic\a\b.jpg.
std::string TrackCoverPath(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Session().Tracks.size())
        return {};
    if (Session().Folder.Loaded()) {
        const std::string cover = FolderCoverPath(index);
        return !cover.empty() && FileFound(cover) ? cover : std::string();
    }
    const std::string path =
        LocateFile("Pic\\" + Session().Tracks[static_cast<size_t>(index)].MediaPath + ".jpg");
    return !path.empty() && FileFound(path) ? path : std::string();
}

void TCatForm2::ShowCover(int32_t index) {
    // Only late errors go to ReportError; one raised while loading at once still leaves this call
    // as an exception.
    ShowCover(index, [](const std::exception& e) { ReportError(e); });
}

void TCatForm2::ShowCover(int32_t index, TLateError lateError) {
    // Cancelling comes before the path is looked up, so choosing a track without a cover also
    // stops the previous track's decode, while the cover on screen stays.
    CoverLoader_->Cancel(); // another track's cover never shows after this
    const std::string path = TrackCoverPath(index);
    if (path.empty())
        return;
    LoadCover(path, std::move(lateError)); // a broken small file raises here; the old cover stays
}

bool TCatForm2::CoverLoading() const {
    return CoverLoader_->Running();
}

QRect TCatForm2::CoverBox() const {
    // Leaves two pixels free above and below: a panel 281 wide and 99 high gives a box of 281 x 95
    // starting at y = 2.
    return QRect(0, 2, FlatPanel1->width(), FlatPanel1->height() - 4);
}

// The cover is decoded at the size of the box it is shown in, so a picture
// whose header declares a huge size costs no more than the box.
void TCatForm2::LoadCover(const std::string& path, TLateError lateError) {
    // A folder's cover may be a PNG or any picture Qt reads; a disc's is JPEG.
    CoverLoader_->Load(
        path, CoverBox().size(), [this](const TLoadedPicture& loaded) { InstallCover(loaded); },
        std::move(lateError), Session().Folder.Loaded());
}

// Runs either inside LoadCover or later, when a decode finishes. All four fields must be set
// before the call to FlatPanel1Resize, which compares them with the present box.
void TCatForm2::InstallCover(const TLoadedPicture& loaded) {
    Cover_ = loaded.Picture;
    CoverFullSize_ = loaded.FullSize;
    CoverPath_ = loaded.Path;
    CoverDecodedFor_ = loaded.Bound;
    Image1->setPixmap(QPixmap::fromImage(Cover_));
    // The box may have grown while a large cover was being decoded.
    FlatPanel1Resize();
}

QRect TCatForm2::CoverBounds() const {
    return Image1->geometry();
}

void TCatForm2::FitCover() {
    // Fits by the full size from the file, not by the decoded size, so a reduced picture lands in
    // the same place as the original would. The label's scaled contents then stretch the pixmap to
    // this rectangle.
    Image1->setGeometry(FitRect(CoverBox(), QRect(QPoint(0, 0), CoverFullSize_), true));
}

void TCatForm2::FlatPanel1Resize() {
    if (!HasCover())
        return;
    // A reduced cover is decoded again when its box grew past the size it was
    // decoded for; a file that has gone bad since keeps the cover shown. A
    // cover on its way looks at its box once it is there.
    const QSize box = CoverBox().size();
    // A cover already held at full size gains nothing from another decode and is only fitted
    // again.
    const bool reduced = Cover_.size() != CoverFullSize_;
    // Growth in either direction is enough. Decoded for 281 x 95, a box of 400 x 95 loads the file
    // again, while 200 x 95 only refits the picture at hand.
    if (reduced && !CoverLoader_->Running() &&
        (box.width() > CoverDecodedFor_.width() || box.height() > CoverDecodedFor_.height())) {
        // Told to the listener once already, when the cover was first shown.
        const auto gone = [](const std::exception& e) {
            qCDebug(CatalogLog, "cover not decoded again: %s", e.what());
        };
        try {
            LoadCover(CoverPath_, gone);
            // If the load finished within the call, InstallCover has already come back through
            // this method and fitted the new picture. If it is still running, the old picture is
            // fitted below and fills the box until the new one arrives.
            if (!CoverLoader_->Running())
                return; // shown and fitted at once
        } catch (const std::exception& e) {
            // An error raised at once is logged like a late one, and control goes on to FitCover,
            // so the old picture still follows the new box.
            gone(e);
        }
    }
    FitCover();
}

// Shared by double-click and Enter. A null node, a group, an unchecked track or an unset
// StartTrack each make it do nothing.
void TCatForm2::PlayIfCheckedTrack(const TTreeNode* node) {
    if (node && node->Level() != 0 && node->Checked() && StartTrack)
        StartTrack(node->Data());
}

// Shows the selected track's cover without starting the track; selecting a group leaves the cover
// alone.
void TCatForm2::fcTreeView1Click() {
    const TTreeNode* node = Catalog_.Nodes().Selected();
    if (node && node->Level() != 0)
        ShowCover(node->Data());
}

void TCatForm2::fcTreeView1DblClick(TTreeNode* node) {
    PlayIfCheckedTrack(node);
}

void TCatForm2::fcTreeView1KeyDown(int key) {
    // Enter acts on the selected node, whereas a double-click acts on the node under the pointer,
    // which may be none.
    if (key == 13)
        PlayIfCheckedTrack(Catalog_.Nodes().Selected());
}

void TCatForm2::FlatButton1Click() {
    if (OpenFileDialog) {
        LoadPlayList(OpenFileDialog(tr("Open"), DialogFolder_, DialogFilter_));
        return;
    }
    AskPlayList(this, QFileDialog::AcceptOpen, tr("Open"), DialogFolder_, DialogFilter_,
                [this](const QString& chosen) { LoadPlayList(chosen); });
}

void TCatForm2::LoadPlayList(const QString& chosen) {
    if (chosen.isEmpty())
        return;
    // Set before ApplyFavorites, which reads the list from this name. Unlike SavePlayListCopy, the
    // new name is kept.
    Session().FavFileName = FromHostPath(chosen); // from now on the current list file
    ApplyFavorites();
    // Drawn after the list is applied, so the choice is made among the tracks it checked; -1 means
    // there is none to play.
    const int32_t r = ::RandomChecked(Catalog_);
    if (r != -1 && StartTrack)
        StartTrack(r);
}

void TCatForm2::FlatButton2Click() {
    if (SaveFileDialog) {
        SavePlayListCopy(SaveFileDialog(tr("Save As"), DialogFolder_, DialogFilter_));
        return;
    }
    AskPlayList(this, QFileDialog::AcceptSave, tr("Save As"), DialogFolder_, DialogFilter_,
                [this](const QString& chosen) { SavePlayListCopy(chosen); });
}

void TCatForm2::SavePlayListCopy(QString chosen) {
    if (chosen.isEmpty())
        return;
    // Dialogs put in through SaveFileDialog have no default suffix of their own, so the extension
    // is settled here for both ways in.
    chosen = WithDefaultExtension(chosen, QString::fromLatin1(kPlayListExtension));
    const std::string remembered = Session().FavFileName;
    // SaveFavorites takes its target from the session, so the name is swapped for the length of
    // the save. The destructor puts it back on every way out, exceptions included. It holds a
    // reference, so `remembered` must be declared first to outlive it.
    struct Restore {
        const std::string& value;
        ~Restore() { Session().FavFileName = value; }
    } restore{remembered};
    Session().FavFileName = FromHostPath(chosen);
    SaveFavorites();
}

void TCatForm2::AutoExpandBtnClick() {
    // Takes the state from the button instead of flipping a flag, so the tree cannot drift from
    // what the button shows.
    Catalog_.Nodes().SetAutoExpand(AutoExpandBtn->Down());
}

void TCatForm2::ExpandAllBtnClick() {
    Catalog_.ExpandAll();
}

void TCatForm2::CollapseBtnClick() {
    Catalog_.CollapseAll();
}
