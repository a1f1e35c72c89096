// SPDX-License-Identifier: GPL-3.0-or-later
// End credits and circle centres attached to a photo through the main window, down to the project file.
#include "DesktopFixture.h"

#include "views/CFontScrollView.h"
#include "views/CircleDlg.h"
#include "views/CircleImageStatic.h"
#include "views/EndCreditDlg.h"
#include "views/PhotoScrollView.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using Pellora::Desktop::CPelloraDlg;
using Pellora::Views::CircleDlg;
using Pellora::Views::EndCreditDlg;
using Pellora::Testing::AnswerWhenOpen;

// Reads the project file one line at a time and returns the first line that starts with the key
// followed by "=". rfind with start position 0 only tests the prefix, so "EndCreditInfoX=" does
// not match "EndCreditInfo". If the file cannot be opened or no line matches, the result is empty,
// and the find checks on it then report npos.
std::string ProjectLine(const std::u16string& projectPath, const std::string& key)
{
    std::ifstream file(ToPath(projectPath));
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return line;
        }
    }
    return {};
}

class PhotoDialogsTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // Adds first.png and then beach.png. It clicks ten pixels past one cell width, inside the
    // second cell, so the tests treat beach.png as the selection, the same photo as
    // PhotoList()[1].
    CPelloraDlg& WindowWithSelectedPhoto()
    {
        CPelloraDlg& window = OpenWindow();
        mPhoto = AddPhotoFile("beach.png", 400, 300);
        window.AddPhotos({AddPhotoFile("first.png", 300, 300), mPhoto});
        window.StripView()->SelectAt(QPoint(window.StripView()->CellSize() + 10, 10));
        return window;
    }

    // Renders the strip before reading the selected cell, so HasEndCredit and CircleCount are read
    // as the strip last drew them.
    const Pellora::Views::Cell& SelectedCellAsDrawn(CPelloraDlg& window) const
    {
        window.StripView()->RenderStrip();
        return *window.StripView()->SelectedCell();
    }

    // Path of beach.png as AddPhotoFile returned it. Its UTF-16 form is the key for the
    // ProjectSettings lookups.
    QString mPhoto;
};

TEST_F(PhotoDialogsTest, AnEndCreditWrittenInTheDialogIsMarkedAndSavedWithTextFontAndBold)
{
    CPelloraDlg& window = WindowWithSelectedPhoto();
    // The answer is registered before the button click that opens the dialog. The lambda then
    // fills in the dialog and accepts it.
    AnswerWhenOpen<EndCreditDlg>([](EndCreditDlg& dialog) {
        dialog.TextEdit()->setPlainText(QStringLiteral("Cast\nCrew"));
        dialog.FontView()->SelectFontByName(u"DejaVu Serif");
        dialog.BoldSwitch()->click();
        dialog.OkButton()->click();
    });
    window.AddEndCreditsButton()->click();

    EXPECT_TRUE(SelectedCellAsDrawn(window).HasEndCredit);
    EXPECT_FALSE(window.StripView()->Cells()[0]->HasEndCredit);
    // Closes the window before the project file is read, so the saved credit is expected to be on
    // disk by the time the window is closed.
    window.reject();

    const std::string line = ProjectLine(ProjectPath(), "EndCreditInfo");
    EXPECT_NE(line.find("beach.png"), std::string::npos) << line;
    EXPECT_NE(line.find("DejaVu Serif"), std::string::npos) << line;
    ProjectSettings project;
    ASSERT_TRUE(project.Load(ProjectPath()));
    const EndCreditInfo credit = project.GetEndCreditInfo(mPhoto.toStdU16String());
    EXPECT_EQ(credit.FontName, u"DejaVu Serif");
    EXPECT_EQ(credit.Text, u"Cast\nCrew");
    EXPECT_TRUE(credit.Bold);
    // m_OrigImages[0] is first.png. An empty font name shows that no credit was stored for it.
    EXPECT_EQ(project.GetEndCreditInfo(project.m_OrigImages[0]).FontName, u"") << "the other photo has none";
}

