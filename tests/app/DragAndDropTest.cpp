// SPDX-License-Identifier: GPL-3.0-or-later
// Files, folders and shows dropped on the strip and the preview, and photos dragged inside the strip.
#include "DesktopFixture.h"

#include "views/DXStatic.h"
#include "views/PhotoScrollView.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Pellora::Desktop::CPelloraDlg;
using Pellora::Views::PhotoScrollView;

class DragAndDropTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // Drops data on a widget at a point, as the desktop delivers a drop from a file manager.
    static bool Drop(QWidget* target, QPoint point, QMimeData& data)
    {
        // The enter event comes first, as on the desktop. A target that refuses it never gets the
        // drop.
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        // Both copy and move are offered, so the target chooses the action.
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // True only when the target accepted the drop itself.
        return drop.isAccepted();
    }

    static bool DropFiles(QWidget* target, QPoint point, const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            // Local file URLs, the form a drag from a file manager carries.
            urls << QUrl::fromLocalFile(path);
        }
        data.setUrls(urls);
        return Drop(target, point, data);
    }

    // Where the strip shows a photo, and the gap before the photo at index.
    static QPoint CellCentre(CPelloraDlg& window, int index)
    {
        const int cell = window.StripView()->CellSize();
        // Cells lie in one row of squares. With a cell of 100, index 2 is centred at (250, 50).
        return {cell * index + cell / 2, cell / 2};
    }
    static QPoint GapBefore(CPelloraDlg& window, int index)
    {
        const int cell = window.StripView()->CellSize();
        // Two pixels past the cell's left edge, so the drop lands in the gap before that cell.
        // With a cell of 100, index 1 gives (102, 50).
        return {cell * index + 2, cell / 2};
    }

    // The photos' file names in the order the saved project lists them.
    QStringList SavedOrder(CPelloraDlg& window)
    {
        // Closing the window writes the project, which is then read back.
        window.reject();
        ProjectSettings project;
        // EXPECT rather than ASSERT because the helper returns a value. A failed load gives an
        // empty list.
        EXPECT_TRUE(project.Load(ProjectPath()));
        QStringList names;
        for (const auto& path : project.m_OrigImages) {
            names << QFileInfo(QString::fromStdU16String(path)).fileName();
        }
        return names;
    }
};

TEST_F(DragAndDropTest, DroppedFilesGoWhereTheyAreDroppedAndNonPicturesAreRefusedAsByAddPhoto)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 300, 200), AddPhotoFile("b.png", 200, 300)});
    const QStringList dropped = {AddPhotoFile("x.jpg", 300, 200), AddTextFile("notes.jpg", "not a picture"),
        AddPhotoFile("y.png", 200, 200)};
    // Dropped in the gap before b, so the pictures land between a and b in drop order.
    ASSERT_TRUE(DropFiles(window.StripView()->viewport(), GapBefore(window, 1), dropped));
    // The text file named .jpg is refused, with the same status as when it is added by the Add
    // Photo path.
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("Skipped notes.jpg")));
    EXPECT_EQ(window.StripView()->Cells()[1]->PhotoPath, dropped[0].toStdU16String()) << "the strip shows the order";
    EXPECT_EQ(SavedOrder(window), (QStringList{"a.png", "x.jpg", "y.png", "b.png"}));
}

TEST_F(DragAndDropTest, AFolderBringsItsPicturesByNameAndOnThePreviewGoesLast)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("first.png", 300, 200)});
    QDir(mPhotos.path()).mkpath(QStringLiteral("trip"));
    AddPhotoFile("trip/2.jpg", 300, 200);
    AddPhotoFile("trip/1.png", 300, 200);
    AddPhotoFile("trip/3.JPEG", 300, 200);
    AddTextFile("trip/notes.txt", "left alone");
    // A folder dropped on the preview adds its pictures, sorted by name, after the photos already
    // in the show. The .txt file is ignored without a message, and the upper-case .JPEG counts as
    // a picture.
    ASSERT_TRUE(DropFiles(window.Preview(), window.Preview()->rect().center(), {mPhotos.filePath("trip")}));
    EXPECT_TRUE(mMessages.All().empty());
    EXPECT_EQ(SavedOrder(window), (QStringList{"first.png", "1.png", "2.jpg", "3.JPEG"}));
}

