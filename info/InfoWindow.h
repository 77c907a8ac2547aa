#pragma once
// The information window: the illustrations of the track's folder with the
// picture's name beneath, the notes of the track's folder searched to the
// track's mark, and the way into the extra pages.
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class TCommonForm;
class TFlatBarButton;
class TFlatPanel;
class TForm2;
class THtmlViewer;
class TPictureView;
class TPictureLoader;
struct TLoadedPicture;

class TInfForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TInfForm2(QWidget* parent = nullptr);

    // The windows this one opens, and what closing it tells the main window
    // (its TxtBtn goes up). Any may be left unset.
    void SetBooksWindow(TCommonForm* books) { Books_ = books; }
    void SetNotesWindow(TForm2* notes) { Notes_ = notes; }
    void SetOnClosed(std::function<void()> onClosed) { OnClosed_ = std::move(onClosed); }
    // Registers the reactions to FolderChanged, TrackOpened and CollectionLoaded.
    void ConnectReports();

    // The notes of the track's folder, searched to the track's mark; a track
    // without notes (or no track, -1) switches to the illustrations.
    // Raises EPlatformError when a notes file cannot be read.
    void LoadTrackNotes(int32_t index);
    void CollectIllustrations(const std::string& folder);
    // A small picture shows at once, and raises EPlatformError when it cannot
    // be decoded; index and caption then stay as the failed attempt left them.
    // A large one is decoded off the UI thread and shows with its caption at a
    // later step; its error then goes to `lateError`. The next call drops an
    // illustration still being decoded.
    using TLateError = std::function<void(const std::exception&)>;
    void ShowNextIllustration(TLateError lateError);
    void ShowNextIllustration(); // a late error is reported (ReportError)
    // A large illustration is being decoded.
    bool IllustrationLoading() const;

    // Reactions to the reports. An error of the platform is caught here, so
    // the track start that reported goes on, and its message is shown once
    // from the event loop after the report has returned.
    void FolderChangedReaction(const std::string& folder);
    void TrackOpenedReaction(int32_t index);
    // A collection loaded: the pages' button follows its extra pages, and
    // what the windows showed of the collection before goes.
    void CollectionLoadedReaction(bool extraPages);

    // Handlers.
    void FormCreate();
    void TextBtnClick();
    void PicBtnClick();
    void Image1Click();
    void CommonBtnClick();

    bool IllustrationsShown() const { return IllustrationsShown_; }

    // Controls, named as in the layout.
    TFlatPanel* FlatPanel1;
    TFlatPanel* FlatPanel4;
    TFlatBarButton* TextBtn;
    TFlatBarButton* PicBtn;
    TFlatBarButton* CommonBtn;
    TFlatPanel* FlatPanel2;
    TPictureView* Image1;
    THtmlViewer* HTMLViewer;
    TFlatPanel* FlatPanel6;
    QLabel* Label1;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Puts the frame 5 px from the top right corner; remembers the place so
    // that a frame learnt later moves the window only while it stands there.
    void PlaceAtDefault();
    void LoadIllustration(const std::string& file, TLateError lateError);
    void InstallIllustration(const TLoadedPicture& loaded);
    void DecodeAgainIfGrown();
    void ShowNotes(const std::string& file, bool html, const QString& mark);
    void ShowNoNotes();

    TCommonForm* Books_ = nullptr;
    TForm2* Notes_ = nullptr;
    std::function<void()> OnClosed_;
    bool IllustrationsShown_ = false;
    std::optional<QPoint> DefaultPlace_;
    // The picture shown, its declared size and the window size it was decoded
    // for: a reduced picture is decoded again when the window grows.
    std::string IllustrationFile_;
    QSize IllustrationFullSize_;
    QSize IllustrationDecodedFor_;
    TPictureLoader* IllustrationLoader_;
};
