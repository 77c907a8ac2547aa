// Notes in the viewer and the search for a track's mark: any file loads as a
// page and as text, and a mark that the shown text holds is found, selected
// exactly, with the caret behind it. The first input byte is the track's
// ordinal in its group, the rest the notes file.
#include "fuzz/FuzzSupport.h"
#include "info/HtmlViewer.h"
#include "info/NoteMark.h"
#include "platform/HostPath.h"

#include <QTextCursor>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    EnsureFuzzApplication();
    static THtmlViewer* viewer = [] {
        auto* v = new THtmlViewer(10);
        v->resize(400, 500);
        return v;
    }();
    const QString mark = QString::fromLatin1(NoteMark(data[0]));
    const QString file = FuzzFolders().Disc + QStringLiteral("/MP3/Book/Comment.htm");
    WriteFuzzFile(file, FuzzBytes(data + 1, size - 1));
    for (bool html : {true, false}) {
        if (html)
            viewer->LoadFromFile(FromHostPath(file));
        else
            viewer->LoadTextFromFile(FromHostPath(file));
        FUZZ_CHECK(viewer->textCursor().position() == 0);
        const bool shown = viewer->toPlainText().contains(mark);
        const bool found = viewer->FindText(mark, true);
        FUZZ_CHECK(found == shown);
        if (found) {
            FUZZ_CHECK(viewer->textCursor().selectedText() == mark);
            FUZZ_CHECK(viewer->textCursor().position() == viewer->textCursor().selectionEnd());
        }
    }
    return 0;
}