TEST_F(DragAndDropTest, ADroppedShowFileOpens)
{
    ProjectSettings show;
    show.m_PlainTextTitle = u"Dropped";
    const QString path = mPhotos.filePath(QStringLiteral("dropped.pellora"));
    ASSERT_TRUE(show.Save(path.toStdU16String()));
    CPelloraDlg& window = OpenWindow();
    // A photo dropped together with a show is not added; the show opens instead.
    ASSERT_TRUE(DropFiles(window.StripView()->viewport(), GapBefore(window, 0), {AddPhotoFile("p.png", 30, 20), path}));
    EXPECT_EQ(window.ShowPath(), path);
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Dropped"));
    EXPECT_TRUE(window.PhotoList().empty()) << "a show dropped with photos opens instead of adding them";
}

TEST_F(DragAndDropTest, DraggingASelectionInsideTheStripMovesItAndUndoPutsItBack)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 30, 20), AddPhotoFile("b.png", 30, 20), AddPhotoFile("c.png", 30, 20),
        AddPhotoFile("d.png", 30, 20)});
    PhotoScrollView* strip = window.StripView();
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, CellCentre(window, 0));
    // Control-click adds the third photo, so a and c are selected.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(window, 2));
    const std::vector<std::int32_t> ids = strip->SelectedIds();
    ASSERT_EQ(ids.size(), 2u);

    const int steps = window.UndoStack().count();
    QMimeData data;
    // The strip's own drag format holds the selected ids, separated by commas.
    data.setData(PhotoScrollView::PhotoIdsMimeType(),
        QByteArray::number(ids[0]) + ',' + QByteArray::number(ids[1]));
    // Index 4 lies past the last of the four cells, so the selection moves to the end, giving b,
    // d, a, c.
    ASSERT_TRUE(Drop(strip->viewport(), GapBefore(window, 4), data));
    ASSERT_EQ(strip->Cells().size(), 4u);
    // Columns are renumbered after the move.
    EXPECT_EQ(strip->Cells()[3]->Column, 3);
    EXPECT_EQ(QFileInfo(QString::fromStdU16String(strip->Cells()[0]->PhotoPath)).fileName(), QStringLiteral("b.png"));

    // The whole move is a single undo step.
    ASSERT_EQ(window.UndoStack().count(), steps + 1) << "one step";
    window.UndoStack().undo();
    EXPECT_EQ(QFileInfo(QString::fromStdU16String(strip->Cells()[0]->PhotoPath)).fileName(), QStringLiteral("a.png"));
    window.UndoStack().redo();
    EXPECT_EQ(SavedOrder(window), (QStringList{"b.png", "d.png", "a.png", "c.png"}));
}

TEST_F(DragAndDropTest, ShiftSelectsARunArrowsMoveAndDeleteAsksOnceForSeveral)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 30, 20), AddPhotoFile("b.png", 30, 20), AddPhotoFile("c.png", 30, 20),
        AddPhotoFile("d.png", 30, 20)});
    PhotoScrollView* strip = window.StripView();
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, CellCentre(window, 0));
    // The Right key moves the selection from a to b.
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(strip->SelectedCell()->Column, 1);
    // Shift-click then selects the run from b to d.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(window, 3));
    EXPECT_EQ(strip->SelectedIds().size(), 3u);

    // The next question is answered No, so all photos must stay.
    mQuestions.Answer({QMessageBox::No});
    QTest::keyClick(strip, Qt::Key_Delete);
    EXPECT_EQ(window.PhotoList().size(), 4u) << "declined";
    mQuestions.Answer({QMessageBox::Yes});
    QTest::keyClick(strip, Qt::Key_Delete);
    // One question for each Delete press, not one for each photo.
    EXPECT_EQ(mQuestions.Asked().size(), 2u);
    EXPECT_EQ(SavedOrder(window), (QStringList{"a.png"}));
}

} // namespace
