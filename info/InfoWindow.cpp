#include "info/InfoWindow.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "controls/ErrorReport.h"
#include "controls/FlatPanel.h"
#include "controls/MessageBox.h"
#include "controls/PictureLoader.h"
#include "controls/PlayerFonts.h"
#include "controls/SkinPalette.h"
#include "info/BooksWindow.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"
#include "info/Illustrations.h"
#include "info/Log.h"
#include "info/NoteMark.h"
#include "info/NotesWindow.h"
#include "info/PictureView.h"
#include "platform/Errors.h"
#include "platform/Text1251.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace {

// An error of the platform goes to the error report and the player goes on.
// Inside a report (that is, inside PlayTrack or LoadCollection) the error is a
// damaged or unreadable file met during a track start: it is told once, after
// the reporting operation has returned (a modal box there would run the event
// loop half-way through a track start).
enum class TWhen { Now, AfterTheReport };

template <typename Action> void RunReportingErrors(TWhen when, Action action) {
    try {
        action();
    } catch (const std::exception& e) {
        if (when == TWhen::Now)
            ReportError(e);
        else
            ReportErrorOnce(e);
    }
}

} // namespace

TInfForm2::TInfForm2(QWidget* parent)
    : QWidget(parent, Qt::Window), IllustrationLoader_(new TPictureLoader(this)) {
    setObjectName(QStringLiteral("InfForm2"));
    setWindowTitle(tr("Information"));
    resize(401, 521);
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    FlatPanel1 = new TFlatPanel(this);
    FlatPanel1->setFixedHeight(24);
    FlatPanel1->SetColor(kBarFace);
    FlatPanel4 = new TFlatPanel(FlatPanel1);
    FlatPanel4->setGeometry(0, 0, 394, 24);
    FlatPanel4->SetColor(kBarFace);
    FlatPanel4->SetBevel(kBarHot, kBarShadow);
    TextBtn = BarButton(FlatPanel4, tr("Примечания"), QRect(4, 4, 83, 15), 1);
    PicBtn = BarButton(FlatPanel4, tr("Иллюстрации"), QRect(88, 4, 83, 15), 1);
    CommonBtn = BarButton(FlatPanel4, tr("Доп. информация"), QRect(186, 4, 97, 15), 10);

    FlatPanel2 = new TFlatPanel(this);
    FlatPanel2->SetColor(kBarFace);
    Image1 = new TPictureView(FlatPanel2);
    Image1->hide();
    HTMLViewer = new THtmlViewer(0, FlatPanel2);
    HTMLViewer->SetDefaults(kPagePaper, kPageInk, QStringLiteral("Arial"), 10);
    HTMLViewer->setFrameShape(QFrame::NoFrame);
    HTMLViewer->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    HTMLViewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTMLViewer->hide();
    FlatPanel6 = new TFlatPanel(FlatPanel2);
    FlatPanel6->setFixedHeight(29);
    Label1 = new QLabel(FlatPanel6);
    Label1->setFont(SansFont(QStringLiteral("Arial Cyr"), 11));
    Label1->setWordWrap(true);
    Label1->hide();
    auto* captionLayout = new QVBoxLayout(FlatPanel6);
    captionLayout->setContentsMargins(4, 0, 4, 0);
    captionLayout->addWidget(Label1);

    auto* content = new QGridLayout(FlatPanel2);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(Image1, 0, 0);
    content->addWidget(HTMLViewer, 0, 0);
    content->addWidget(FlatPanel6, 1, 0);
    content->setRowStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FlatPanel1);
    layout->addWidget(FlatPanel2, 1);

    connect(TextBtn, &QAbstractButton::clicked, this, ReportingErrors([this] { TextBtnClick(); }));
    connect(PicBtn, &QAbstractButton::clicked, this, ReportingErrors([this] { PicBtnClick(); }));
    connect(CommonBtn, &QAbstractButton::clicked, this,
            ReportingErrors([this] { CommonBtnClick(); }));
    connect(Image1, &TPictureView::Clicked, this, ReportingErrors(this, &TInfForm2::Image1Click));

    FormCreate();
}

void TInfForm2::ConnectReports() {
    FolderChanged.Register([this](const std::string& folder) { FolderChangedReaction(folder); });
    TrackOpened.Register([this](int32_t index) { TrackOpenedReaction(index); });
    CollectionLoaded.Register([this](bool extraPages) { CollectionLoadedReaction(extraPages); });
}

void TInfForm2::FormCreate() {
    PlaceAtDefault();
    Image1->show();
    TextBtn->SetDown(false);
    PicBtn->SetDown(true);
}

void TInfForm2::PlaceAtDefault() {
    // The outer frame keeps the 5 px from the edge, where the window has one.
    if (const QScreen* s = screen()) {
        move(s->geometry().width() - frameGeometry().width() - 5, 5);
        DefaultPlace_ = pos();
    }
}

void TInfForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window manager tells the frame only once the window is shown, a
    // moment after: until the window leaves its default place (restored
    // settings, the listener) it is placed again with the frame it has.
    auto again = [this] {
        if (DefaultPlace_ && pos() == *DefaultPlace_)
            PlaceAtDefault();
        else
            DefaultPlace_.reset();
    };
    again();
    for (int ms : {0, 100, 400})
        QTimer::singleShot(ms, this, again);
}

void TInfForm2::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
    if (OnClosed_)
        OnClosed_();
}

void TInfForm2::ShowNotes(const std::string& file, bool html, const QString& mark) {
    std::vector<THtmlViewer*> viewers{HTMLViewer};
    if (Notes_ && Notes_->isVisible())
        viewers.push_back(Notes_->EmbeddedWB1);
    for (THtmlViewer* viewer : viewers) {
        if (html)
            viewer->LoadFromFile(file);
        else
            viewer->LoadTextFromFile(file);
    }
    TextBtn->setEnabled(true);
    for (THtmlViewer* viewer : viewers)
        viewer->FindTextWhenShown(mark, true);
}

