#include "info/HtmlViewer.h"

#include "controls/ErrorReport.h"
#include "controls/MessageBox.h"
#include "controls/PictureLoader.h"
#include "info/Log.h"
#include "info/PageText.h"
#include "platform/Errors.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "platform/JpegImage.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>

namespace {

// Pages up to this size are laid out whole at once.
constexpr int kWholeLayoutCharacters = 256 * 1024;

// Signals the start and the end of one load, also when the load throws.
class TProcessingScope {
  public:
    explicit TProcessingScope(THtmlViewer* viewer) : Viewer_(viewer) {
        Q_EMIT Viewer_->Processing(true);
    }
    ~TProcessingScope() { Q_EMIT Viewer_->Processing(false); }

  private:
    THtmlViewer* Viewer_;
};

} // namespace

THtmlViewer::THtmlViewer(int historyMaxCount, QWidget* parent)
    : QTextBrowser(parent), History_(historyMaxCount) {
    // Links are ours to follow: QTextBrowser must never open anything itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTextBrowser::anchorClicked, this,
            ReportingErrors(this, &THtmlViewer::FollowLink));
}

void THtmlViewer::SetDefaults(const QColor& background, const QColor& fontColor,
                              const QString& fontName, int fontPointSize) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, fontColor);
    setPalette(pal);
    QFont font(fontName);
    font.setPointSize(fontPointSize);
    document()->setDefaultFont(font);
}

void THtmlViewer::EnterHistory(TLinkKind kind) {
    History_.Add({CurrentFile_, DocumentTitle(), verticalScrollBar()->value(), kind});
    Q_EMIT HistoryChanged();
}

void THtmlViewer::ShowContent(const std::string& pathText, TLinkKind kind) {
    EndBackgroundLoad(); // a file still being prepared is not shown any more
    TProcessingScope processing(this);
    Install(pathText, kind, PreparedContent(pathText, kind));
}

void THtmlViewer::Install(const std::string& pathText, TLinkKind kind, const QString& content,
                          TPagePictures pictures) {
    ++FindGeneration_; // a find still laying out the page before stops
    HighlightLink(QString(), QPoint());
    if (kind == TLinkKind::Ignored) {
        // setPlainText keeps the format at the cursor, which may be the bold
        // mark a search selected in the HTML notes shown before.
        setCurrentCharFormat(QTextCharFormat());
        setPlainText(content);
    } else {
        CurrentFile_ = pathText; // images resolve relative to the page
        Pictures_ = std::move(pictures);
        setHtml(content);
    }
    CurrentFile_ = pathText;
    moveCursor(QTextCursor::Start);
    // An ordinary page is laid out now, so scroll positions hold. A large one
    // is laid out by Qt a part at a time (what is shown first, the rest in
    // later steps), so opening it keeps the window responsive; a scroll
    // position lays out what it needs (LayOutDownTo).
    if (document()->characterCount() <= kWholeLayoutCharacters)
        document()->documentLayout()->documentSize();
    verticalScrollBar()->setValue(0);
}

void THtmlViewer::Show(const std::string& pathText, TLinkKind kind, std::function<void()> then) {
    if (!TPagePreparation::WorthAWorker(pathText, kind)) {
        ShowContent(pathText, kind);
        then();
        return;
    }
    // Reading, decoding and repairing run on a worker thread; the page is
    // shown at a later step of the event loop, the mark asked for meanwhile
    // found in the steps after, and Processing(false) says when all is done.
    EndBackgroundLoad();
    Q_EMIT Processing(true);
    Preparation_.Start(pathText, kind,
                       [this, pathText, kind, then = std::move(then)](const TPreparedPage& page) {
                           if (!page.Error.isEmpty()) {
                               Q_EMIT Processing(false);
                               if (!page.ErrorTold)         // once for the viewers sharing it
                                   ShowMessage(page.Error); // the file shown before stays
                               return;
                           }
                           Install(pathText, kind, page.Content, page.Pictures);
                           then();
                           if (!PendingFind_) {
                               Q_EMIT Processing(false);
                               return;
                           }
                           const TPendingFind find = *PendingFind_;
                           PendingFind_.reset();
                           FindTextStepByStep(find.Text, find.MatchCase);
                       });
}

