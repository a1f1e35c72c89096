// SPDX-License-Identifier: GPL-3.0-or-later
// A whole show rendered as an export renders it, compared with reviewed pictures of the same show
// times. However photos are read, decoded, kept or let go while the show runs, the frames must not
// change. PELLORA_UPDATE_REFERENCES=1 writes the pictures anew (into the source tree) instead.

#include "show/RenderingGame.h"

#include "ShowFixture.h"
#include "framework/FactorySingleton.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace Rendering::Testing {
namespace {

constexpr std::uint32_t Width = 192;
constexpr std::uint32_t Height = 108;
constexpr int FramesPerSecond = 10;
constexpr unsigned Duration = 40;
const std::filesystem::path ReferenceFolder = std::filesystem::path(PELLORA_SOURCE_DIR) / "tests/show/reference";
constexpr std::array<double, 12> ShowTimes = {0.5, 2.0, 4.5, 7.0, 9.5, 12.5, 15.0, 18.5, 22.0, 27.5, 32.0, 38.5};

// A photo that tells its index and orientation apart at a glance: a gradient, a disc and a bar.
QImage PaintPhoto(int index, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0.0, QColor::fromHsv((index * 37) % 360, 200, 230));
    gradient.setColorAt(1.0, QColor::fromHsv((index * 37 + 120) % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor::fromHsv((index * 53 + 200) % 360, 255, 255));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(width * 0.3, height * 0.35), width * 0.18, width * 0.18);
    painter.fillRect(QRectF(0, height * 0.8, width * (index + 1) / 13.0, height * 0.1), Qt::white);
    return image;
}

// Twelve listed photos: landscapes of two sizes, portraits, a JPEG, and one photo listed twice.
ProjectSettings MakeShow(ShowFolder& folder)
{
    std::vector<std::filesystem::path> photos;
    for (int i = 0; i < 11; ++i) {
        const bool portrait = i % 4 == 3;
        const int longer = i % 3 == 0 ? 640 : 400;
        const int shorter = longer * 3 / 4;
        const auto path = folder.Folder() / ("photo" + std::to_string(i) + (i == 5 ? ".jpg" : ".png"));
        PaintPhoto(i, portrait ? shorter : longer, portrait ? longer : shorter)
            .save(QString::fromStdString(path.string()), i == 5 ? "JPEG" : "PNG", i == 5 ? 90 : -1);
        photos.push_back(path);
    }
    photos.insert(photos.begin() + 7, photos[2]);
    auto project = ShowFolder::MakeProject(photos, Duration, Width, Height);
    project.m_ShowSinewave = true;
    project.m_PlainTitleEffect = true;
    project.m_PlainTextTitle = u"Reference";
    const auto credited = FromPath(photos[4]);
    project.m_EndCreditInfo[credited] = EndCreditInfo{credited, u"DejaVu Sans", u"With thanks", false};
    return project;
}

std::filesystem::path ReferencePath(std::size_t index)
{
    return ReferenceFolder / ("show-frame-" + std::to_string(index) + ".png");
}

