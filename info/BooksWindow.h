#pragma once
// The books window: a small browser for the collection's extra pages in its
// "HTML" folder, with a history of ten pages, a text search and copying.
#include <QWidget>
#include <functional>
#include <string>

class QListWidget;
class TFindDialog;
class TFlatBarButton;
class TFlatPanel;
class THtmlViewer;

class TCommonForm : public QWidget {
    Q_OBJECT
  public:
    explicit TCommonForm(QWidget* parent = nullptr);

    // A page of the "HTML" folder. The page already shown stays as it is;
    // a missing page clears the viewer and hides the window.
    void ShowBooksPage(const std::string& name);
    // Another collection was loaded: its pages, history and search go, the
    // caption is the window's own again, and the window hides.
    void ForgetPages();
    // Copies the selection; above 32000 characters only after the reader agrees.
    void CopySelection();

    // Handlers.
    void BackButtonClick(QObject* sender);
    void ViewerHistoryChange();
    void ViewerProcessing(bool on);
    void HistoriesClick(int row);
    void HistoryButtonClick();
    void FlatSpeedButton1Click();
    void FindDialogFind();
    void ViewerKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void CopyBtnClick();

    // Asks OK/Cancel before a long copy and answers at once (tests); unset,
    // a box asks and the copy is made when the listener answers OK.
    void SetConfirmHandler(std::function<bool(const QString&)> confirm);

    // Controls, named as in the layout.
    TFlatPanel* FlatPanel3;
    TFlatBarButton* BackButton;
    TFlatBarButton* FwdButton;
    TFlatBarButton* HistoryButton;
    TFlatBarButton* FlatSpeedButton1;
    TFlatBarButton* CopyBtn;
    TFlatPanel* FlatPanel1;
    THtmlViewer* Viewer;
    QListWidget* Histories;
    TFindDialog* FindDialog;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetNavigationEnabled();
    // The caption follows the page's title.
    void ShowPageTitle();

    std::function<bool(const QString&)> Confirm_;
    bool Centred_ = false;
};
