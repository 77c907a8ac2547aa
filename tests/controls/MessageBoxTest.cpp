// The player's message box and file dialog without a loop of their own: while
// the event loop runs the caller goes on at once and the answer comes from the
// event loop; before it runs the box is answered before the call returns.
#include "controls/MessageBox.h"
#include "controls/FileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs `step` from a running event loop and goes on until `done` or 10 s.
void InEventLoop(const std::function<void()>& step, const std::function<bool()>& done) {
    QEventLoop loop;
    // Queued, so that the step runs inside exec() below and the code under test finds a running
    // event loop.
    QTimer::singleShot(0, &loop, step);
    QTimer poll;
    // Polling also catches conditions that no signal announces, such as a QPointer turning null.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    // The limit ends the loop without failing; the checks after the call must notice that
    // something is absent. With the loop as context, the timer dies with it and cannot fire into a
    // later test.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

QMessageBox* ShownBox() {
    // Null both when nothing modal is shown and when the modal widget is no message box.
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST(MessageBox, WhileTheEventLoopRunsTheCallerGoesOnAndTheAnswerComesLater) {
    std::vector<std::string> steps;
    // Turns null by itself when the box is deleted, which is how the test sees it go.
    QPointer<QMessageBox> box;
    // The window the listener was in goes while the box is up (the main
    // window at the close): the box stays, to be read.
    auto window = std::make_unique<QWidget>();
    window->show();
    // Waits for the three steps and for the box to be gone, since the deletion may come later than
    // the answer.
    InEventLoop(
        [&] {
            ShowMessage(QStringLiteral("Told"), [&] { steps.push_back("then"); });
            steps.push_back("returned");
            box = ShownBox();
            // Leaves only this lambda; the test then runs on to the time limit and the checks
            // below.
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->text(), QStringLiteral("Told"));
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            window.reset();
            // The box is the timer's context: had it gone with the window, the click would never
            // come and "answered" would be absent from the steps.
            QTimer::singleShot(50, box, [&box, &steps] {
                // Noted before the click, as the click may run the callback at once.
                steps.push_back("answered");
                box->button(QMessageBox::Ok)->click();
            });
        },
        [&] { return steps.size() == 3 && box.isNull(); });
    EXPECT_EQ(steps, (std::vector<std::string>{"returned", "answered", "then"}));
    EXPECT_TRUE(box.isNull()) << "the box goes once answered";
}

TEST(MessageBox, BeforeTheEventLoopRunsTheBoxIsAnsweredBeforeTheCallReturns) {
    std::vector<std::string> steps;
    // Must be set before ShowMessage, which does not return until the box is answered; the timer
    // fires from within that call.
    QTimer::singleShot(50, [&steps] {
        if (QMessageBox* box = ShownBox()) {
            steps.push_back("answered " + box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    ShowMessage(QStringLiteral("Alone"), [&] { steps.push_back("then"); });
    steps.push_back("returned");
    EXPECT_EQ(steps, (std::vector<std::string>{"answered Alone", "then", "returned"}));
    EXPECT_EQ(ShownBox(), nullptr);
}

TEST(MessageBox, AHandlerGetsTheTextAndThenRunsRightAfter) {
    std::vector<std::string> steps;
    // The handler stays set beyond this test and refers to a local vector, so it has to be taken
    // off again below.
    SetMessageHandler([&](const QString& text) { steps.push_back(text.toStdString()); });
    ShowMessage(QStringLiteral("Seen"), [&] { steps.push_back("then"); });
    ShowMessage(QStringLiteral("Plain"));
    SetMessageHandler({});
    EXPECT_EQ(steps, (std::vector<std::string>{"Seen", "then", "Plain"}));
    EXPECT_EQ(ShownBox(), nullptr) << "no box while a handler takes the messages";
}

TEST(FileDialog, TheCallerGoesOnAndTheChosenPathComesWhenAccepted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("list.lst"));
    struct TCase {
        const char* Name;
        // False closes the dialog by reject(), after which no path may be reported.
        bool Accept;
        // Destroys the receiver while the dialog is open; the path must then not arrive, although
        // the dialog is accepted.
        bool ContextGoes;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {"accepted", true, false, {"returned", "chosen " + path.toStdString()}},
        {"cancelled", false, false, {"returned"}},
        {"its receiver gone first", true, true, {"returned"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        window.show();
        auto context = std::make_unique<QObject>();
        std::vector<std::string> steps;
        QPointer<QFileDialog> dialog =
            new QFileDialog(&window, QStringLiteral("Choose"), folder.path());
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own dialog, so that accept() and reject() act on widgets the test can reach.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        // The file does not exist in the fresh folder, so accepting raises no question about
        // overwriting.
        dialog->selectFile(QStringLiteral("list.lst")); // as if typed
        InEventLoop(
            [&] {
                OpenFileDialog(dialog, context.get(), [&steps](const QString& chosen) {
                    steps.push_back("chosen " + chosen.toStdString());
                });
                steps.push_back("returned");
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
                if (c.ContextGoes)
                    context.reset();
                // Answers only after OpenFileDialog has returned, so "returned" has to come first
                // in the steps.
                QTimer::singleShot(50, dialog, [&dialog, &c] {
                    QDialog* asked = dialog; // QFileDialog::accept is protected
                    if (c.Accept)
                        asked->accept();
                    else
                        asked->reject();
                });
            },
            [&] { return dialog.isNull(); });
        EXPECT_EQ(steps, c.Expected);
        EXPECT_TRUE(dialog.isNull()) << "the dialog goes once closed";
    }
}

} // namespace
