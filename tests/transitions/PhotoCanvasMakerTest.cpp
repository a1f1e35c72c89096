// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PhotoCanvasMaker.h"

#include <QColor>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace Rendering {
namespace {

namespace fs = std::filesystem;

class CanvasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() / ("pellora-canvas-" + std::to_string(::getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    // A photo of the given size, one solid colour; written with an EXIF rotation when asked.
    fs::path WritePhoto(const std::string& name, int width, int height, QColor colour = Qt::red,
        QImageIOHandler::Transformations rotation = QImageIOHandler::TransformationNone)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const fs::path path = mFolder / name;
        QImageWriter writer(QString::fromStdString(path.string()));
        writer.setTransformation(rotation);
        EXPECT_TRUE(writer.write(image));
        return path;
    }

    std::vector<PreparedPhoto> Prepare(std::vector<fs::path> paths)
    {
        PhotoCanvasMaker maker;
        maker.photoPaths = std::move(paths);
        maker.prepare();
        return std::move(maker.results);
    }

    fs::path mFolder;
};

struct FitCase
{
    int width, height;
    float texRight, texBottom;
};

class CanvasFitTest : public CanvasTest, public testing::WithParamInterface<FitCase> {};

// The border takes 24 pixels on each side, so the longer side of the photo spans 976 pixels.
// Worked case: 400 x 300 reaches 48 + 976 * 3/4 = 780 pixels down, so texBottom is 780/1024. The
// 1000 x 100 panorama reaches 48 + 97.6 pixels down.
TEST_P(CanvasFitTest, LongerSideFillsTheSpaceInsideTheBorder)
{
    const auto& c = GetParam();
    const auto results = Prepare({WritePhoto("photo.png", c.width, c.height)});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].texRight, c.texRight, 1e-5f);
    EXPECT_NEAR(results[0].texBottom, c.texBottom, 1e-5f);
    // The canvas stays 1024 pixels square and premultiplied ARGB whatever the photo's size,
    // because no canvasSize is set here.
    EXPECT_EQ(results[0].bitmap.size(), QSize(1024, 1024));
    EXPECT_EQ(results[0].bitmap.format(), QImage::Format_ARGB32_Premultiplied);
}

// Ratios of 4000 x 3000, 3000 x 4000, a square and a 4000 x 400 panorama.
INSTANTIATE_TEST_SUITE_P(Photos, CanvasFitTest,
    testing::Values(FitCase{400, 300, 1.0f, 780.0f / 1024}, FitCase{300, 400, 780.0f / 1024, 1.0f},
        FitCase{200, 200, 1.0f, 1.0f}, FitCase{1000, 100, 1.0f, (48.0f + 97.6f) / 1024}));

TEST_F(CanvasTest, FramedPhotoSitsTopLeftWithWhiteBorderShadedCornersAndTransparentRest)
{
    const auto results = Prepare({WritePhoto("wide.png", 400, 300, QColor(0, 160, 0))});
    ASSERT_EQ(results.size(), 1u);
    const QImage& canvas = results[0].bitmap;
    // Border (0, 0)-(1024, 780), photo (24, 24)-(1000, 756).
    EXPECT_EQ(canvas.pixelColor(12, 400), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(500, 768), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(500, 390), QColor(0, 160, 0));
    // These points lie below the border rectangle or at the far canvas corner. They must stay
    // fully transparent, not merely dark.
    for (const QPoint p : {QPoint(500, 790), QPoint(10, 1000), QPoint(1023, 1023)}) {
        EXPECT_EQ(canvas.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();
    }
    // Near each corner of the border rectangle the white turns grey-blue; 100 pixels in it is white.
    for (const QPoint p : {QPoint(2, 2), QPoint(2, 777), QPoint(1021, 777), QPoint(1021, 2)}) {
        // Each point is two pixels in from a corner of the border rectangle. It must be opaque,
        // with red near 180 and blue clearly above red.
        const QColor c = canvas.pixelColor(p);
        EXPECT_NEAR(c.red(), 180, 8) << p.x() << "," << p.y();
        EXPECT_GT(c.blue(), c.red() + 8) << p.x() << "," << p.y();
        EXPECT_EQ(c.alpha(), 255);
    }
    // At 110 pixels down the left border, away from the corners, the border is back to plain
    // white.
    EXPECT_EQ(canvas.pixelColor(12, 110), QColor(Qt::white));
}

// Each of these entries must be skipped without stopping the run: a missing file, a directory
// named like a photo, a file with a photo's name but no image in it, and a FIFO. The readable
// records keep their order in the list.
TEST_F(CanvasTest, OnlyReadablePhotosGiveRecordsInListOrder)
{
    const fs::path a = WritePhoto("a.png", 40, 30);
    const fs::path b = WritePhoto("b.jpg", 30, 40);
    fs::create_directories(mFolder / "folder.png");
    std::ofstream(mFolder / "broken.jpg") << "not a picture";
    // Opening a pipe nobody writes to would wait for ever.
    ASSERT_EQ(mkfifo((mFolder / "pipe.png").c_str(), 0600), 0);
    const auto results = Prepare(
        {mFolder / "missing.png", a, mFolder / "folder.png", mFolder / "broken.jpg", mFolder / "pipe.png", b});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].path, a);
    EXPECT_EQ(results[1].path, b);
    // An empty path list gives an empty result list.
    EXPECT_TRUE(Prepare({}).empty());
}

