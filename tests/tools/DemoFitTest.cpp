// The demo collection is the first collection a listener sees: its titles and
// pictures must suit the windows that show them.
#include "catalog/CatalogTree.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/TitleFont.h"
#include "catalog/WidestTitle.h"
#include "controls/SpeedButton.h"
#include "info/InfoWindow.h"
#include "info/PictureView.h"
#include "platform/JpegImage.h"
#include "platform/Text1251.h"
#include "tests/common/EnvGuard.h"
#include "tools/MakeDemo.h"
#include "tools/demo/DemoContent.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemoCollection, TheCatalogWindowSizedToItsTitlesShowsTheWholeButtonRow) {
    // The width is only a starting size; what counts below is where the last button ends once the
    // row is laid out.
    TCatForm2 form;
    form.resize(600, 400);
    form.show(); // lays out the button row
    std::vector<std::string> titles;
    for (const TDemoGroup& group : DemoGroups())
        for (const TDemoTrack& track : group.Tracks)
            titles.push_back(FromUnicode(QString::fromUtf8(track.Title)));
    // Filled in a second loop on purpose: while titles still grows, a push_back may move its
    // strings and leave earlier pointers dangling.
    std::vector<const std::string*> pointers;
    for (const std::string& t : titles)
        pointers.push_back(&t);
    TCatalogWindowSizing in;
    in.WidestTitle = WidestTitle(pointers, TitleFontOf(form.TreeView()->font())).Width;
    // The right edge of CollapseBtn in the form's own coordinates, which stands for the end of the
    // row. The button may sit inside nested widgets, hence mapTo.
    const int buttonsEnd = form.CollapseBtn->mapTo(&form, QPoint(form.CollapseBtn->width(), 0)).x();
    EXPECT_GE(CatalogWindowSize(in).Width, buttonsEnd);
}

TEST(DemoCollection, EveryPictureFitsTheInformationWindowUnscaled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the settings directory into the temporary folder before MakeDemo runs, because
    // MakeDemo also writes an INI file and a work folder there.
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString root = dir.filePath(QStringLiteral("demo"));
    ASSERT_EQ(MakeDemo({root.toStdString()}), 0);

    TInfForm2 info;
    info.show();
    // Read after show(), when the layout has given the pane its size.
    const QSize pane = info.Image1->size();
    int pictures = 0;
    // Walks subfolders too, so it covers the groups' own pictures and those lying directly in Pic.
    for (QDirIterator it(root + QStringLiteral("/Pic"), {QStringLiteral("*.jpg")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage picture = DecodeJpeg(file.readAll().toStdString());
        EXPECT_LE(picture.width(), pane.width()) << it.filePath().toStdString();
        EXPECT_LE(picture.height(), pane.height()) << it.filePath().toStdString();
        ++pictures;
    }
    // Without this the test would pass when the walk finds no picture at all.
    EXPECT_GT(pictures, 0);
}
