// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TextDisplayStatic.h"

#include "WidgetTestSupport.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using Pellora::Views::TextDisplayStatic;

// The box around every pixel darker than mid-grey, inside the outline.
QRect InkBox(const QImage& image)
{
    QRect box;
    // Scanning stops three pixels short of every edge, so the black outline never counts as ink.
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// Counts the same dark pixels as InkBox. The bold check compares two such counts.
int InkCount(const QImage& image)
{
    int count = 0;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

class TextDisplayStaticTest : public ::testing::Test {
protected:
    TextDisplayStaticTest()
    {
        // A 440x150 preview has its centre at (220, 75), the point the centring check expects.
        mPreview.resize(440, 150);
        mPreview.SetFontName(u"DejaVu Sans");
        mPreview.SetText(u"Cast\nCrew");
        mPreview.SetCentred(true);
    }

    QImage Picture() { return mPreview.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    Pellora::Testing::UsesApp mApp;
    TextDisplayStatic mPreview;
};

TEST_F(TextDisplayStaticTest, CentredTextInBlackOnWhiteInsideABlackOutline)
{
    const QImage picture = Picture();
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(Qt::black));
    // (0, 0) and (439, 75) lie on the outline, at the top-left corner and halfway down the right
    // edge.
    EXPECT_EQ(QColor(picture.pixel(439, 75)), QColor(Qt::black));
    EXPECT_EQ(QColor(picture.pixel(5, 5)), QColor(Qt::white));
    const QRect ink = InkBox(picture);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 220, 4);
    EXPECT_NEAR(ink.center().y(), 75, 4);
    // A single line at 26 pixels would not reach this height, so the ink must span both lines.
    EXPECT_GT(ink.height(), 40) << "two lines";
}

TEST_F(TextDisplayStaticTest, TheFontIsTheChosenFamilyAt26PixelsAndBoldIsHeavier)
{
    const QFontInfo regular(mPreview.TextFont());
    EXPECT_EQ(regular.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(regular.pixelSize(), 26);
    const int regularInk = InkCount(Picture());
    mPreview.SetBold(true);
    EXPECT_TRUE(QFontInfo(mPreview.TextFont()).bold());
    // Bold must add more than a fifth to the dark pixels, using integer maths: for example 1000
    // regular pixels needs more than 1200.
    EXPECT_GT(InkCount(Picture()), regularInk * 6 / 5);
}

TEST_F(TextDisplayStaticTest, UncentredTextStartsAtTheTopLeft)
{
    mPreview.SetCentred(false);
    const QRect ink = InkBox(Picture());
    // Uncentred, the ink starts within 10 pixels of the left edge and 15 of the top.
    EXPECT_LT(ink.left(), 10);
    EXPECT_LT(ink.top(), 15);
}

} // namespace
