/*
 * Builds a top-level window filled by one HTML viewer, which other code reaches through the public
 * pointer to load pages. Closing merely hides the window, so the viewer lives on until the window
 * object is destroyed.
 */
#include "info/NotesWindow.h"

#include "controls/PlayerFonts.h"
#include "controls/SkinPalette.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Примечания"));
    setGeometry(174, 287, 377, 429);
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 11));

    EmbeddedWB1 = new THtmlViewer(0, this);
    EmbeddedWB1->SetDefaults(kPagePaper, kPageInk, QStringLiteral("Arial"), 10);
    EmbeddedWB1->setFrameShape(QFrame::NoFrame);
    // The viewer is also the connection's context, so the handler goes when it does.
    connect(EmbeddedWB1, &THtmlViewer::KeyDown, EmbeddedWB1, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier))
            EmbeddedWB1->CopyToClipboard();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(EmbeddedWB1);
}

void TForm2::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}
