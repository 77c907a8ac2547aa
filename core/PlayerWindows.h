#pragma once
// The six windows of the player, created in their order for the whole run,
// and the wiring between them.
#include <memory>

class TMainForm;
class QWidget;

class TPlayerWindowSet {
  public:
    // Creates the windows in order, each one's creation handler running before
    // the next is created, and binds the handlers of one to the others.
    TPlayerWindowSet();
    ~TPlayerWindowSet();

    TMainForm* MainForm() const { return MainForm_; }
    // Shows the media output window, then the main window.
    void ShowAtStart();

  private:
    TMainForm* MainForm_ = nullptr;
    std::unique_ptr<QWidget> Dummy_;
};

// The entry point: single instance, the windows, the message loop. Always 0.
int RunPlayer(int argc, char** argv);
