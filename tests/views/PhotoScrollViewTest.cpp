// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PhotoScrollView.h"

#include "WidgetTestSupport.h"

#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pellora::Views::PhotoScrollView;

// Counts the pixels of a colour (within a small tolerance for anti-aliasing) in a rectangle.
int CountNear(const QImage& image, QRect area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A channel counts as near when it differs by at most 39, since the test is a strict
            // less-than on each of red, green and blue.
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                && std::abs(c.blue() - colour.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

class PhotoScrollViewTest : public ::testing::Test {
protected:
    PhotoScrollViewTest()
    {
        // 98 pixels square fills a cell from (1, 1) to (99, 99), as the marker test below expects.
        QImage thumbnail(98, 98, QImage::Format_RGB32);
        thumbnail.fill(Qt::gray);
        mThumbnail = mFolder.filePath(QStringLiteral("square.thumbnail.png")).toStdU16String();
        thumbnail.save(QString::fromStdU16String(mThumbnail));
        Pellora::Views::PhotoListCallbacks callbacks;
        // Records each id the view asks to delete, so tests can check which photo was reported and
        // how many times.
        callbacks.deleteById = [this](std::int32_t id) { mDeleted.push_back(id); };
        // Only "/photos/marked.jpg" gets mMarked. Every other path gets mPlain, which has no
        // circles and no end credit.
        callbacks.photoByPath = [this](const std::u16string& path) -> const PhotoInfo& {
            return path == u"/photos/marked.jpg" ? mMarked : mPlain;
        };
        mView.SetCallbacks(callbacks);
        mView.resize(600, 120);
    }

    void AddThree()
    {
        for (std::int32_t id = 0; id < 3; ++id) {
            // Ids 0 to 2 get the paths /photos/a.jpg, /photos/b.jpg and /photos/c.jpg.
            mView.AddCell(id, mThumbnail, u"/photos/" + std::u16string(1, static_cast<char16_t>(u'a' + id)) + u".jpg");
        }
    }

    Pellora::Testing::UsesApp mApp;
    QTemporaryDir mFolder;
    std::u16string mThumbnail;
    // At 96 the tests treat each cell as 100 pixels wide: x = 150 is in the second cell, and ten
    // cells span 1000 pixels.
    PhotoScrollView mView{96};
    std::vector<std::int32_t> mDeleted;
    PhotoInfo mPlain;
    PhotoInfo mMarked;
};

TEST_F(PhotoScrollViewTest, RemovingTheMiddleCellRenumbersTheLastAndReportsExactlyThatPhoto)
{
    AddThree();
    // Afterwards the last cell keeps Id 2 but moves to Column 1, and the delete callback runs
    // once, with 1.
    mView.RemoveCell(1);
    ASSERT_EQ(mView.Cells().size(), 2u);
    EXPECT_EQ(mView.Cells()[1]->Id, 2);
    EXPECT_EQ(mView.Cells()[1]->Column, 1);
    EXPECT_EQ(mDeleted, std::vector<std::int32_t>{1});
}

TEST_F(PhotoScrollViewTest, TheContextMenuSelectsTheCellUnderTheMouseAndDeletesIt)
{
    AddThree();
    mView.show();
    QStringList disabled;
    // Fires while the menu opened by the event below is up. It collects any disabled items,
    // triggers "Delete Image" and closes the menu.
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (!action->isEnabled()) {
                disabled << action->text();
            }
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Delete Image")) {
                action->trigger();
            }
        }
        menu->close();
    });
    // x = 150 falls in the second cell (100 to 199), whose id is 1.
    const QPoint onSecond(150, 50);
    QContextMenuEvent event(QContextMenuEvent::Mouse, onSecond, mView.viewport()->mapToGlobal(onSecond));
    QApplication::sendEvent(mView.viewport(), &event);
    EXPECT_EQ(mDeleted, std::vector<std::int32_t>{1});
    EXPECT_TRUE(disabled.isEmpty()) << disabled.join(", ").toStdString();
}

TEST_F(PhotoScrollViewTest, DeleteKeyRemovesTheSelectedCell)
{
    AddThree();
    mView.SelectAt(QPoint(150, 50));
    ASSERT_EQ(mView.SelectedCell()->Id, 1);
    // Delete removes the selected cell, reports its id and leaves nothing selected.
    QTest::keyClick(&mView, Qt::Key_Delete);
    EXPECT_EQ(mDeleted, std::vector<std::int32_t>{1});
    EXPECT_EQ(mView.SelectedCell(), nullptr);
    EXPECT_EQ(mView.Cells().size(), 2u);
}

