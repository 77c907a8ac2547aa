// Takes pictures of the information window with an illustration, the notes
// browser window and the books window with a page, on a small collection made
// here. Run under a display (scripts/screenshot-info.sh uses Xvfb).
#include "CollectionFixture.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "info/BooksWindow.h"
#include "info/FlatControls.h"
#include "info/Illustrations.h"
#include "info/InfoWindow.h"
#include "info/NotesWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <cstdio>

namespace {

// Paints back to front, each shape over the earlier ones: sky gradient, sun, sea, then hull, mast
// and sail. The hull spans y 250 to 270, so it must come after the sea to sit on the waves.
QImage Illustration() {
    QImage image(300, 380, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 380);
    sky.setColorAt(0, QColor(0x7e, 0xb6, 0xe8));
    sky.setColorAt(0.6, QColor(0xf3, 0xd9, 0xa4));
    sky.setColorAt(1, QColor(0x2f, 0x5d, 0x8a));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(0xff, 0xe0, 0x70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(210, 120), 40, 40);
    QPainterPath waves;
    waves.moveTo(0, 260);
    // Each step adds a 30-pixel arc from y 260 back to y 260; the control point at 245 lifts its
    // middle to 252.5. The last step, x = 300, ends at 330, past the image edge, where it is
    // clipped.
    for (int x = 0; x <= 300; x += 30)
        waves.quadTo(x + 15, 245, x + 30, 260);
    // Runs down and along the bottom edge; filling closes the path back to its start at (0, 260).
    waves.lineTo(300, 380);
    waves.lineTo(0, 380);
    p.setBrush(QColor(0x1d, 0x4e, 0x7a));
    p.drawPath(waves);
    p.setBrush(QColor(0x5a, 0x3a, 0x22));
    p.drawPolygon(QPolygon({QPoint(60, 250), QPoint(140, 250), QPoint(125, 270), QPoint(75, 270)}));
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x22), 3));
    p.drawLine(100, 250, 100, 180);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(102, 182), QPoint(102, 245), QPoint(135, 245)}));
    return image;
}

// The wait keeps the event loop running, so pending show, layout and paint events are handled
// before the grab. A failed write is only told on stderr: the run goes on and still exits with 0.
void Save(QWidget& w, const QString& path) {
    QTest::qWait(300);
    if (!w.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    // Declared before the windows, so it is destroyed after them.
    TCollectionFixture fx;

    // QImage::save creates no folders, so this one has to exist first.
    fx.MakeFolder(QStringLiteral("Pic/Book"));
    Illustration().save(fx.HostPath(QStringLiteral("Pic/Book/Морской вид.jpg")), "JPG");
    // Sorts before the drawn view. The rotation starts from the second picture after a collection
    // load, so the track start picks the drawn one.
    fx.WriteJpeg(QStringLiteral("Pic/Book/Берег.jpg"), 200, 200, QColor(0xc0, 0xa0, 0x60));
    fx.Write(QStringLiteral("MP3/Book/Comment.htm"),
             Cp1251(QStringLiteral(
                 "<html><head><title>Примечания</title></head><body>"
                 "<h3>Повесть о море</h3><p><b>#1</b> Глава первая. Автор вспоминает детство "
                 "на побережье и первое плавание с отцом.</p><p><b>#2</b> Глава вторая. Буря "
                 "у мыса; лодка уходит в открытое море.</p><p><b>#3</b> Глава третья. "
                 "Возвращение.</p></body></html>")));
    fx.Write(QStringLiteral("HTML/Start.htm"),
             Cp1251(QStringLiteral(
                 "<html><head><title>Об издании</title></head><body>"
                 "<h2 align=center>Собрание записей</h2>"
                 "<p align=center><img src=\"../Pic/Book/Морской вид.jpg\" width=150></p>"
                 "<p>В собрание вошли повести и рассказы в авторском чтении. Записи "
                 "сделаны в студии и восстановлены с оригинальных лент.</p>"
                 "<ul><li><a href=\"book.htm\">Повесть о море</a></li>"
                 "<li><a href=\"authors.htm\">Об авторах</a></li>"
                 "<li><a href=\"../MP3/Book/Part01.mp3\">Первая глава (запись)</a></li></ul>"
                 "<p><i>Выделите текст и нажмите «Копировать», чтобы перенести его в "
                 "другую программу.</i></p></body></html>")));
    // The target for the books window's page change below.
    fx.Write(QStringLiteral("HTML/book.htm"),
             Cp1251(QStringLiteral("<title>Повесть о море</title><p>Текст.</p>")));

    Session().Tracks.clear();
    // Both records share group 1, so index 1 is the second of its group and its notes open at mark
    // #2.
    for (const char* path : {"Book\\Part01", "Book\\Part02"}) {
        TTrackRecord r;
        r.GroupNo = 1;
        r.MediaPath = path;
        Session().Tracks.push_back(r);
    }
    Session().MediaFolder = "MP3";
    Session().SetCurrentTrack(1);

    TInfForm2 info;
    TCommonForm books;
    TForm2 notes;
    info.SetBooksWindow(&books);
    info.SetNotesWindow(&notes);
    // The order matters: the load resets the illustration index and enables the books button, the
    // folder change collects the pictures, and the track start then takes one from that list.
    info.CollectionLoadedReaction(true);
    info.FolderChangedReaction("Book");
    info.TrackOpenedReaction(1);
    info.show();
    info.PicBtn->click(); // the caption strip shows from the first look at the pictures
    Save(info, out + QStringLiteral("/info-window.png"));

    info.TextBtnClick();
    Save(notes, out + QStringLiteral("/notes-window.png"));

    info.CommonBtnClick();
    // Visiting a second page and going back puts the start page in the picture, with a visited
    // page behind it for the history picture.
    books.ShowBooksPage("book.htm");
    books.BackButtonClick(books.BackButton);
    Save(books, out + QStringLiteral("/books-window.png"));
    books.HistoryButton->click();
    Save(books, out + QStringLiteral("/books-history.png"));
    return 0;
}