TEST_F(CanvasTest, LargePhotoIsDecodedAtReducedSize)
{
    const fs::path photo = WritePhoto("large.png", 1000, 800);
    const int limit = QImageReader::allocationLimit();
    // A 1000 x 800 RGB32 image needs about 3.2 MB, which is over this 1 MB limit. The maker must
    // therefore decode at a smaller scale to produce any record.
    QImageReader::setAllocationLimit(1);  // megabytes: the full photo would not decode
    PhotoCanvasMaker maker;
    maker.canvasSize = 256.0f;
    maker.photoPaths = {photo};
    maker.prepare();
    // The limit is restored before any ASSERT, which could return early and leave the process-wide
    // limit at 1 MB for later tests.
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(maker.results.size(), 1u);
    // The border stays 24 pixels a side on a 256-pixel canvas, so the photo spans 208 pixels. Its
    // height is 0.8 of that. The tolerance allows for rounding in the reduced decode.
    EXPECT_NEAR(maker.results[0].texBottom, (48.0f + 208.0f * 0.8f) / 256, 1e-3f);
}

TEST_F(CanvasTest, ExifOrientationIsApplied)
{
    const auto results =
        Prepare({WritePhoto("rotated.jpg", 300, 200, Qt::blue, QImageIOHandler::TransformationRotate90)});
    ASSERT_EQ(results.size(), 1u);
    // Rotate90 turns the stored 300 x 200 image into a 200 x 300 tall photo. Its height fills the
    // canvas, so texBottom is 1. Its width is 2/3 of 976 pixels plus the 48-pixel border.
    EXPECT_NEAR(results[0].texRight, (48.0f + 976.0f * 2 / 3) / 1024, 1e-4f);
    EXPECT_FLOAT_EQ(results[0].texBottom, 1.0f);
}

// The reference run has blur switched off. Radii 0 and 1 must give canvases identical to it, and
// radius 4 must change every one.
TEST_F(CanvasTest, OnlyARadiusAboveOneBlursEveryRecordAndTheDumpWritesEveryCanvas)
{
    const std::vector<fs::path> photos = {WritePhoto("a.png", 40, 30), WritePhoto("b.png", 30, 40)};
    PhotoCanvasMaker unblurred;
    unblurred.photoPaths = photos;
    unblurred.blurEnabled = false;
    unblurred.prepare();
    for (const std::uint32_t radius : {0u, 1u, 4u}) {
        PhotoCanvasMaker maker;
        maker.photoPaths = photos;
        maker.blurRadius = radius;
        maker.prepare();
        ASSERT_EQ(maker.results.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(maker.results[i].bitmap == unblurred.results[i].bitmap, radius <= 1) << radius << "/" << i;
        }
    }
    PhotoCanvasMaker maker;
    maker.photoPaths = photos;
    // The dump folder is joined to file names as a plain string prefix, so the trailing slash is
    // needed. The files are then named aaa plus the record index.
    maker.dumpFolder = mFolder.string() + "/";
    maker.prepare();
    for (const char* name : {"aaa0.png", "aaa1.png"}) {
        QImageReader reader(QString::fromStdString((mFolder / name).string()));
        EXPECT_EQ(reader.size(), QSize(1024, 1024)) << name;
    }
}

TEST(GaussianBlurTest, UniformImageStaysUniformUpToTheEdges)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 100, 50, 255));
    const QImage before = image;
    // Every pixel, the edge ones included, must keep its value. So the blur cannot count pixels
    // beyond the image as transparent black.
    GaussianBlur(image, 3);
    EXPECT_EQ(image, before);
}

TEST(GaussianBlurTest, SpotSpreadsSymmetricallyAndKeepsItsWeight)
{
    QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(4, 4, QColor(255, 255, 255, 255));
    // Only alpha is checked below. On a premultiplied image the spread of alpha stands for the
    // spread of the whole spot.
    GaussianBlur(image, 2);
    const int centre = qAlpha(image.pixel(4, 4));
    EXPECT_LT(centre, 255);
    EXPECT_GT(centre, 0);
    for (const QPoint p : {QPoint(3, 4), QPoint(5, 4), QPoint(4, 3), QPoint(4, 5)}) {
        // All four direct neighbours must get the same alpha, which shows the spread is the same
        // in both axes and both directions.
        EXPECT_EQ(qAlpha(image.pixel(p)), qAlpha(image.pixel(3, 4)));
        EXPECT_GT(qAlpha(image.pixel(p)), 0);
        EXPECT_LT(qAlpha(image.pixel(p)), centre);
    }
    int sum = 0;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            sum += qAlpha(image.pixel(x, y));
        }
    }
    // The summed alpha approximates the spot's original 255, so the kernel's weights add to about
    // one.
    EXPECT_NEAR(sum, 255, 25);  // truncation loses a little
}

struct SaveCase
{
    const char* name;
    const char* format;
};

class SaveBitmapTest : public CanvasTest, public testing::WithParamInterface<SaveCase> {};

// Each case is saved twice: the second write must replace the first file.
TEST_P(SaveBitmapTest, ContainerFollowsTheEndOfTheName)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::gray);
    const fs::path path = mFolder / GetParam().name;
    SaveBitmapToFile(image, path);
    SaveBitmapToFile(image, path);  // replaces the existing file
    QImageReader reader(QString::fromStdString(path.string()));
    // The container is read from the bytes, not from the name, so the test sees what was actually
    // written.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format().toStdString(), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveBitmapTest,
    testing::Values(SaveCase{"x.png", "png"}, SaveCase{"x.jpg", "jpeg"}, SaveCase{"x.jpeg", "jpeg"},
        SaveCase{"x.jpg+", "jpeg"}, SaveCase{"x.JPG", "png"}, SaveCase{"x.bmp", "png"}, SaveCase{"a.b", "png"}));

TEST_F(CanvasTest, UnwritableDumpTargetIsReported)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Parent folders that do not exist are not created, and the failed save must throw.
    EXPECT_ANY_THROW(SaveBitmapToFile(image, mFolder / "no" / "such" / "x.png"));
}

}  // namespace
}  // namespace Rendering
