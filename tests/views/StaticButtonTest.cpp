// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StaticButton.h"

#include "WidgetTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using Pellora::Views::StaticButton;

class StaticButtonTest : public ::testing::Test {
protected:
    StaticButtonTest()
    {
        mButton.resize(60, 50);
        // Each time the action runs, mClicks goes up by one, so the tests count clicks by reading
        // it.
        mButton.SetAction([this] { ++mClicks; });
        mButton.show();
    }

    Pellora::Testing::UsesApp mApp;
    StaticButton mButton;
    int mClicks = 0;
};

TEST_F(StaticButtonTest, DisabledButtonIgnoresClicksAndShowsThePaleFace)
{
    // Once the button is enabled again, its face must match this image exactly.
    const QImage normal = mButton.grab().toImage();
    mButton.SetEnabled(false);
    QTest::mouseClick(&mButton, Qt::LeftButton);
    EXPECT_EQ(mClicks, 0);
    const QImage disabled = mButton.grab().toImage();
    EXPECT_NE(disabled, normal);
    // The glyph's centre is pale pink instead of blue.
    EXPECT_EQ(disabled.pixelColor(30, 25), QColor::fromRgba(0xFFFFDAE7));

    mButton.SetEnabled(true);
    QTest::mouseClick(&mButton, Qt::LeftButton);
    EXPECT_EQ(mClicks, 1);
    EXPECT_EQ(mButton.grab().toImage(), normal);
}

TEST_F(StaticButtonTest, APressCountsOnlyWhenReleasedOverTheButton)
{
    QTest::mousePress(&mButton, Qt::LeftButton, {}, QPoint(30, 25));
    // x = 200 is outside the 60-pixel-wide button, so this release drags off and does not count.
    QTest::mouseRelease(&mButton, Qt::LeftButton, {}, QPoint(200, 25));
    EXPECT_EQ(mClicks, 0) << "dragged off before letting go";
    QTest::mouseRelease(&mButton, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_EQ(mClicks, 0) << "a release without a press on the button";
    QTest::mousePress(&mButton, Qt::LeftButton, {}, QPoint(30, 25));
    // (50, 40) is still inside the 60x50 button, so this press and release count once.
    QTest::mouseRelease(&mButton, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(mClicks, 1);
}

TEST_F(StaticButtonTest, SpaceAndEnterPressTheFocusedButton)
{
    EXPECT_EQ(mButton.focusPolicy(), Qt::StrongFocus);
    // Space, Return and Enter each run the action once. Any other key and any key while disabled
    // run nothing.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&mButton, key);
    }
    EXPECT_EQ(mClicks, 3);
    QTest::keyClick(&mButton, Qt::Key_A);
    mButton.SetEnabled(false);
    QTest::keyClick(&mButton, Qt::Key_Space);
    EXPECT_EQ(mClicks, 3);
}

TEST_F(StaticButtonTest, HoverGrowsTheGlyphByTwoPixels)
{
    const float normal = mButton.GlyphSide();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&mButton, &enter);
    ASSERT_TRUE(mButton.IsHovering());
    // Hover adds exactly two pixels to the glyph's side, and Leave ends the hover state.
    EXPECT_FLOAT_EQ(mButton.GlyphSide(), normal + 2.0f);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&mButton, &leave);
    EXPECT_FALSE(mButton.IsHovering());
}

TEST_F(StaticButtonTest, At144DpiTheFaceCornerIs15AndTheOutline4AndAHalf)
{
    mButton.SetDpi(144.0f);
    EXPECT_EQ(mButton.CornerRadius(), 15);
    EXPECT_FLOAT_EQ(mButton.OutlineWidth(), 4.5f);
}

} // namespace
