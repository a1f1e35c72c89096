// SPDX-License-Identifier: GPL-3.0-or-later
// The GPU's NV12 frame against the video track's own conversion of the same presented picture: the
// export may hand the encoder either, so they must not differ visibly anywhere, edges included.
#include "../framework/QuadFixture.h"

#include "export/FFmpegSupport.h"
#include "export/VideoTrack.h"

#include "framework/FrameReadBack.h"
#include "framework/GpuHelpers.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

using PelloraTest::QuadScene;

struct ConversionCase {
    std::uint32_t width;
    std::uint32_t height;
    const char* samples; // the software device's samples a pixel
};

std::string Describe(const ConversionCase& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "Samples" + size.samples;
}

void PrintTo(const ConversionCase& size, std::ostream* out)
{
    *out << Describe(size);
}

// Ramps on the left half; on the right, blocks of saturated colours three pixels wide and high, so
// that colour edges fall inside the two-by-two pixel blocks chroma covers and between them. Alpha
// varies too: a one-sample target keeps the alpha blending left, which the conversion must ignore.
QImage TestPicture(std::uint32_t width, std::uint32_t height)
{
    constexpr std::array<QRgb, 6> kPalette = {
        qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 0)};
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = 128 + (x + y) % 128;
            if (x < picture.width() / 2) {
                const int red = x * 255 / std::max(1, picture.width() / 2 - 1);
                const int green = y * 255 / std::max(1, picture.height() - 1);
                picture.setPixel(x, y, qRgba(red, green, 255 - (red + green) / 2, alpha));
            } else {
                const QRgb colour = kPalette[static_cast<std::size_t>((x / 3) + (y / 3) * 5) % kPalette.size()];
                picture.setPixel(x, y, (colour & 0xFFFFFFu) | static_cast<QRgb>(alpha) << 24);
            }
        }
    }
    return picture;
}

// The largest difference of a plane's bytes, and where the first such difference is.
struct PlaneDifference {
    int largest = 0;
    std::size_t at = 0;
};

PlaneDifference Compare(std::span<const std::uint8_t> gpu, std::span<const std::uint8_t> reference)
{
    PlaneDifference difference;
    for (std::size_t index = 0; index < gpu.size(); ++index) {
        const int apart = std::abs(int{gpu[index]} - int{reference[index]});
        if (apart > difference.largest) {
            difference = {apart, index};
        }
    }
    return difference;
}

class Nv12Conversion : public testing::TestWithParam<ConversionCase> {
};

TEST_P(Nv12Conversion, MatchesTheVideoTracksConversionWithinOneStep)
{
    const ConversionCase& size = GetParam();
    setenv("PELLORA_SOFTWARE_SAMPLES", size.samples, 1);
    QuadScene scene(size.width, size.height);
    setenv("PELLORA_SOFTWARE_SAMPLES", "4", 1);
    Library::TextureRes texture;
    texture.CreateFromImage(scene.Game().Device(), TestPicture(size.width, size.height));
    scene.SetTexture(texture);
    scene.Draw(&Library::RasterizerStates::SolidNoCull, nullptr, 1.0f);

    const std::size_t lumaBytes = std::size_t{size.width} * size.height;
    std::vector<std::uint8_t> gpu;
    Library::FrameReadBack nv12(scene.Game(), 1, Library::PictureLayout::Nv12);
    ASSERT_EQ(nv12.PictureBytes(), lumaBytes * 3 / 2);
    nv12.ReadNow([&](std::span<const std::uint8_t> bytes) { gpu.assign(bytes.begin(), bytes.end()); });

    const std::vector<std::uint8_t> bgra = PelloraTest::ReadPresentedPicture(scene.Game());
    std::vector<std::uint8_t> reference(lumaBytes * 3 / 2);
    const auto width = static_cast<int>(size.width);
    const auto height = static_cast<int>(size.height);
    std::uint8_t* planes[4] = {reference.data(), reference.data() + lumaBytes, nullptr, nullptr};
    const int strides[4] = {width, width, 0, 0};
    const std::uint8_t* source = bgra.data();
    const int sourceStride = width * 4;
    const Export::SwsContextPtr converter
        = Export::CreateColourConverter(width, height, Export::FrameLayout::Bgr0, AV_PIX_FMT_NV12);
    sws_scale(converter.get(), &source, &sourceStride, 0, height, planes, strides);

    const std::span<const std::uint8_t> gpuBytes(gpu);
    const std::span<const std::uint8_t> referenceBytes(reference);
    for (const auto& [name, start, count] : {std::tuple{"Y", std::size_t{0}, lumaBytes},
             std::tuple{"U, V", lumaBytes, lumaBytes / 2}}) {
        const PlaneDifference difference
            = Compare(gpuBytes.subspan(start, count), referenceBytes.subspan(start, count));
        EXPECT_LE(difference.largest, 1) << name << " plane, byte " << difference.at % size.width << " of row "
                                         << difference.at / size.width;
    }
}

// 64 x 36 is the smallest frame the export tests render, 16 x 8 the smallest height the GPU
// converts; 196 x 110 has an odd number of texels a row and of chroma rows.
INSTANTIATE_TEST_SUITE_P(Sizes, Nv12Conversion,
    testing::Values(ConversionCase{16, 8, "1"}, ConversionCase{64, 36, "1"}, ConversionCase{64, 36, "4"},
        ConversionCase{196, 110, "1"}),
    [](const testing::TestParamInfo<ConversionCase>& test) { return Describe(test.param); });

} // namespace
