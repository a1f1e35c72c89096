// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the built-in pictures as the program embeds them: sizes and formats of all, the exact
// formulas of the ramp and the two frame pictures, and the cell layout of the title letters.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <pellora_resources.h>

#include "show/TitleGlyphs.h"

#include <ostream>
#include <string>

namespace {

// Side of one glyph cell in atlas pixels, and how many cells the title glyph table fills; every
// cell from UsedCells on must stay empty.
constexpr int CellSide = Rendering::GlyphCellPixels;
constexpr int UsedCells = static_cast<int>(Rendering::TitleGlyphs.size());

// Copies the bytes embedded under key into a QByteArray, so that Qt image readers and decoders can
// work on them.
QByteArray Bytes(const char* key)
{
    const auto bytes = Pellora::Resources::Find(key);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Decodes by content; an undecodable resource gives a null image, which the callers' size
// assertions then reject.
QImage Decode(const char* key)
{
    return QImage::fromData(Bytes(key));
}

// One embedded picture: the container format QImageReader should detect, its pixel size and
// whether it carries an alpha channel.
struct PictureCase {
    const char* mKey;
    const char* mFormat;
    int mWidth;
    int mHeight;
    bool mAlpha;
};

// Lets gtest name a failing case by its resource key instead of printing the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << "resource " << c.mKey;
}

class PictureFormat : public testing::TestWithParam<PictureCase> { };

TEST_P(PictureFormat, HasItsSizeAndFormat)
{
    const PictureCase& c = GetParam();
    QByteArray bytes = Bytes(c.mKey);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The format is taken before reading, from what the reader detects in the buffer's content, so
    // the test checks the stored container and not the name.
    EXPECT_EQ(reader.format().toStdString(), c.mFormat);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), c.mWidth);
    EXPECT_EQ(image.height(), c.mHeight);
    EXPECT_EQ(image.hasAlphaChannel(), c.mAlpha);
}

// Each case becomes its own test named after its key, e.g.
// Embedded/PictureFormat.HasItsSizeAndFormat/Resource327.
INSTANTIATE_TEST_SUITE_P(Embedded, PictureFormat,
    testing::Values(PictureCase{"324", "png", 2048, 1280, true}, PictureCase{"325", "png", 2048, 1280, true},
        PictureCase{"326", "jpeg", 2048, 2048, false}, PictureCase{"327", "png", 128, 128, false},
        PictureCase{"328", "png", 1024, 1024, true}, PictureCase{"329", "png", 1024, 1024, true},
        PictureCase{"334", "jpeg", 626, 424, false}),
    [](const testing::TestParamInfo<PictureCase>& param) { return std::string("Resource") + param.param.mKey; });

TEST(GreyRamp, RowsFollowTheCosineAndAreBlackBelowNinetyDegrees)
{
    const QImage ramp = Decode("327");
    ASSERT_EQ(ramp.size(), QSize(128, 128));
    // Row y holds the integer nearest to 255 cos(y degrees); the tie at 60 degrees rounds up.
    const std::pair<int, int> rows[] = {{0, 255}, {1, 255}, {10, 251}, {30, 221}, {45, 180}, {60, 128}, {71, 83},
        {72, 79}, {89, 4}, {90, 0}, {91, 0}, {127, 0}};
    // Three columns per row, because every pixel of a row must hold the same grey; e.g. row 45
    // gives 255 x 0.7071 = 180.3, stored as 180.
    for (const auto& [y, grey] : rows) {
        for (const int x : {0, 63, 127}) {
            EXPECT_EQ(ramp.pixel(x, y), qRgba(grey, grey, grey, 255)) << "x " << x << " y " << y;
        }
    }
}

struct FramePixelCase {
    int mX;
    int mY;
    QRgb mNoShadow;
    QRgb mShadow;
};

constexpr QRgb Clear = qRgba(0, 0, 0, 0);
constexpr QRgb White = qRgba(255, 255, 255, 255);
constexpr QRgb Black = qRgba(0, 0, 0, 255);

// Opaque-black colour at a given alpha, the form every shadow pixel of the shadowed frame takes.
constexpr QRgb ShadowAlpha(int alpha)
{
    return qRgba(0, 0, 0, alpha);
}