TEST_F(PhotoScrollViewTest, TheStripScrollsSidewaysAndClicksFollowTheScroll)
{
    for (std::int32_t id = 0; id < 10; ++id) {
        mView.AddCell(id, mThumbnail, u"/photos/" + std::u16string(1, static_cast<char16_t>(u'a' + id)) + u".jpg");
    }
    mView.resize(300, 130);
    mView.show();
    QApplication::processEvents();
    QScrollBar* bar = mView.horizontalScrollBar();
    // Ten 100-pixel cells make the strip 1000 wide, so the bar can scroll to 1000 minus the
    // visible width.
    EXPECT_EQ(bar->maximum(), 1000 - mView.viewport()->width());
    bar->setValue(450);
    // At scroll 450 the viewport point x = 10 is strip x 460, which lies in cell 4 (400 to 499).
    mView.SelectAt(QPoint(10, 50));
    EXPECT_EQ(mView.SelectedCell()->Id, 4);
}

TEST_F(PhotoScrollViewTest, ClickOutsideEveryCellClearsTheHighlightButKeepsTheSelection)
{
    AddThree();
    mView.SelectAt(QPoint(50, 50));
    // x = 450 is past the three cells (0 to 299). Every highlight flag clears, but SelectedCell
    // still returns the first cell.
    mView.SelectAt(QPoint(450, 50));
    for (const auto& cell : mView.Cells()) {
        EXPECT_FALSE(cell->Selected);
    }
    ASSERT_NE(mView.SelectedCell(), nullptr);
    EXPECT_EQ(mView.SelectedCell()->Id, 0);
}

TEST_F(PhotoScrollViewTest, TwoCircleCentresAndAnEndCreditShowTwoRingsAndAnOrangeDisc)
{
    // Two circle points draw two rings, and a non-empty end-credit font draws the orange disc.
    mMarked.Circles.Points = {{10, 10}, {20, 20}};
    mMarked.EndCredit.FontName = u"Arial";
    mView.AddCell(0, mThumbnail, u"/photos/plain.jpg");
    mView.AddCell(1, mThumbnail, u"/photos/marked.jpg");
    const QImage strip = mView.RenderStrip();
    const QColor blue(0, 0, 255);
    const QColor orange(255, 69, 0);
    // The thumbnail fills the cell from (1, 1) to (99, 99); markers sit 15 pixels above its bottom.
    const QRect firstRing(100 + 4, 84, 12, 12);
    // The marked photo is the second cell, so its markers sit 100 pixels right. The rings are 15
    // pixels apart and the disc is 80 pixels right of the first ring.
    const QRect secondRing(100 + 19, 84, 12, 12);
    const QRect disc(100 + 84, 84, 12, 12);
    EXPECT_GT(CountNear(strip, firstRing, blue), 15);
    EXPECT_GT(CountNear(strip, secondRing, blue), 15);
    EXPECT_GT(CountNear(strip, disc, orange), 40);
    EXPECT_GT(CountNear(strip, disc, Qt::white), 3); // the "E"
    // Shifted back by 100 pixels, the same areas in the plain first cell hold no markers.
    EXPECT_EQ(CountNear(strip, firstRing.translated(-100, 0), blue), 0);
    EXPECT_EQ(CountNear(strip, disc.translated(-100, 0), orange), 0);
}

TEST_F(PhotoScrollViewTest, PortraitThumbnailsAreCentredAcrossTheCell)
{
    QImage tall(49, 98, QImage::Format_RGB32);
    tall.fill(Qt::gray);
    const std::u16string path = mFolder.filePath(QStringLiteral("tall.thumbnail.png")).toStdU16String();
    tall.save(QString::fromStdU16String(path));
    mView.AddCell(0, path, u"/photos/tall.jpg");
    // The image rectangle fields are read only after the strip has been rendered.
    mView.RenderStrip();
    const auto& cell = *mView.Cells()[0];
    EXPECT_EQ(cell.ImageLeft, 26); // l = 50, (100 - 50) / 2 + 1
    EXPECT_EQ(cell.ImageTop, 1);
    EXPECT_EQ(cell.ImageWidth, 48);
    EXPECT_EQ(cell.ImageHeight, 98);
}

TEST(PhotoScrollViewDpiTest, At144DpiCellsAre150PixelsSquare)
{
    Pellora::Testing::TestApp();
    PhotoScrollView view(144);
    // An empty thumbnail path still makes a cell of full size.
    view.AddCell(0, {}, u"/photos/a.jpg");
    // At 144 the cell is 150 pixels, 1.5 times the 100 seen in the 96 fixture.
    EXPECT_EQ(view.CellSize(), 150);
    EXPECT_EQ(view.Cells()[0]->Width, 150);
    EXPECT_EQ(view.Cells()[0]->Height, 150);
}

} // namespace
