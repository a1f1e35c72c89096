// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/TitleLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Rendering {
namespace {

constexpr float R = 1080.0f / 1920.0f;
const AdvanceWidths Widths = TitleAdvanceWidths();

// Where the walk puts each character of the text (blank ones included, though they draw nothing).
std::vector<float> Positions(std::u32string_view text, float spacing)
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

TEST(TitlePreparation, TrimsBlanksAndWritesCapitals)
{
    const struct {
        std::string title;
        std::u32string text;
    } cases[] = {
        {"  happy days \r\n", U"HAPPY DAYS"},
        {"", U""},
        {" \t\r\n ", U""},
        {"\tcaf\xc3\xa9 no.9\n", U"CAF\u00C9 NO.9"},
        {"Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln", U"GR\u00DCSSE AUS K\u00D6LN"},
        {"\xc5\x82\xc3\xb3\x64\xc5\xba", U"\u0141\u00D3D\u0179"}, // lodz with its marks
        {"a\xff", U"A\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrepareTitle(c.title), c.text) << c.title;
    }
}

// Each character of the glyph table has its own cell, row by row in the table's order; anything
// else borrows the 'A' cell and counts as missing.
TEST(TitleGlyphs, CellsAndTheirPlaceInTheLetterPicture)
{
    const struct {
        char32_t ch;
        int cell;
        bool drawn;
    } cases[] = {{U'A', 0, true}, {U'J', 9, true}, {U'Z', 25, true}, {U'0', 26, true}, {U'9', 35, true},
        {U'!', 36, true}, {U'\u00C0', 54, true}, {U'\u00C4', 58, true}, {U'\u0141', 116, true},
        {U'\u1E9E', 149, true}, {U'\u2603', 0, false}, {U'\u5317', 0, false}, {U'a', 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphCell(c.ch), c.cell) << int(c.ch);
        EXPECT_EQ(HasGlyph(c.ch), c.drawn) << int(c.ch);
    }
    const auto quad = LetterQuad(U'\u00C4', R); // cell 58: eleventh column, fourth row
    EXPECT_FLOAT_EQ(quad[0].position[0], -0.15f * R);
    EXPECT_FLOAT_EQ(quad[0].position[1], 0.2f * R / 1.5f);
    EXPECT_FLOAT_EQ(quad[0].position[2], TitleLetterZ);
    EXPECT_EQ(quad[0].texcoord, (std::array<float, 2>{10.0f / 16.0f, 3.0f / 10.0f}));
    EXPECT_EQ(quad[2].texcoord, (std::array<float, 2>{11.0f / 16.0f, 4.0f / 10.0f}));
    EXPECT_EQ(quad[1].fullTexcoord, (std::array<float, 2>{0.0f, 1.0f}));
    EXPECT_EQ(quad[3].fullTexcoord, (std::array<float, 2>{1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(quad[2].position[0], 0.15f * R);
    EXPECT_FLOAT_EQ(quad[2].position[1], -0.2f * R / 1.5f);
}

TEST(TitleAdvances, WidthsPlusSpacingExceptForBlanks)
{
    EXPECT_NEAR(LetterAdvance(Widths, U'A', 0.0f, R), 0.5703f * 0.3f * R, 1e-5f);
    EXPECT_NEAR(LetterAdvance(Widths, U'I', 0.0f, R), 0.3125f * 0.3f * R, 1e-5f);
    EXPECT_NEAR(LetterAdvance(Widths, U'W', 0.1f, R), (89.0f / 128.0f + 0.1f) * 0.3f * R, 1e-6f);
    EXPECT_NEAR(LetterAdvance(Widths, U'1', 0.0f, R), 52.0f / 128.0f * 0.3f * R, 1e-6f);
    EXPECT_NEAR(LetterAdvance(Widths, U' ', 0.1f, R), 0.5f * 0.3f * R, 1e-6f);
    EXPECT_NEAR(LetterAdvance(Widths, U'\u2603', 0.1f, R), 0.1f * 0.3f * R, 1e-6f);
}

// Titles in other languages are drawn with their own glyphs: every character has a cell of its
// own, and a letter with marks advances like its base letter.
TEST(TitleGlyphs, AccentedTitlesUseTheirOwnCellsAndBaseAdvances)
{
    for (const std::string title : {"Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln", "NO\xc3\x8bL \xc3\x80 PARIS",
             "\xc5\x81\xc3\x93\x44\xc5\xb9"}) {
        const std::u32string text = PrepareTitle(title);
        EXPECT_TRUE(MissingGlyphs(text).empty()) << title;
        for (const char32_t ch : text) {
            if (!IsBlankCharacter(ch)) {
                EXPECT_TRUE(ch == U'A' || GlyphCell(ch) != 0) << title << ": " << int(ch);
            }
        }
    }
    const struct {
        char32_t marked;
        char32_t base;
    } pairs[] = {{U'\u00D6', U'O'}, {U'\u00CB', U'E'}, {U'\u00C0', U'A'}, {U'\u0179', U'Z'}, {U'\u0141', U'L'}};
    for (const auto& pair : pairs) {
        EXPECT_NE(GlyphCell(pair.marked), GlyphCell(pair.base)) << int(pair.marked);
        EXPECT_FLOAT_EQ(LetterAdvance(Widths, pair.marked, 0.01f, R), LetterAdvance(Widths, pair.base, 0.01f, R))
            << int(pair.marked);
    }
}

// What the letter pictures lack is named once each, in order; the show then draws the plain title.
TEST(TitleGlyphs, MissingCharactersAreNamedOnce)
{
    EXPECT_EQ(MissingGlyphs(PrepareTitle("Snow \xe2\x98\x83 and \xe2\x98\x83!")), U"\u2603");
    EXPECT_EQ(MissingGlyphs(PrepareTitle("\xe5\x8c\x97\xe4\xba\xac 2008")), U"\u5317\u4EAC");
    EXPECT_EQ(MissingGlyphs(PrepareTitle(" Happy days, 2024! \t")), U"");
}

TEST(TitleWalk, CentresFirstAndLastLetterAndDoublesBlanks)
{
    EXPECT_EQ(Positions(U"Q", 0.02f), std::vector<float>{0.0f});

    const float spacing = 0.02f;
    const auto two = Positions(U"HI", spacing);
    EXPECT_NEAR(two[0], -0.5f * LetterAdvance(Widths, U'H', spacing, R), 1e-6f);
    EXPECT_NEAR(two[1], -two[0], 1e-6f);

    // The blank adds a space's advance and the letter after it adds the blank's advance again.
    const auto words = Positions(U"A B", spacing);
    const float space = LetterAdvance(Widths, U' ', spacing, R);
    EXPECT_NEAR(words[1] - words[0], space, 1e-6f);
    EXPECT_NEAR(words[2] - words[1], space, 1e-6f);

    // An accented letter is one character: it moves the next letter on by its base letter's width.
    const auto accented = Positions(U"X\u00C9Y", spacing);
    ASSERT_EQ(accented.size(), 3u);
    EXPECT_NEAR(accented[2] - accented[1], LetterAdvance(Widths, U'E', spacing, R), 1e-6f);
}

// In frames of 4:3 and wider the title is laid out for the frame; in narrower ones for a 4:3 frame,
// and a title too long for that shrinks until its spread letters stay within 0.9 of the half-width.
TEST(TitleFit, NarrowFramesLayTheTitleOutForTheirWidth)
{
    const std::u32string shortTitle = PrepareTitle("Happy Day");
    EXPECT_EQ(TitleLayoutAspect(Widths, shortTitle, R), R);
    EXPECT_EQ(TitleLayoutAspect(Widths, shortTitle, 0.75f), 0.75f);
    EXPECT_EQ(TitleLayoutAspect(Widths, shortTitle, 16.0f / 9.0f), 0.75f);
    const std::u32string longTitle = PrepareTitle("Our summer holidays in the mountains 2026");
    const float r = TitleLayoutAspect(Widths, longTitle, 16.0f / 9.0f);
    EXPECT_LT(r, 0.75f);
    const float halfWidth = 0.15f * r - TitleStartX(Widths, longTitle, 0.05f * r, r);
    EXPECT_LE(halfWidth, 0.9f);
    EXPECT_GT(halfWidth, 0.89f);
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
