// SPDX-License-Identifier: GPL-3.0-or-later
// A photo far larger than it is drawn must average its fine detail, not alias it: a one-pixel
// checkerboard seen at a tenth of its size is an even grey, not a moiré that crawls as it moves.

#include "ShowFixture.h"
#include "ShowFrames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Rendering::Testing {
namespace {

QImage Checkerboard(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return image;
}

// Mean over 8 x 8 tiles of the standard deviation of luma within the tile, over the middle of the
// frame (where the photo lies at rest).
double MeanTileDeviation(const QImage& frame)
{
    constexpr int Tile = 8;
    double sum = 0.0;
    int tiles = 0;
    for (int top = frame.height() * 3 / 10; top + Tile <= frame.height() * 7 / 10; top += Tile) {
        for (int left = frame.width() * 3 / 10; left + Tile <= frame.width() * 7 / 10; left += Tile) {
            double mean = 0.0;
            double square = 0.0;
            for (int y = top; y < top + Tile; ++y) {
                for (int x = left; x < left + Tile; ++x) {
                    const double luma = qGray(frame.pixel(x, y));
                    mean += luma;
                    square += luma * luma;
                }
            }
            mean /= Tile * Tile;
            sum += std::sqrt(std::max(0.0, square / (Tile * Tile) - mean * mean));
            ++tiles;
        }
    }
    return sum / tiles;
}

TEST(PhotoDetail, FineCheckerboardAtRestIsAnEvenGrey)
{
    ShowFolder folder;
    const auto photo = folder.Folder() / "checkerboard.png";
    ASSERT_TRUE(Checkerboard(2048, 1536).save(QString::fromStdString(photo.string()), "PNG"));
    auto project = ShowFolder::MakeProject({photo}, 10);
    project.m_PlainTitleEffect = true;
    ShowFrames show(project, 320, 180);
    const QImage frame = show.At(6.0); // the photo's first slot holds it still from 3 + 1 + 1 s on
    const double deviation = MeanTileDeviation(frame);
    RecordProperty("MeanTileDeviation", std::to_string(deviation));
    EXPECT_LT(deviation, 8.0);
    const int grey = qGray(frame.pixel(160, 90));
    EXPECT_NEAR(grey, 128, 16) << "the photo's middle is not where the frame's middle is";
}

} // namespace
} // namespace Rendering::Testing