void THtmlViewer::EndBackgroundLoad() {
    PendingFind_.reset();
    if (!Loading())
        return;
    Preparation_.Cancel();
    ++FindGeneration_;
    Finding_ = false;
    Q_EMIT Processing(false); // the load that was under way ends here
}

void THtmlViewer::FindTextWhenShown(const QString& text, bool matchCase) {
    if (Preparation_.Running()) {
        PendingFind_ = TPendingFind{text, matchCase};
        return;
    }
    if (Finding_) { // the mark of the last load is not needed any more
        ++FindGeneration_;
        Finding_ = false;
        Q_EMIT Processing(false);
    }
    FindText(text, matchCase);
}

void THtmlViewer::LoadFromFile(const std::string& pathText) {
    History_.SetCurrentPosition(verticalScrollBar()->value());
    Show(pathText, TLinkKind::Page, [this] { EnterHistory(TLinkKind::Page); });
}

void THtmlViewer::LoadTextFromFile(const std::string& pathText) {
    History_.SetCurrentPosition(verticalScrollBar()->value());
    Show(pathText, TLinkKind::Ignored, [this] { EnterHistory(TLinkKind::Ignored); });
}

void THtmlViewer::Clear() {
    EndBackgroundLoad();
    ++FindGeneration_;
    HighlightLink(QString(), QPoint());
    clear();
    CurrentFile_.clear();
    Pictures_.clear();
}

void THtmlViewer::Forget() {
    Clear();
    History_.Clear();
    Q_EMIT HistoryChanged();
}

