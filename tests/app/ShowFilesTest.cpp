// SPDX-License-Identifier: GPL-3.0-or-later
// Shows as files of their own: Save As, Open, the title's marker, the question about unsaved
// changes, the recent list, and photos whose files are gone.
#include "DesktopFixture.h"

#include "views/PhotoScrollView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using Pellora::Desktop::CPelloraDlg;

// Returns the whole file, or an empty array when it cannot be opened, so a missing file fails the
// comparison instead of throwing.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShowFilesTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // A saved show "holiday.pellora" with two photos and the title "Holiday".
    CPelloraDlg& WindowWithSavedShow()
    {
        CPelloraDlg& window = OpenWindow();
        window.AddPhotos({AddPhotoFile("a.png", 300, 200), AddPhotoFile("b.png", 200, 300)});
        window.TitleEdit()->setText(QStringLiteral("Holiday"));
        // Saved without an extension; SaveShowAs adds ".pellora", which Holiday() expects. EXPECT
        // rather than ASSERT because this helper returns a reference.
        EXPECT_TRUE(window.SaveShowAs(mPhotos.filePath(QStringLiteral("holiday"))));
        return window;
    }

    // The path SaveShowAs makes from "holiday".
    QString Holiday() const { return mPhotos.filePath(QStringLiteral("holiday.pellora")); }
};

TEST_F(ShowFilesTest, SaveAsOpenAndTheTitleMarker)
{
    CPelloraDlg& window = WindowWithSavedShow();
    EXPECT_EQ(window.ShowPath(), Holiday()) << "the extension is added";
    EXPECT_TRUE(FileBytes(Holiday()).startsWith("App=vidorra"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("holiday.pellora \u2013 Pellora Beta"));
    window.TitleEdit()->setText(QStringLiteral("Holiday 2"));
    // An edit after saving adds the asterisk to the file name in the title.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("holiday.pellora* \u2013 Pellora Beta"));
    window.UndoStack().undo();
    // Undo back to the saved state clears the asterisk again; redo then restores "Holiday 2" for
    // the save below.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("holiday.pellora \u2013 Pellora Beta")) << "back where it was saved";
    window.UndoStack().redo();
    ASSERT_TRUE(window.SaveShow());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("holiday.pellora \u2013 Pellora Beta"));

    // The show was just saved, so NewShow asks nothing and resets the title, photos and path.
    window.NewShow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pellora Beta"));
    EXPECT_TRUE(window.PhotoList().empty());
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Pellora"));

    // Opening reads back the saved "Holiday 2", both photos and their strip cells.
    ASSERT_TRUE(window.OpenShowFile(Holiday()));
    EXPECT_EQ(window.TitleEdit()->text(), QStringLiteral("Holiday 2"));
    EXPECT_EQ(window.PhotoList().size(), 2u);
    EXPECT_EQ(window.StripView()->Cells().size(), 2u);
    EXPECT_FALSE(window.UndoStack().canUndo()) << "an opened show starts a new history";
    EXPECT_TRUE(mQuestions.Asked().empty()) << "nothing was unsaved";
}

TEST_F(ShowFilesTest, UnsavedChangesAskSaveDiscardOrCancel)
{
    // One answer to the unsaved-changes question: whether NewShow went ahead, seen as an empty
    // show path afterward, and the title then in the file. Cancel keeps both; Discard switches
    // without saving; Save writes "Changed" first.
    struct Case {
        QMessageBox::StandardButton answer;
        bool switched;
        QString savedTitle;
    };
    const Case cases[] = {
        {QMessageBox::Cancel, false, QStringLiteral("Holiday")},
        {QMessageBox::Discard, true, QStringLiteral("Holiday")},
        {QMessageBox::Save, true, QStringLiteral("Changed")},
    };
    for (const Case& c : cases) {
        CPelloraDlg& window = WindowWithSavedShow();
        window.TitleEdit()->setText(QStringLiteral("Changed"));
        mQuestions.Answer({c.answer});
        // Asked() accumulates over the loop, so the count is taken before each NewShow.
        const std::size_t asked = mQuestions.Asked().size();
        window.NewShow();
        EXPECT_EQ(mQuestions.Asked().size(), asked + 1) << c.answer;
        // The question names the show file it is about.
        EXPECT_TRUE(mQuestions.Asked().back().text.contains(QStringLiteral("holiday.pellora")));
        EXPECT_EQ(window.ShowPath().isEmpty(), c.switched) << c.answer;
        ProjectSettings saved;
        ASSERT_TRUE(saved.Load(Holiday().toStdU16String()));
        EXPECT_EQ(QString::fromStdU16String(saved.m_PlainTextTitle), c.savedTitle) << c.answer;
        // Clears the answers and drops the window so the next case starts from a fresh one.
        mQuestions.Answer({});
        mWindow.reset();
    }
}

TEST_F(ShowFilesTest, ClosingWithUnsavedChangesCanBeCancelledAndLeavesProjectTxtAlone)
{
    // A nameless project kept at ProjectPath, to check that closing a named show leaves it
    // untouched.
    ProjectSettings untitled;
    untitled.m_PlainTextTitle = u"Kept without a name";
    ASSERT_TRUE(untitled.Save(ProjectPath()));
    CPelloraDlg& window = WindowWithSavedShow();
    window.TitleEdit()->setText(QStringLiteral("Changed"));
    mQuestions.Answer({QMessageBox::Cancel});
    // The first reject is cancelled by the queued Cancel; the second is allowed by Discard.
    window.reject();
    EXPECT_TRUE(window.isVisible()) << "Cancel keeps the window open";
    mQuestions.Answer({QMessageBox::Discard});
    window.reject();
    EXPECT_FALSE(window.isVisible());
    ProjectSettings kept;
    ASSERT_TRUE(kept.Load(ProjectPath()));
    EXPECT_EQ(kept.m_PlainTextTitle, u"Kept without a name");
}