TEST_F(PhotoDialogsTest, TwoSpotsClickedInTheCircleDialogAreMarkedAndSavedAsPhotoCoordinates)
{
    CPelloraDlg& window = WindowWithSelectedPhoto();
    // Spots are fractions of the photo's width and height. For the 400-pixel-wide beach.png, X
    // 0.25 is 100 px and X 0.75 is 300 px.
    const std::vector<CirclePoint> wanted = {{0.25f, 0.1875f}, {0.75f, 0.5625f}};
    float tolerance = 0;
    AnswerWhenOpen<CircleDlg>([&wanted, &tolerance](CircleDlg& dialog) {
        const auto placement = dialog.Preview()->Placement();
        // Clicks land on whole preview pixels, so a spot can shift by up to one pixel when it is
        // stored. One pixel as a fraction is 1/Width; a 200-pixel-wide placement gives 0.005.
        tolerance = 1.0f / static_cast<float>(placement.Width);
        for (const CirclePoint& point : wanted) {
            // Converts the fractional point into preview-widget coordinates through the same
            // placement, so each click lands on the intended spot.
            QTest::mouseClick(dialog.Preview(), Qt::LeftButton, {}, Pellora::Views::CirclePointToSpot(point, placement));
        }
        dialog.OkButton()->click();
    });
    window.AddCirclesButton()->click();

    EXPECT_EQ(SelectedCellAsDrawn(window).CircleCount, 2);
    window.reject();

    const std::string line = ProjectLine(ProjectPath(), "CirclePoints");
    EXPECT_NE(line.find("beach.png"), std::string::npos) << line;
    ProjectSettings project;
    ASSERT_TRUE(project.Load(ProjectPath()));
    const CirclesInfo circles = project.GetCirclesInfo(mPhoto.toStdU16String());
    ASSERT_EQ(circles.Points.size(), 2u) << line;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(circles.Points[i].X, wanted[i].X, tolerance) << "spot " << i;
        EXPECT_NEAR(circles.Points[i].Y, wanted[i].Y, tolerance) << "spot " << i;
    }
}

TEST_F(PhotoDialogsTest, CancelledDialogsLeaveThePhotoAsItWas)
{
    CPelloraDlg& window = WindowWithSelectedPhoto();
    AnswerWhenOpen<CircleDlg>([](CircleDlg& dialog) {
        // Places a spot before cancelling, so the test shows that a spot placed in the dialog is
        // discarded on Cancel.
        QTest::mouseClick(dialog.Preview(), Qt::LeftButton, {}, dialog.Preview()->rect().center());
        dialog.CancelButton()->click();
    });
    window.AddCirclesButton()->click();
    AnswerWhenOpen<EndCreditDlg>([](EndCreditDlg& dialog) { dialog.CancelButton()->click(); });
    window.AddEndCreditsButton()->click();

    const PhotoInfo& photo = window.PhotoList()[1];
    EXPECT_TRUE(photo.Circles.Points.empty());
    EXPECT_TRUE(photo.EndCredit.FontName.empty());
    EXPECT_EQ(SelectedCellAsDrawn(window).CircleCount, 0);
}

TEST_F(PhotoDialogsTest, WithoutASelectionBothButtonsSaySoAndOpenNothing)
{
    CPelloraDlg& window = OpenWindow();
    window.AddPhotos({AddPhotoFile("a.png", 300, 200)});
    for (QPushButton* button : {window.AddEndCreditsButton(), window.AddCirclesButton()}) {
        // Clears the messages for each button, so LastText can only come from this click.
        mMessages.Clear();
        button->click();
        EXPECT_EQ(mMessages.LastText(), QStringLiteral("No photo is selected.\nPlease select a photo first."))
            << button->text().toStdString();
    }
}

} // namespace
