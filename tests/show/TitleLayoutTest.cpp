// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/TitleLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Rendering {
namespace {

constexpr float R = 1080.0f / 1920.0f;
const AdvanceWidths Widths = TitleAdvanceWidths();

// Where the walk puts each byte of the text (blank ones included, though they draw nothing).
std::vector<float> Positions(std::string_view text, float spacing)
{
    const float startX = TitleStartX(Widths, text, spacing, R);
    std::vector<float> positions;
    float position = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        position += LetterStep(Widths, text, i, startX, spacing, R);
        positions.push_back(position);
    }
    return positions;
}

TEST(TitlePreparation, TrimsBlanksAndCapitalisesAsciiOnly)
{
    const struct {
        std::string title;
        std::string text;
    } cases[] = {
        {"  happy days \r\n", "HAPPY DAYS"},
        {"", ""},
        {" \t\r\n ", ""},
        {"\tcaf\xc3\xa9 no.9\n", "CAF\xc3\xa9 NO.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrepareTitle(c.title), c.text) << c.title;
    }
}

// Letters and digits have their own cells; everything else, each byte of an accented letter
// included, borrows the 'A' cell.
TEST(TitleGlyphs, CellsAndTheirPlaceInTheLetterPicture)
{
    const struct {
        char ch;
        int cell;
    } cases[] = {{'A', 0}, {'J', 9}, {'Z', 25}, {'0', 26}, {'9', 35}, {'-', 0}, {'\xc3', 0}, {'\xa9', 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphCell(c.ch), c.cell) << int(c.ch);
    }
    const auto quad = LetterQuad('J', R); // cell 9: second column, second row
    EXPECT_FLOAT_EQ(quad[0].position[0], -0.15f * R);
    EXPECT_FLOAT_EQ(quad[0].position[1], 0.2f * R / 1.5f);
    EXPECT_FLOAT_EQ(quad[0].position[2], TitleLetterZ);
    EXPECT_EQ(quad[0].texcoord, (std::array<float, 2>{0.125f, 0.125f}));
    EXPECT_EQ(quad[2].texcoord, (std::array<float, 2>{0.25f, 0.25f}));
    EXPECT_EQ(quad[1].fullTexcoord, (std::array<float, 2>{0.0f, 1.0f}));
    EXPECT_EQ(quad[3].fullTexcoord, (std::array<float, 2>{1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(quad[2].position[0], 0.15f * R);
    EXPECT_FLOAT_EQ(quad[2].position[1], -0.2f * R / 1.5f);
}

TEST(TitleAdvances, WidthsPlusSpacingExceptForBlanks)
{
    EXPECT_NEAR(LetterAdvance(Widths, 'A', 0.0f, R), 0.5703f * 0.3f * R, 1e-5f);
    EXPECT_NEAR(LetterAdvance(Widths, 'I', 0.0f, R), 0.3125f * 0.3f * R, 1e-5f);
    EXPECT_NEAR(LetterAdvance(Widths, 'W', 0.1f, R), (89.0f / 128.0f + 0.1f) * 0.3f * R, 1e-6f);
    EXPECT_NEAR(LetterAdvance(Widths, '1', 0.0f, R), 52.0f / 128.0f * 0.3f * R, 1e-6f);
    EXPECT_NEAR(LetterAdvance(Widths, ' ', 0.1f, R), 0.5f * 0.3f * R, 1e-6f);
    EXPECT_NEAR(LetterAdvance(Widths, '\xc3', 0.1f, R), 0.1f * 0.3f * R, 1e-6f);
}

TEST(TitleWalk, CentresFirstAndLastLetterAndDoublesBlanks)
{
    EXPECT_EQ(Positions("Q", 0.02f), std::vector<float>{0.0f});

    const float spacing = 0.02f;
    const auto two = Positions("HI", spacing);
    EXPECT_NEAR(two[0], -0.5f * LetterAdvance(Widths, 'H', spacing, R), 1e-6f);
    EXPECT_NEAR(two[1], -two[0], 1e-6f);

    // The blank adds a space's advance and the letter after it adds the blank's advance again.
    const auto words = Positions("A B", spacing);
    const float space = LetterAdvance(Widths, ' ', spacing, R);
    EXPECT_NEAR(words[1] - words[0], space, 1e-6f);
    EXPECT_NEAR(words[2] - words[1], space, 1e-6f);

    // Both bytes of an accented letter draw an 'A' and move on by the spacing alone.
    const auto accented = Positions("X\xc3\xa9Y", spacing);
    EXPECT_NEAR(accented[2] - accented[1], spacing * 0.3f * R, 1e-6f);
    EXPECT_NEAR(accented[3] - accented[2], spacing * 0.3f * R, 1e-6f);
}

TEST(TitleSpreading, SpacingGrowsForThreeSecondsThenHolds)
{
    const struct {
        float tau;
        float current;
        float spacing;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {2.0f, 0.0f, 0.0333333f * R},
        {3.0f, 0.0f, 0.05f * R},
        {3.5f, 0.05f * R, 0.05f * R},
        {-1.0f, 0.01f, 0.01f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SpreadSpacing(c.tau, R, TitleSpreadTime, c.current), c.spacing, 1e-6f) << c.tau;
    }
    EXPECT_FLOAT_EQ(TitleFadeAlpha(-2.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(TitleFadeAlpha(0.5f, 0.2f, 1.0f), 0.6f);
}

TEST(TitleWipe, StartsAtATenthOfTheCellAndEndsAfterItCrossedIt)
{
    const WipeState first = NextWipe({}, TitleSpreadTime, TitleSpreadTime, TitleWipePenultimate);
    EXPECT_NEAR(first.swipe, 0.2f / 1.5f, 1e-6f);
    EXPECT_FLOAT_EQ(first.boost, 0.264f);
    EXPECT_FALSE(first.done);

    const WipeState crossed{1.515f, 3.0f, false};
    const WipeState last = NextWipe(crossed, 4.0f, TitleSpreadTime, TitleWipePenultimate);
    EXPECT_TRUE(last.done);
    EXPECT_FLOAT_EQ(last.swipe, 1.5f);

    // The accelerator grows per frame, so higher frame rates take more frames but less time.
    const struct {
        int fps;
        double seconds;
    } rates[] = {{24, 1.0}, {30, 0.85}, {60, 0.5}};
    for (const auto& rate : rates) {
        const int frames = WipeFrameCount(rate.fps);
        EXPECT_GE(frames, 25) << rate.fps;
        EXPECT_LE(frames, 30) << rate.fps;
        EXPECT_NEAR(frames / double(rate.fps), rate.seconds, 0.05) << rate.fps;
    }
}

} // namespace
} // namespace Rendering