TEST_F(ShowFilesTest, TheRecentListOutlivesTheWindowAndKeepsEightNewestFirst)
{
    CPelloraDlg& window = OpenWindow();
    QStringList saved;
    // Each save is prepended, so afterward saved runs from show9 down to show0.
    for (int i = 0; i < 10; ++i) {
        window.TitleEdit()->setText(QString::number(i));
        const QString path = mPhotos.filePath(QStringLiteral("show%1.pellora").arg(i));
        ASSERT_TRUE(window.SaveShowAs(path));
        saved.prepend(path);
    }
    // Reopening show0 moves it to the front of the recent list.
    ASSERT_TRUE(window.OpenShowFile(saved.last()));
    // A new window reads the list below, so it has to outlive this one.
    mWindow.reset();

    const QStringList recent = OpenWindow().RecentShowPaths();
    ASSERT_EQ(recent.size(), 8);
    EXPECT_EQ(recent.first(), saved.last()) << "opened last";
    // After show0 come show9 to show3; show2 and show1 fall off the eight, and show0 is not listed
    // twice.
    EXPECT_EQ(recent.mid(1), saved.mid(0, 7));
}

TEST_F(ShowFilesTest, AShowThatCannotBeOpenedSaysWhyAndLeavesTheWindowAsItWas)
{
    CPelloraDlg& window = WindowWithSavedShow();
    // A file with the show extension whose content is not a show.
    const QString notAShow = AddTextFile("notes.pellora", "shopping list");
    EXPECT_FALSE(window.OpenShowFile(notAShow));
    // The error message names the file.
    EXPECT_TRUE(mMessages.LastText().contains(QStringLiteral("notes.pellora")));
    // The failed open keeps the earlier show's path and photos.
    EXPECT_EQ(window.ShowPath(), Holiday());
    EXPECT_EQ(window.PhotoList().size(), 2u);
}

TEST_F(ShowFilesTest, MissingPhotosStayInTheShowWithTheirCreditsAndCircles)
{
    // A path in a usb folder that is never created.
    const QString gone = mPhotos.filePath(QStringLiteral("usb/gone.png"));
    const QString here = AddPhotoFile("here.png", 300, 200);
    ProjectSettings show;
    show.m_OrigImages = {gone.toStdU16String(), here.toStdU16String()};
    show.m_Brightness = {60, 100};
    // Circles and the end credit below are keyed by the missing photo's path.
    show.m_CirclesInfo = {CirclesInfo{{{0.5F, 0.5F}, {0.25F, 0.25F}}, gone.toStdU16String()}, CirclesInfo{}};
    show.SetEndCreditInfo({gone.toStdU16String(), u"DejaVu Sans", u"Grandma", false});
    // The song is missing too, which makes the two files counted in the status text.
    show.m_MP3 = mPhotos.filePath(QStringLiteral("usb/song.mp3")).toStdU16String();
    ASSERT_TRUE(show.Save(Holiday().toStdU16String()));

    CPelloraDlg& window = OpenWindow();
    ASSERT_TRUE(window.OpenShowFile(Holiday()));
    ASSERT_EQ(window.PhotoList().size(), 2u);
    const auto& cells = window.StripView()->Cells();
    ASSERT_EQ(cells.size(), 2u);
    // Missing is set per cell, only for the photo whose file is absent.
    EXPECT_TRUE(cells[0]->Missing);
    EXPECT_FALSE(cells[1]->Missing);
    EXPECT_TRUE(window.StatusLabel()->text().startsWith(QStringLiteral("2 files of this show cannot be found")))
        << window.StatusLabel()->text().toStdString();

    window.TitleEdit()->setText(QStringLiteral("Saved while the drive is away"));
    ASSERT_TRUE(window.SaveShow());
    ProjectSettings saved;
    // MissingFiles::Keep makes Load keep entries whose files are absent, so the save is checked
    // for the missing photo's data.
    ASSERT_TRUE(saved.Load(Holiday().toStdU16String(), MissingFiles::Keep));
    ASSERT_EQ(saved.m_OrigImages.size(), 2u);
    EXPECT_EQ(saved.m_OrigImages[0], gone.toStdU16String());
    EXPECT_EQ(saved.m_Brightness[0], 60);
    EXPECT_EQ(saved.GetCirclesInfo(gone.toStdU16String()).Points.size(), 2u);
    EXPECT_EQ(saved.GetEndCreditInfo(gone.toStdU16String()).Text, u"Grandma");
    EXPECT_EQ(saved.m_MP3, show.m_MP3);

    // The drive is back: the photo shows again.
    QDir(mPhotos.path()).mkpath(QStringLiteral("usb"));
    AddPhotoFile("usb/gone.png", 200, 200);
    // Reopening with the file back in place clears the Missing flag.
    ASSERT_TRUE(window.OpenShowFile(Holiday()));
    EXPECT_FALSE(window.StripView()->Cells()[0]->Missing);
}

} // namespace