QString THtmlViewer::DocumentTitle() const {
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

void THtmlViewer::SetHistoryIndex(int index) {
    const int old = History_.Index();
    if (index == old || index < 0 || index >= History_.Count())
        return;
    EndBackgroundLoad(); // the entry asked for now wins over a page still coming
    History_.SetCurrentPosition(verticalScrollBar()->value());
    History_.SetIndex(index);
    const THistoryEntry entry = History_.Entry(index);
    const bool reload = entry.File != CurrentFile_ || document()->isEmpty();
    if (reload && TPagePreparation::WorthAWorker(entry.File, entry.Kind)) {
        // A large page comes back at later steps, at its place once the
        // layout reaches it (a part per step).
        Q_EMIT Processing(true);
        Preparation_.Start(entry.File, entry.Kind, [this, entry](const TPreparedPage& page) {
            if (!page.Error.isEmpty()) {
                // Unreadable since it was visited: the entry stays, empty.
                clear();
                CurrentFile_ = entry.File;
                Q_EMIT Processing(false);
                return;
            }
            Install(entry.File, entry.Kind, page.Content, page.Pictures);
            Finding_ = true;
            const int bottom = entry.Position + viewport()->height();
            LayOutStepByStep(
                0, [bottom](int, const QRectF& laidOut) { return laidOut.bottom() >= bottom; },
                [this, position = entry.Position] {
                    WidenScrollRangeTo(position);
                    verticalScrollBar()->setValue(position);
                },
                FindGeneration_);
        });
        Q_EMIT HistoryChanged();
        return;
    }
    if (reload) {
        try {
            ShowContent(entry.File, entry.Kind);
        } catch (const EPlatformError&) {
            // The file went away since it was visited: the entry stays, empty.
            clear();
            CurrentFile_ = entry.File;
        }
    }
    LayOutDownTo(entry.Position + viewport()->height());
    verticalScrollBar()->setValue(entry.Position);
    Q_EMIT HistoryChanged();
}

QTextCursor THtmlViewer::FindFromCaret(const QString& text, bool matchCase) const {
    if (text.isEmpty())
        return {};
    const QTextDocument::FindFlags flags =
        matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    return document()->find(text, textCursor(), flags);
}

bool THtmlViewer::FindText(const QString& text, bool matchCase) {
    const QTextCursor found = FindFromCaret(text, matchCase);
    if (found.isNull())
        return false;
    SelectAndShow(found);
    return true;
}

void THtmlViewer::SelectAndShow(const QTextCursor& found) {
    const QRect rect = cursorRect(found); // viewport coordinates before any scrolling
    const int scrolled = verticalScrollBar()->value();
    // Select from the match's start to its end, caret behind it.
    QTextCursor selection(document());
    selection.setPosition(found.selectionStart());
    selection.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    ScrollToMatch(found.block(), rect.top() + scrolled, rect.bottom() + scrolled);
}

// Selecting a match lays the page out down to it. Far down a large page that
// is more than one step of the event loop should take, so the match is found
// in the blocks' text (as QTextDocument::find does, but without a cursor,
// which would lay the page out at once), the layout goes on a part per step,
// and the match is selected and shown once it is reached. A new load or a
// clear stops it.
void THtmlViewer::FindTextStepByStep(const QString& text, bool matchCase) {
    const std::optional<TMatch> match = MatchFromCaret(text, matchCase);
    if (!match) {
        Q_EMIT Processing(false);
        return;
    }
    Finding_ = true;
    const uint64_t generation = FindGeneration_;
    InALaterStep(this, [this, match, generation] { LayOutTowards(*match, 0, generation); });
}

std::optional<THtmlViewer::TMatch> THtmlViewer::MatchFromCaret(const QString& text,
                                                               bool matchCase) const {
    if (text.isEmpty())
        return std::nullopt;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int from = textCursor().selectionEnd();
    QTextBlock block = document()->findBlock(from);
    int offset = from - block.position();
    for (; block.isValid(); block = block.next(), offset = 0) {
        QString blockText = block.text();
        blockText.replace(QChar::Nbsp, u' ');
        const int at = blockText.indexOf(text, offset, sensitivity);
        if (at >= 0)
            return TMatch{block.position() + at, block.position() + at + int(text.size())};
    }
    return std::nullopt;
}

void THtmlViewer::LayOutTowards(TMatch match, int position, uint64_t generation) {
    LayOutStepByStep(
        position, [match](int laidOutTo, const QRectF&) { return laidOutTo > match.End; },
        [this, match] {
            QTextCursor found(document());
            found.setPosition(match.Start);
            found.setPosition(match.End, QTextCursor::KeepAnchor);
            WidenScrollRangeTo(static_cast<int>(
                document()->documentLayout()->blockBoundingRect(found.block()).bottom()));
            SelectAndShow(found);
        },
        generation);
}

void THtmlViewer::LayOutStepByStep(int position, std::function<bool(int, const QRectF&)> enough,
                                   std::function<void()> done, uint64_t generation) {
    if (generation != FindGeneration_)
        return;
    constexpr int kLayoutStepMs = 20;
    constexpr int kCharactersAtOnce = 8 * 1024;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (timer.elapsed() >= kLayoutStepMs) {
            InALaterStep(this, [this, position, enough = std::move(enough), done = std::move(done),
                                generation]() mutable {
                LayOutStepByStep(position, std::move(enough), std::move(done), generation);
            });
            return;
        }
        const QTextBlock block = document()->findBlock(position);
        if (!block.isValid())
            break;
        const QRectF laidOut = layout->blockBoundingRect(block); // lays out down to it
        position = block.position() + std::max(block.length(), kCharactersAtOnce);
        if (enough(position, laidOut))
            break;
    }
    done();
    Finding_ = false;
    Q_EMIT Processing(false);
}

// The scroll bar learns a size the layout has reached only at a later step;
// a place the layout has reached must be reachable at once.
void THtmlViewer::WidenScrollRangeTo(int value) {
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() < value)
        bar->setMaximum(value);
}

// A match above the visible part, or lower than 20 px above its bottom edge,
// is brought to mid-height.
void THtmlViewer::ScrollToMatch(const QTextBlock& matchBlock, int matchTopInDocument,
                                int matchBottomInDocument) {
    QScrollBar* bar = verticalScrollBar();
    const int visibleTop = bar->value();
    const int height = viewport()->height();
    // The blocks above the match are laid out already.
    LayOutFrom(matchBlock, matchBottomInDocument + height);
    const int top = matchTopInDocument - visibleTop;
    const int bottom = matchBottomInDocument - visibleTop;
    if (top < 0 || bottom > height - 20)
        bar->setValue(matchTopInDocument - height / 2);
}

// The blocks down to `bottom` (document pixels) are laid out, so that the
// scroll bar reaches a position there.
void THtmlViewer::LayOutDownTo(int bottom) {
    LayOutFrom(document()->begin(), bottom);
}

