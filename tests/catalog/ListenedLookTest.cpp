// The listened marks in the catalog tree: drawn after the title in room of
// their own, so the check box and the title's pixels stay as they were; the
// tree's context menu opens on a node with the items its parts give.
#include "CatalogFixture.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogContextMenu.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/ListenedDelegate.h"
#include "catalog/ListenedMenuItems.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// Compares pictures of tree rows taken before and after a track is marked as listened, and opens
// the context menu to see which items it offers and what they report. The fixture shows an
// expanded tree of three records, with record 1 current. Listened_ is the shared state: the
// callbacks that Mark() gives the view read it, and so does the menu's count callback. Row
// pictures start at the row's own corner, so rectangles from the view are shifted by that corner
// before they are used on them.
class ListenedLook : public ::testing::Test {
  protected:
    TSessionScope FreshSession;
    void SetUp() override {
        LoadTestCatalog({1, 1, 2});
        Session().SetCurrentTrack(1); // drawn red: its colour rule must hold
        Form_ = std::make_unique<TCatForm2>();
        Form_->BuildCatalogTree();
        Form_->Catalog().CheckAllNodes();
        Form_->Catalog().ExpandAll();
        // Comes after the build, which may set a size of its own from the titles.
        Form_->resize(320, 300);
        Form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form_.get()));
    }
    TCatalogTreeView& View() { return *Form_->fcTreeView1; }
    TTreeNode* Group(int i) { return Form_->Catalog().Nodes().Root(i); }
    // Pending events are handled first, so that the picture shows the row after the latest Mark()
    // call.
    QImage Row(const TTreeNode* node) {
        QApplication::processEvents();
        return View().viewport()->grab(View().NodeRect(node)).toImage();
    }
    // The callbacks look into Listened_ when they are called, by the record number in Data(). With
    // record 1 listened, the first group of two tracks gives "1/2".
    void Mark(std::set<int32_t> listened) {
        Listened_ = std::move(listened);
        TTreeMarks marks;
        marks.TrackListened = [this](const TTreeNode& n) { return Listened_.count(n.Data()) != 0; };
        marks.GroupCount = [this](const TTreeNode& g) {
            int heard = 0;
            for (int i = 0; i < g.Count(); ++i)
                heard += int(Listened_.count(g.Item(i)->Data()));
            return QStringLiteral("%1/%2").arg(heard).arg(g.Count());
        };
        View().SetTreeMarks(marks);
    }
    std::unique_ptr<TCatForm2> Form_;
    std::set<int32_t> Listened_;
};

// Whether two row pictures agree on the columns [from, to).
bool SameColumns(const QImage& a, const QImage& b, int from, int to) {
    // The shorter height limits the rows compared. The widths are not checked, so the column
    // before to must exist in both pictures.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = from; x < to; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// The edges of area are included, as QRect's right() and bottom() are its last column and row, and
// must lie within the image. An empty area gives false.
bool AnyPixelOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& is) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (is(image.pixel(x, y)))
                return true;
    return false;
}

TEST_F(ListenedLook, TheMarkAndTheCountComeAfterTheTitleAndHideNothing) {
    // The marks are installed with nothing listened, so the later pictures differ by the listened
    // state and not by the marks being there at all. The group starts at "0/2".
    Mark({});
    TTreeNode* heard = Group(0)->Item(1); // the current track, red
    const QImage trackBefore = Row(heard);
    const QImage groupBefore = Row(Group(0));
    const int textEnd = QFontMetrics(View().font()).horizontalAdvance(QStringLiteral("Title 1"));
    const QRect box = View().CheckBoxRect(heard).translated(-View().NodeRect(heard).topLeft());

    Mark({1});
    const QModelIndex index = View().ItemModel()->IndexOf(heard);
    EXPECT_TRUE(index.data(kListenedRole).toBool());
    EXPECT_EQ(View().ItemModel()->IndexOf(Group(0)).data(kGroupCountRole).toString(),
              QStringLiteral("1/2"));
    const QImage trackAfter = Row(heard);
    const QImage groupAfter = Row(Group(0));
    // The box and the title, in the title's own colour, are drawn as before.
    EXPECT_TRUE(SameColumns(trackBefore, trackAfter, 0, box.right() + 1 + textEnd));
    EXPECT_TRUE(AnyPixelOf(trackAfter, trackAfter.rect(), [](QRgb p) {
        return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
    })) << "the current track's red title stays";
    // After the title a tick in green, where nothing was before.
    auto* delegate = static_cast<TListenedDelegate*>(View().itemDelegate());
    // The option is filled by hand with the row and font the delegate needs to place the mark.
    QStyleOptionViewItem option;
    option.initFrom(View().viewport());
    option.rect = View().NodeRect(heard);
    option.font = index.data(Qt::FontRole).value<QFont>();
    const QRect mark = delegate->MarkRect(option, index).translated(-option.rect.topLeft());
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_GE(mark.left(), box.right());
    // Green must clearly lead both other colours. A cream background such as 254, 244, 231 fails,
    // and so does the red title.
    const auto green = [](QRgb p) { return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 20; };
    EXPECT_TRUE(AnyPixelOf(trackAfter, mark, green));
    EXPECT_FALSE(AnyPixelOf(trackBefore, mark, green));
    // The group's count is drawn after its title, which stays.
    EXPECT_NE(groupBefore, groupAfter);
    EXPECT_TRUE(SameColumns(groupBefore, groupAfter, 0, box.right() + 1));
}

TEST_F(ListenedLook, ARightClickOpensTheNodesMenuWithItsItems) {
    std::vector<std::pair<int32_t, bool>> marked;
    Listened_ = {2};
    TListenedMenuLinks links;
    // Gives the listened count and the total: record 2 yields 1 of 1, the first group 0 of 2.
    links.Count = [this](const TTreeNode& n) {
        if (n.Level() != 0)
            return std::pair<int, int>{int(Listened_.count(n.Data())), 1};
        return std::pair<int, int>{0, n.Count()};
    };
    // Notes the request and leaves Listened_ alone, so the test sees just what the menu asked for.
    links.Mark = [&](const TTreeNode& n, bool value) { marked.emplace_back(n.Data(), value); };
    Form_->ContextMenu()->AddItems(ListenedMenuItems(Form_->Catalog().Nodes(), links));

    TTreeNode* track = Group(1)->Item(0); // record 2, listened
    const QPoint at = View().NodeRect(track).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, View().viewport()->mapToGlobal(at));
    // sendEvent delivers the event before it returns, so the menu can be fetched right after it.
    QApplication::sendEvent(View().viewport(), &click);
    QMenu* menu = Form_->ContextMenu()->Menu();
    ASSERT_NE(menu, nullptr);
    QAction* listened = menu->findChild<QAction*>(QStringLiteral("ListenedItem"));
    QAction* notListened = menu->findChild<QAction*>(QStringLiteral("NotListenedItem"));
    ASSERT_TRUE(listened && notListened);
    EXPECT_FALSE(listened->isEnabled()) << "listened already";
    // Record 2 is fully listened, so the opposite item is the one to trigger, and it must report
    // the value false.
    notListened->trigger();
    EXPECT_EQ(marked, (std::vector<std::pair<int32_t, bool>>{{2, false}}));
    menu->close();

    // A group: its own captions.
    menu = Form_->ContextMenu()->Popup(Group(0), QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("ListenedItem"))
                    ->text()
                    .contains(QStringLiteral("group")));
    menu->close();
    // Beside every node: no menu.
    EXPECT_EQ(Form_->ContextMenu()->Popup(nullptr, QPoint(5, 5)), nullptr);
}
} // namespace
