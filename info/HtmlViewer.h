#pragma once
// The player's HTML viewer: local pages and notes on QTextBrowser, with a
// page history, text search from the caret and the link rules of the
// collection's pages. Nothing is fetched from the network and nothing runs.
#include "info/PageLinks.h"
#include "info/PagePreparation.h"
#include "info/ViewerHistory.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class THtmlViewer : public QTextBrowser {
    Q_OBJECT
  public:
    // historyMaxCount 0 keeps no history.
    explicit THtmlViewer(int historyMaxCount, QWidget* parent = nullptr);

    // Load a page or a text file (a path text); it becomes the newest history
    // entry. Raises EInOutError when the file cannot be read.
    //
    // A file larger than kBackgroundBytes is read and prepared on a worker
    // thread (TPagePreparation), whether the viewer is on screen or not, so
    // the window stays responsive: the call returns at once, Loading() is
    // true, and the file is shown (and entered in the history) at a later step
    // of the event loop, which Processing(false) tells; one that cannot be
    // read then is told in a message and the file shown before stays.
    void LoadFromFile(const std::string& pathText);
    void LoadTextFromFile(const std::string& pathText);
    // Searches forward from the caret; selects the match, puts the caret
    // behind it and scrolls it into view. Not found: nothing moves.
    bool FindText(const QString& text, bool matchCase);
    // FindText now, or once the file being prepared is shown.
    void FindTextWhenShown(const QString& text, bool matchCase);
    bool Loading() const { return Preparation_.Running() || Finding_; }
    static constexpr qint64 kBackgroundBytes = TPagePreparation::kBackgroundBytes;
    // Empties document, title and selection (the history stays).
    void Clear();
    // Clear, and the history goes too (another collection's pages are no
    // way back); reports the change.
    void Forget();

    QString DocumentTitle() const;
    const std::string& CurrentFile() const { return CurrentFile_; }

    int HistoryIndex() const { return History_.Index(); }
    int HistoryCount() const { return History_.Count(); }
    const THistoryEntry& HistoryEntry(int index) const { return History_.Entry(index); }
    // Ignored for the current index or one out of range; otherwise shows that
    // entry (reloading its file) and reports the change. A large file comes
    // back at later steps, as LoadFromFile shows one.
    void SetHistoryIndex(int index);

    // Signed: negative when the selection was made backwards.
    int SelLength() const;
    void CopyToClipboard();

    // The colour of a link under the mouse; none by default.
    void SetOverLinkColor(const QColor& color) { OverLinkColor_ = color; }

    // Defaults of the collection's pages.
    void SetDefaults(const QColor& background, const QColor& fontColor, const QString& fontName,
                     int fontPointSize);

  Q_SIGNALS:
    void HistoryChanged();
    void Processing(bool on);
    // Every key press, before the viewer handles it.
    void KeyDown(QKeyEvent* event);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void FollowLink(const QUrl& link);
    void ShowContent(const std::string& pathText, TLinkKind kind);
    // ShowContent, then `then`; in the background for a large file on screen.
    void Show(const std::string& pathText, TLinkKind kind, std::function<void()> then);
    // `pictures`: the page's large pictures, decoded already to their shown size.
    void Install(const std::string& pathText, TLinkKind kind, const QString& content,
                 TPagePictures pictures = {});
    QTextCursor FindFromCaret(const QString& text, bool matchCase) const;
    void SelectAndShow(const QTextCursor& found);
    struct TMatch {
        int Start = 0;
        int End = 0;
    };
    void EndBackgroundLoad();
    void FindTextStepByStep(const QString& text, bool matchCase);
    std::optional<TMatch> MatchFromCaret(const QString& text, bool matchCase) const;
    void LayOutTowards(TMatch match, int position, uint64_t generation);
    // Lays the page out a part per step of the event loop (each a few
    // milliseconds) from `position` on, until `enough` (the position laid out
    // to, the last block's rectangle) or the page's end; then `done`, and the
    // load ends (Processing(false)). A new load or a clear stops it.
    void LayOutStepByStep(int position, std::function<bool(int, const QRectF&)> enough,
                          std::function<void()> done, uint64_t generation);
    void WidenScrollRangeTo(int value);
    void ScrollToMatch(const QTextBlock& matchBlock, int matchTopInDocument,
                       int matchBottomInDocument);
    void LayOutDownTo(int bottom);
    void LayOutFrom(QTextBlock block, int bottom);
    void EnterHistory(TLinkKind kind);
    void HighlightLink(const QString& href, const QPoint& at);

    struct TPendingFind {
        QString Text;
        bool MatchCase = false;
    };
    // Each load and clear starts anew; a file prepared for an older one is dropped.
    TPagePreparation Preparation_;
    std::optional<TPendingFind> PendingFind_;
    uint64_t FindGeneration_ = 0; // each load and clear: a find laying out the page before stops
    bool Finding_ = false;        // the mark of a load in the background is being found
    TViewerHistory History_;
    std::string CurrentFile_;
    TPagePictures Pictures_; // the large pictures of the page shown
    QColor OverLinkColor_;
    QString HoveredLink_;
};