QImage Captured(const RenderingGame& game)
{
    // Bottom-up B, G, R, 255 rows, as the encoder takes them.
    const auto frame = game.CapturedFrame();
    QImage image(reinterpret_cast<const uchar*>(frame.data()), static_cast<int>(Width), static_cast<int>(Height),
        static_cast<int>(Width * 4), QImage::Format_RGB32);
    return image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

std::vector<QImage> RenderShow(const std::filesystem::path& projectPath)
{
    RenderingGame game(
        [](std::uint32_t& w, std::uint32_t& h) {
            w = Width;
            h = Height;
        },
        Library::TargetKind::ExportWindow);
    game.SetSeed(11);
    game.SetProjectPath(projectPath);
    game.CreateSizedObjects();
    game.Prepare();
    game.SetCaptureLimit(FramesPerSecond, static_cast<std::int32_t>(Duration));
    game.Clock().fixedStep = 1.0 / FramesPerSecond;
    std::vector<QImage> frames;
    bool lastFrame = false;
    for (long frame = 0; !lastFrame && frames.size() < ShowTimes.size(); ++frame) {
        game.RunFrame();
        game.CaptureFrame(lastFrame);
        if (std::lround(ShowTimes[frames.size()] * FramesPerSecond) == frame) {
            frames.push_back(Captured(game));
        }
    }
    return frames;
}

struct Difference {
    int pixels = 0;     // pixels with any channel off
    int largest = 0;    // the largest difference of one channel, 0..255
    double mean = 0.0;  // of the largest channel difference per pixel, over all pixels
    QImage picture;     // each pixel's largest channel difference, as grey, scaled up to be seen
};

// What a frame may differ by from its reviewed picture: nothing on the renderer that made the
// pictures; on another, a few samples rounded differently, but no shifted edge or changed colour.
struct Tolerance {
    int largest = 0;
    double mean = 0.0;
};

constexpr Tolerance SameRenderer{0, 0.0};
constexpr Tolerance OtherRenderer{8, 0.25};
constexpr int DiffPictureGain = 8;

Difference Compare(const QImage& actual, const QImage& expected)
{
    Difference difference;
    difference.picture = QImage(actual.size(), QImage::Format_Grayscale8);
    long long sum = 0;
    for (int y = 0; y < actual.height(); ++y) {
        auto* diffRow = difference.picture.scanLine(y);
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const int largest = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                std::abs(qBlue(a) - qBlue(e))});
            difference.pixels += largest > 0 ? 1 : 0;
            difference.largest = std::max(difference.largest, largest);
            sum += largest;
            diffRow[x] = static_cast<uchar>(std::min(255, largest * DiffPictureGain));
        }
    }
    difference.mean = static_cast<double>(sum) / std::max(1, actual.width() * actual.height());
    return difference;
}

bool Within(const Difference& difference, const Tolerance& tolerance)
{
    return difference.largest <= tolerance.largest && difference.mean <= tolerance.mean;
}

// Writes the frame and its difference picture where a failing run can be looked at; returns the
// frame's path.
std::filesystem::path KeepForReview(std::size_t index, const QImage& frame, const Difference& difference)
{
    const auto folder = std::filesystem::temp_directory_path();
    const auto stem = "show-frame-" + std::to_string(index);
    const auto actual = folder / (stem + "-actual.png");
    frame.save(QString::fromStdString(actual.string()), "PNG");
    difference.picture.save(QString::fromStdString((folder / (stem + "-diff.png")).string()), "PNG");
    return actual;
}

// The pictures were made with one rasterizer; another may round a few samples differently.
bool SameRendererAsReferences()
{
    std::ifstream file(ReferenceFolder / "renderer.txt");
    std::string recorded;
    std::getline(file, recorded);
    return recorded == Library::FactorySingleton::RendererName();
}

void WriteReferences(const std::vector<QImage>& frames)
{
    std::filesystem::create_directories(ReferenceFolder);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].save(QString::fromStdString(ReferencePath(i).string()), "PNG");
    }
    std::ofstream(ReferenceFolder / "renderer.txt") << Library::FactorySingleton::RendererName() << '\n';
}

TEST(ReferenceFramesTest, WholeShowMatchesItsReviewedPictures)
{
    ShowFolder folder;
    const auto frames = RenderShow(folder.Save(MakeShow(folder)));
    ASSERT_EQ(frames.size(), ShowTimes.size());
    if (std::getenv("PELLORA_UPDATE_REFERENCES") != nullptr) {
        WriteReferences(frames);
        GTEST_SKIP() << "reference pictures written to " << ReferenceFolder;
    }
    const Tolerance tolerance = SameRendererAsReferences() ? SameRenderer : OtherRenderer;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QImage expected(QString::fromStdString(ReferencePath(i).string()));
        ASSERT_FALSE(expected.isNull()) << ReferencePath(i);
        const Difference difference = Compare(frames[i], expected.convertToFormat(QImage::Format_RGB32));
        if (!Within(difference, tolerance)) {
            ADD_FAILURE() << "show time " << ShowTimes[i] << " s: " << difference.pixels << " pixels differ, by up to "
                          << difference.largest << " (allowed " << tolerance.largest << "), " << difference.mean
                          << " on average (allowed " << tolerance.mean << "); the frame is in "
                          << KeepForReview(i, frames[i], difference) << ", beside it the difference (-diff.png)";
        }
    }
}

} // namespace
} // namespace Rendering::Testing
