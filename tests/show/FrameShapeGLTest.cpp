// SPDX-License-Identifier: GPL-3.0-or-later
// Frames narrower than 4:3 (portrait, square) are composed so that what the show draws stays inside
// them: nothing reaches the frame's left or right edge while a photo holds, a text shows or a collage
// rests, and a landscape photo in its hold still fills most of the frame's width.

#include "ShowFixture.h"
#include "ShowFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace Rendering::Testing {
namespace {

struct ShapeCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool plainTitle;
};

class FrameShapeTest : public testing::TestWithParam<ShapeCase> {};

// The background is a black picture, so anything brighter is drawn by the show.
bool IsDrawn(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 40;
}

bool ColumnHasDrawnPixel(const QImage& frame, int x)
{
    for (int y = 0; y < frame.height(); ++y) {
        if (IsDrawn(frame.pixel(x, y))) {
            return true;
        }
    }
    return false;
}

// From the first to the last drawn pixel of row y, in pixels; 0 when nothing is drawn there.
int DrawnSpanOfRow(const QImage& frame, int y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < frame.width(); ++x) {
        if (IsDrawn(frame.pixel(x, y))) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST_P(FrameShapeTest, EverythingStaysInsideAndLandscapePhotosFillTheWidth)
{
    const ShapeCase& shape = GetParam();
    ShowFolder folder;
    const auto landscape = folder.AddPhoto("landscape.png", 400, 300, QColor(220, 40, 40));
    const auto portrait = folder.AddPhoto("portrait.png", 300, 400, QColor(40, 60, 220));
    auto project = ShowFolder::MakeProject({landscape, portrait}, 20);
    project.m_OrigBackgroundImage = FromPath(folder.AddPhoto("black.png", 64, 64, Qt::black));
    project.m_PlainTextTitle = u"Happy Birthday Anna";
    project.m_PlainTitleEffect = shape.plainTitle;
    for (const auto& photo : {landscape, portrait}) {
        const auto path = FromPath(photo);
        project.m_EndCreditInfo[path] = {path, u"DejaVu Sans", u"Photographs\nAnna Berg and Carl Dunn", false};
    }
    ShowFrames show(project, shape.width, shape.height);
    const RenderingGame& game = show.Game();

    // Show times to look at, each with what shows then; frames are taken in time order, since the
    // slanted title keeps a clock of its own from the first frame taken.
    std::multimap<double, std::string> looks;
    const auto& timeline = game.Timeline();
    ASSERT_FALSE(timeline.empty());
    for (const auto& entry : timeline) {
        const double held = entry.startTime + entry.enterTime;
        const bool wide = entry.photoPaths.front() == landscape;
        looks.emplace(held + 0.1, wide ? "landscape photo held" : "photo held");
        looks.emplace(held + 0.5 * (entry.holdTime + entry.restTime), "photo held");
    }
    ASSERT_FALSE(game.Texts().empty());
    for (const auto& text : game.Texts()) {
        looks.emplace(text.startTime + 0.9 * (text.endTime - text.startTime), text.component + " " + text.text);
    }
    ASSERT_FALSE(game.Collages().empty());
    looks.emplace(game.ShowLength() - 2.6, "final collage");

    show.At(0.02);
    for (const auto& [t, what] : looks) {
        const QImage frame = show.At(t);
        const std::string where = std::string(shape.name) + " at " + std::to_string(t) + " s: " + what;
        EXPECT_FALSE(ColumnHasDrawnPixel(frame, 0)) << where << " touches the left side";
        EXPECT_FALSE(ColumnHasDrawnPixel(frame, frame.width() - 1)) << where << " touches the right side";
        if (what == "landscape photo held") {
            EXPECT_GE(DrawnSpanOfRow(frame, frame.height() / 2), frame.width() * 8 / 10) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameShapeTest,
    testing::Values(ShapeCase{"Portrait916", 108, 192, false}, ShapeCase{"Portrait916PlainTitle", 108, 192, true},
        ShapeCase{"Square", 144, 144, false}, ShapeCase{"Portrait45", 144, 180, true}),
    [](const testing::TestParamInfo<ShapeCase>& shapeInfo) { return std::string(shapeInfo.param.name); });

} // namespace
} // namespace Rendering::Testing