void TInfForm2::ShowNoNotes() {
    HTMLViewer->Clear();
    if (Notes_)
        Notes_->EmbeddedWB1->Clear();
    PicBtnClick();
    PicBtn->SetDown(true);
    TextBtn->setEnabled(false);
}

void TInfForm2::LoadTrackNotes(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Session().Tracks.size()) {
        ShowNoNotes(); // no track: no record to read
        return;
    }
    const QString mark = ToUnicode(NoteMark(GroupOrdinal(index)));
    const std::string folder = NotesFolder(Session().Tracks[static_cast<size_t>(index)].MediaPath);
    const std::string html = LocateInFolder(Session().MediaFolder, folder + "\\Comment.htm");
    if (!html.empty()) {
        ShowNotes(html, true, mark);
        return;
    }
    const std::string text = LocateInFolder(Session().MediaFolder, folder + "\\Comment.txt");
    if (!text.empty()) {
        ShowNotes(text, false, mark);
        return;
    }
    ShowNoNotes();
}

void TInfForm2::CollectIllustrations(const std::string& folder) {
    Session().IllustrationList = FindIllustrations(folder);
}

void TInfForm2::ShowNextIllustration() {
    ShowNextIllustration([](const std::exception& e) { ReportError(e); });
}

void TInfForm2::ShowNextIllustration(TLateError lateError) {
    IllustrationLoader_->Cancel(); // an older track's picture never shows after this
    if (Session().IllustrationList.empty())
        return;
    Session().IllustrationIndex =
        NextIllustrationIndex(Session().IllustrationIndex, Session().IllustrationList.size());
    const std::string file = LocateInFolder(
        "Pic", Session().IllustrationList[static_cast<size_t>(Session().IllustrationIndex)]);
    if (file.empty())
        return;
    LoadIllustration(file, std::move(lateError));
}

bool TInfForm2::IllustrationLoading() const {
    return IllustrationLoader_->Running();
}

// An illustration is never shown larger than this window, so it is decoded at
// most at the window's size: a header declaring a huge picture costs no more.
void TInfForm2::LoadIllustration(const std::string& file, TLateError lateError) {
    IllustrationLoader_->Load(
        file, size(), [this](const TLoadedPicture& loaded) { InstallIllustration(loaded); },
        std::move(lateError));
}

// The picture and its caption change together.
void TInfForm2::InstallIllustration(const TLoadedPicture& loaded) {
    Image1->SetPicture(loaded.Picture);
    IllustrationFile_ = loaded.Path;
    IllustrationFullSize_ = loaded.FullSize;
    IllustrationDecodedFor_ = loaded.Bound;
    Label1->setText(ToUnicode(IllustrationCaption(loaded.Path)));
    // The window may have grown while a large picture was being decoded.
    DecodeAgainIfGrown();
}

void TInfForm2::DecodeAgainIfGrown() {
    const bool reduced =
        !IllustrationFile_.empty() && Image1->Picture().size() != IllustrationFullSize_;
    if (reduced && !IllustrationLoader_->Running() &&
        (width() > IllustrationDecodedFor_.width() ||
         height() > IllustrationDecodedFor_.height())) {
        // Gone bad since it was shown, and told then: the picture shown stays.
        const auto gone = [](const std::exception& e) {
            qCDebug(InfoLog, "illustration not decoded again: %s", e.what());
        };
        try {
            LoadIllustration(IllustrationFile_, gone);
        } catch (const std::exception& e) {
            gone(e);
        }
    }
}

void TInfForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    DecodeAgainIfGrown(); // a picture on its way looks at the size once it is there
}

void TInfForm2::FolderChangedReaction(const std::string& folder) {
    RunReportingErrors(TWhen::AfterTheReport, [&] { CollectIllustrations(folder); });
}

void TInfForm2::TrackOpenedReaction(int32_t index) {
    RunReportingErrors(TWhen::AfterTheReport, [&] { LoadTrackNotes(index); });
    RunReportingErrors(TWhen::AfterTheReport, [&] { ShowNextIllustration(ReportErrorOnce); });
}

void TInfForm2::CollectionLoadedReaction(bool extraPages) {
    CommonBtn->setEnabled(extraPages);
    // Nothing of the collection before stays: its illustration, caption and
    // notes, and the books window's pages. The first track brings this
    // collection's own.
    IllustrationLoader_->Cancel();
    Session().IllustrationList.clear();
    Session().IllustrationIndex = 0;
    IllustrationFile_.clear();
    Image1->SetPicture(QImage());
    Label1->clear();
    HTMLViewer->Clear();
    if (Notes_)
        Notes_->EmbeddedWB1->Clear();
    if (Books_)
        Books_->ForgetPages();
}

void TInfForm2::TextBtnClick() {
    if (Notes_) {
        Notes_->show();
        Notes_->raise();
        Notes_->activateWindow();
    }
    RunReportingErrors(TWhen::Now, [&] { LoadTrackNotes(Session().CurrentTrack); });
}

void TInfForm2::PicBtnClick() {
    if (IllustrationsShown_)
        return;
    Image1->show();
    Label1->show();
    HTMLViewer->hide();
    IllustrationsShown_ = true;
}

void TInfForm2::Image1Click() {
    RunReportingErrors(TWhen::Now, [&] { ShowNextIllustration(); });
}

void TInfForm2::CommonBtnClick() {
    if (!Books_)
        return;
    Books_->show();
    Books_->raise();
    RunReportingErrors(TWhen::Now, [&] { Books_->ShowBooksPage("Start.htm"); });
}