TEST(FramePictures, PixelsFollowTheFrameFormula)
{
    const QImage plain = Decode("328");
    const QImage shadowed = Decode("329");
    ASSERT_EQ(plain.size(), QSize(1024, 1024));
    ASSERT_EQ(shadowed.size(), QSize(1024, 1024));
    // Points on both sides of each edge: white square 11 to 1012, black centre 102 to 921, shadow
    // 22 to 1023 outside the square; e.g. (1015, 500) lies 2 past 1013 and gets ramp entry 2,
    // alpha 107, while (27, 1015) is 5 short of 32, beating 2 below, so alpha 70.
    const FramePixelCase cases[] = {
        {0, 0, Clear, Clear},
        {10, 500, Clear, Clear},
        {500, 10, Clear, Clear},
        {11, 11, White, White},
        {101, 500, White, White},
        {102, 102, Black, Black},
        {921, 921, Black, Black},
        {922, 500, White, White},
        {500, 101, White, White},
        {1012, 1012, White, White},
        {1013, 500, Clear, ShadowAlpha(144)},
        {1015, 500, Clear, ShadowAlpha(107)},
        {1023, 500, Clear, ShadowAlpha(17)},
        {500, 1018, Clear, ShadowAlpha(70)},
        {500, 1023, Clear, ShadowAlpha(17)},
        {1013, 1013, Clear, ShadowAlpha(144)},
        {1023, 1023, Clear, ShadowAlpha(17)},
        {22, 1013, Clear, ShadowAlpha(17)},
        {27, 1015, Clear, ShadowAlpha(70)},
        {1013, 22, Clear, ShadowAlpha(17)},
        {1020, 30, Clear, ShadowAlpha(46)},
        {21, 1020, Clear, Clear},
        {1020, 21, Clear, Clear},
        {5, 1020, Clear, Clear},
    };
    for (const FramePixelCase& c : cases) {
        EXPECT_EQ(plain.pixel(c.mX, c.mY), c.mNoShadow) << "no shadow at " << c.mX << ", " << c.mY;
        EXPECT_EQ(shadowed.pixel(c.mX, c.mY), c.mShadow) << "shadow at " << c.mX << ", " << c.mY;
    }
}

// Ink of one atlas cell: how many of its pixels have any alpha, and the smallest rectangle in cell
// coordinates holding them; an empty cell keeps a null rectangle.
struct CellInk {
    int mCovered = 0;
    QRect mBounds;
};

CellInk InkOfCell(const QImage& atlas, int cell)
{
    CellInk ink;
    // Cells run row by row, GlyphColumns to a row; cell GlyphColumns + 1 starts at (CellSide,
    // CellSide).
    const QPoint origin((cell % Rendering::GlyphColumns) * CellSide, (cell / Rendering::GlyphColumns) * CellSide);
    for (int y = 0; y < CellSide; ++y) {
        for (int x = 0; x < CellSide; ++x) {
            if (qAlpha(atlas.pixel(origin + QPoint(x, y))) != 0) {
                ++ink.mCovered;
                // Uniting with a null rectangle yields the other one, so the first inked pixel
                // starts the bounds.
                ink.mBounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

TEST(LetterAtlas, GlyphCellsHoldInkInTheirLeftPartAndTheRestIsClear)
{
    const QImage letters = Decode("324");
    const QImage shadows = Decode("325");
    const QSize atlas(Rendering::GlyphColumns * CellSide, Rendering::GlyphRows * CellSide);
    ASSERT_EQ(letters.size(), atlas);
    ASSERT_EQ(shadows.size(), atlas);
    for (int cell = 0; cell < Rendering::GlyphColumns * Rendering::GlyphRows; ++cell) {
        const CellInk letter = InkOfCell(letters, cell);
        const CellInk shadow = InkOfCell(shadows, cell);
        // Cells after the last glyph must hold nothing in either picture.
        if (cell >= UsedCells) {
            EXPECT_EQ(letter.mCovered + shadow.mCovered, 0) << "cell " << cell;
            continue;
        }
        // A used cell with this little shadow would mean its glyph drew almost nothing.
        EXPECT_GT(shadow.mCovered, 300) << "cell " << cell;
        // A margin keeps filtering from picking up a neighbouring cell.
        EXPECT_TRUE(QRect(6, 2, 98, 124).contains(letter.mBounds)) << "cell " << cell;
        // The shadow is thresholded from the same shape as the letter, so its inked area may not
        // reach past the letter's.
        EXPECT_TRUE(letter.mBounds.contains(shadow.mBounds)) << "cell " << cell;
    }
}

TEST(LetterAtlas, ShadowIsTheLettersSilhouetteAtOneOpacity)
{
    const QImage letters = Decode("324");
    const QImage shadows = Decode("325");
    ASSERT_EQ(shadows.size(), letters.size());
    // ASSERT stops at the first bad pixel instead of reporting every pixel of the atlas.
    for (int y = 0; y < shadows.height(); ++y) {
        for (int x = 0; x < shadows.width(); ++x) {
            const QRgb shadow = shadows.pixel(x, y);
            ASSERT_TRUE(shadow == qRgba(0, 0, 0, 60) || shadow == Clear) << "at " << x << ", " << y;
            const int letterAlpha = qAlpha(letters.pixel(x, y));
            // Only fully opaque and fully clear letter pixels are checked; partly covered ones may
            // have shadow or not.
            if (letterAlpha == 255) {
                ASSERT_EQ(shadow, qRgba(0, 0, 0, 60)) << "opaque letter pixel without shadow at " << x << ", " << y;
            }
            if (letterAlpha == 0) {
                ASSERT_EQ(shadow, Clear) << "shadow outside the letter at " << x << ", " << y;
            }
        }
    }
}

} // namespace