void THtmlViewer::LayOutFrom(QTextBlock block, int bottom) {
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (; block.isValid(); block = block.next())
        if (layout->blockBoundingRect(block).bottom() >= bottom)
            return;
}

int THtmlViewer::SelLength() const {
    const QTextCursor c = textCursor();
    return c.position() - c.anchor();
}

void THtmlViewer::CopyToClipboard() {
    const QString text = textCursor().selection().toPlainText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void THtmlViewer::keyPressEvent(QKeyEvent* event) {
    Q_EMIT KeyDown(event);
    // The window decides about copying (it may refuse a long selection).
    if (event->matches(QKeySequence::Copy) ||
        (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))) {
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

QVariant THtmlViewer::loadResource(int type, const QUrl& name) {
    const std::string path = ResolvePageResource(CurrentFile_, name.toString());
    if (path.empty() || !FileFound(path))
        return {};
    if (type == QTextDocument::ImageResource) {
        if (const auto prepared = Pictures_.find(path); prepared != Pictures_.end()) {
            if (prepared->second.isNull())
                return {}; // damaged: not decoded again
            return prepared->second;
        }
        // A large JPEG not prepared with its page (one that grew after the
        // page was prepared, say) is still decoded to a bounded size, which
        // Qt's reader would refuse past its memory limit.
        if (TPictureLoader::WorthAWorker(path) && !JpegDeclaredSize(path).isEmpty()) {
            try {
                return LoadJpeg(path, QSize(kMaxPagePictureSide, kMaxPagePictureSide));
            } catch (const std::exception& e) {
                qCDebug(InfoLog, "page picture left out: %s", e.what());
                return {};
            }
        }
        QImage image(ToHostPath(path));
        if (image.isNull())
            return {};
        return image;
    }
    if (type == QTextDocument::StyleSheetResource) {
        try {
            return DecodePage(ReadWholeFile(path));
        } catch (const EPlatformError& e) {
            qCDebug(InfoLog, "page style sheet left out: %s", e.what());
            return {};
        }
    }
    return {};
}

void THtmlViewer::FollowLink(const QUrl& link) {
    const TPageLink target = ResolvePageLink(CurrentFile_, link.toString());
    switch (target.Kind) {
    case TLinkKind::Anchor:
        History_.SetCurrentPosition(verticalScrollBar()->value());
        scrollToAnchor(target.Anchor);
        EnterHistory(History_.Count() > 0 ? History_.Entry(History_.Index()).Kind
                                          : TLinkKind::Page);
        return;
    case TLinkKind::Page:
    case TLinkKind::Picture:
        if (!FileFound(target.File))
            return; // a missing page or picture: the reader stays where he is
        History_.SetCurrentPosition(verticalScrollBar()->value());
        try {
            Show(target.File, target.Kind, [this, target] {
                if (!target.Anchor.isEmpty())
                    scrollToAnchor(target.Anchor);
                EnterHistory(target.Kind);
            });
        } catch (const EPlatformError& e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
        return;
    case TLinkKind::Ignored:
        return;
    }
}

void THtmlViewer::mouseMoveEvent(QMouseEvent* event) {
    QTextBrowser::mouseMoveEvent(event);
    if (OverLinkColor_.isValid()) {
        const QPoint at = event->position().toPoint();
        HighlightLink(anchorAt(at), at);
    }
}

void THtmlViewer::leaveEvent(QEvent* event) {
    HighlightLink(QString(), QPoint());
    QTextBrowser::leaveEvent(event);
}

// Colours the link under the mouse by an extra selection, which leaves the
// document itself untouched.
void THtmlViewer::HighlightLink(const QString& href, const QPoint& at) {
    if (href == HoveredLink_)
        return;
    HoveredLink_ = href;
    QList<QTextEdit::ExtraSelection> selections;
    if (!href.isEmpty()) {
        const QTextBlock block = cursorForPosition(at).block();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(document());
            selection.cursor.setPosition(fragment.position());
            selection.cursor.setPosition(fragment.position() + fragment.length(),
                                         QTextCursor::KeepAnchor);
            selection.format.setForeground(OverLinkColor_);
            selections.push_back(selection);
        }
    }
    setExtraSelections(selections);
}
