// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of change to a show, undone, gives the saved file back byte for byte; redone, the
// changed file.
#include "DesktopFixture.h"

#include "views/CFontScrollView.h"
#include "views/CircleDlg.h"
#include "views/CircleImageStatic.h"
#include "views/EndCreditDlg.h"
#include "views/PhotoScrollView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Pellora::Desktop::CPelloraDlg;
using Pellora::Testing::AnswerWhenOpen;
using Pellora::Views::CircleDlg;
using Pellora::Views::EndCreditDlg;

// One kind of edit: its name for test names and output, and a function that applies it to a window
// given a spare photo not yet in the show.
struct Change {
    const char* name;
    std::function<void(CPelloraDlg&, const QString& spare)> apply;
};

// Clicks the middle of the cell at index, counting cells of CellSize left to right; with a cell
// size of 100, index 1 clicks (150, 50).
void SelectPhoto(CPelloraDlg& window, int index)
{
    const int cell = window.StripView()->CellSize();
    window.StripView()->SelectAt(QPoint(cell * index + cell / 2, cell / 2));
}

// Each entry makes a single undoable edit on the three-photo show the test builds.
const Change kChanges[] = {
    {"add a photo", [](CPelloraDlg& w, const QString& spare) { w.AddPhotos({spare}); }},
    {"drop a photo between two", [](CPelloraDlg& w, const QString& spare) { w.DropFiles({spare}, 1); }},
    {"delete a photo",
        [](CPelloraDlg& w, const QString&) {
            SelectPhoto(w, 1);
            w.DeletePhoto();
        }},
    {"delete all photos", [](CPelloraDlg& w, const QString&) { w.DeleteAllPhotos(); }},
    {"move a photo", [](CPelloraDlg& w, const QString&) { w.MovePhotos({w.PhotoList()[2].Id}, 0); }},
    {"type a title", [](CPelloraDlg& w, const QString&) { QTest::keyClicks(w.TitleEdit(), QStringLiteral("abc")); }},
    {"background size", [](CPelloraDlg& w, const QString&) { w.BackgroundSizeEdit()->setText(QStringLiteral("150")); }},
    {"music", [](CPelloraDlg& w, const QString&) { w.MusicEdit()->setText(QStringLiteral("/music/song.mp3")); }},
    {"background chosen", [](CPelloraDlg& w, const QString& spare) { w.ChooseBackground(spare); }},
    {"background moving", [](CPelloraDlg& w, const QString&) { w.BackgroundMovingList()->setCurrentIndex(1); }},
    {"sinewave", [](CPelloraDlg& w, const QString&) { w.SinewaveList()->setCurrentIndex(1); }},
    {"duration", [](CPelloraDlg& w, const QString&) { w.DurationBox()->setEditText(QStringLiteral("45")); }},
    {"photo frame", [](CPelloraDlg& w, const QString&) { w.PhotoFrameList()->setCurrentIndex(1); }},
    {"texture size", [](CPelloraDlg& w, const QString&) { w.TextureSizeList()->setCurrentIndex(2); }},
    {"plain effect", [](CPelloraDlg& w, const QString&) { w.PlainEffectBox()->setChecked(true); }},
    {"end credit",
        [](CPelloraDlg& w, const QString&) {
            SelectPhoto(w, 0);
            // Registered before the click, because the dialog opens during the click; the handler
            // fills in the text and font and accepts.
            AnswerWhenOpen<EndCreditDlg>([](EndCreditDlg& dialog) {
                dialog.TextEdit()->setPlainText(QStringLiteral("Thanks"));
                dialog.FontView()->SelectFontByName(u"DejaVu Sans");
                dialog.OkButton()->click();
            });
            w.AddEndCreditsButton()->click();
        }},
    {"circle spots",
        [](CPelloraDlg& w, const QString&) {
            SelectPhoto(w, 1);
            AnswerWhenOpen<CircleDlg>([](CircleDlg& dialog) {
                // A click at the middle of the preview places a spot.
                QTest::mouseClick(dialog.Preview(), Qt::LeftButton, {}, dialog.Preview()->rect().center());
                dialog.OkButton()->click();
            });
            w.AddCirclesButton()->click();
        }},
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.name;
}

class UndoRedoTest : public ::testing::TestWithParam<Change>, public Pellora::Testing::DesktopFixture {
protected:
    // Saves first, so each comparison reads what SaveShow writes; an unreadable file gives an
    // empty array.
    QByteArray SavedBytes(CPelloraDlg& window)
    {
        EXPECT_TRUE(window.SaveShow());
        QFile file(window.ShowPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(UndoRedoTest, UndoneGivesTheSavedFileBackAndRedoneTheChangedOne)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 300, 200, Qt::red), AddPhotoFile("b.png", 200, 300, Qt::green),
        AddPhotoFile("c.png", 300, 300, Qt::blue)});
    ASSERT_TRUE(window.SaveShowAs(mPhotos.filePath(QStringLiteral("show.pellora"))));
    // Saved once more through SaveShow so the baseline comes from the same path as the later byte
    // comparisons.
    const QByteArray before = SavedBytes(window);
    const QString spare = AddPhotoFile("spare.png", 240, 160, Qt::yellow);
    // Counted after the photos were added, since adding them pushed steps of their own.
    const int steps = window.UndoStack().count();

    GetParam().apply(window, spare);
    ASSERT_EQ(window.UndoStack().count(), steps + 1) << "one step for one change";
    const QByteArray changed = SavedBytes(window);
    // The edit has to change the file, otherwise the undo comparison below would prove nothing.
    ASSERT_NE(changed, before);

    window.UndoStack().undo();
    EXPECT_EQ(SavedBytes(window), before);
    // After undo, the strip shows as many cells as the show has photos.
    EXPECT_EQ(window.StripView()->Cells().size(), window.PhotoList().size());
    window.UndoStack().redo();
    EXPECT_EQ(SavedBytes(window), changed);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, UndoRedoTest, ::testing::ValuesIn(kChanges),
    [](const ::testing::TestParamInfo<Change>& change) {
        // Test names cannot hold spaces, so "add a photo" becomes "add_a_photo".
        std::string name = change.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(UndoShortcutTest, CtrlZUndoesAndCtrlShiftZAndCtrlYRedo)
{
    // Through the keys as a person presses them, on the window rather than on a text field.
    struct Fixture : Pellora::Testing::DesktopFixture {
        using DesktopFixture::OpenWindow;
    } fixture;
    // The local struct makes the fixture's protected OpenWindow callable from a plain TEST.
    CPelloraDlg& window = fixture.OpenWindow();
    // The single change that the keys below undo and redo.
    window.SinewaveList()->setCurrentIndex(1);
    // The window must be active and focus must be off the text fields, so the keys reach the
    // window's shortcuts and not a field's own undo.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.StripView()->setFocus();
    QTest::keyClick(window.StripView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.SinewaveList()->currentIndex(), 0);
    QTest::keyClick(window.StripView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.SinewaveList()->currentIndex(), 1);
    // Ctrl+Z takes the list back to 0, then Ctrl+Y redoes it to 1.
    QTest::keyClick(window.StripView(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.StripView(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.SinewaveList()->currentIndex(), 1);
}

} // namespace
