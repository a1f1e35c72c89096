// SPDX-License-Identifier: GPL-3.0-or-later
// The encoder thread's own colour conversion against the general converter it stands in for: the
// export hands the encoder either one's pictures, so they must not differ visibly anywhere.
#include "export/PlanarConversion.h"
#include "export/FFmpegSupport.h"
#include "export/VideoTrack.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Size {
    int32_t width;
    int32_t height;
};

// Ramps on the left half; on the right, saturated colours in blocks three pixels wide and high (so
// that colour edges fall inside the two-by-two blocks chroma covers and between them) mixed with
// noise, the fourth byte random as the one-sample read-back leaves it.
std::vector<uint8_t> TestPicture(Size size)
{
    constexpr std::array<std::array<uint8_t, 3>, 6> kPalette{
        {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}, {0, 0, 0}, {0, 255, 255}}};
    std::mt19937 random(7);
    std::vector<uint8_t> picture(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    for (int32_t y = 0; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) {
            uint8_t* pixel = &picture[(static_cast<std::size_t>(y) * size.width + x) * 4];
            if (x < size.width / 2) {
                const auto red = static_cast<uint8_t>(x * 255 / std::max(1, size.width / 2 - 1));
                const auto green = static_cast<uint8_t>(y * 255 / std::max(1, size.height - 1));
                pixel[0] = static_cast<uint8_t>(255 - (red + green) / 2);
                pixel[1] = green;
                pixel[2] = red;
            } else if ((x + y) % 7 == 0) {
                for (int channel = 0; channel < 3; ++channel) {
                    pixel[channel] = static_cast<uint8_t>(random());
                }
            } else {
                const auto& colour = kPalette[static_cast<std::size_t>(x / 3 + (y / 3) * 5) % kPalette.size()];
                std::copy(colour.begin(), colour.end(), pixel);
            }
            pixel[3] = static_cast<uint8_t>(random());
        }
    }
    return picture;
}

Export::FramePtr PlanarPicture(Size size)
{
    Export::FramePtr picture = Export::AllocateFrame();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = size.width;
    picture->height = size.height;
    Export::CheckFFmpeg(av_frame_get_buffer(picture.get(), 0), "Could not allocate a frame");
    return picture;
}

// The largest difference between two pictures' planes, with where it is.
std::string LargestDifference(const AVFrame& ours, const AVFrame& reference, Size size, int& largest)
{
    std::string where;
    largest = 0;
    for (int plane = 0; plane < 3; ++plane) {
        const int32_t width = plane == 0 ? size.width : size.width / 2;
        const int32_t height = plane == 0 ? size.height : size.height / 2;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int difference = std::abs(ours.data[plane][y * ours.linesize[plane] + x]
                    - reference.data[plane][y * reference.linesize[plane] + x]);
                if (difference > largest) {
                    largest = difference;
                    where = "plane " + std::to_string(plane) + ", x " + std::to_string(x) + ", y " + std::to_string(y);
                }
            }
        }
    }
    return where;
}

class PlanarConversion : public testing::TestWithParam<Size> { };

TEST_P(PlanarConversion, MatchesTheGeneralConverterWithinOneStep)
{
    const Size size = GetParam();
    ASSERT_TRUE(Export::PlanarYuvConverts(size.width, size.height));
    const std::vector<uint8_t> bgr0 = TestPicture(size);
    const int stride = size.width * 4;

    const Export::FramePtr reference = PlanarPicture(size);
    const uint8_t* source = bgr0.data();
    const Export::SwsContextPtr converter = Export::CreateColourConverter(
        size.width, size.height, Export::FrameLayout::Bgr0, AV_PIX_FMT_YUV420P);
    sws_scale(converter.get(), &source, &stride, 0, size.height, reference->data, reference->linesize);

    Export::PlanarYuvConverter planar(size.width, size.height);
    const Export::FramePtr ours = PlanarPicture(size);
    planar.Convert(bgr0.data(), stride, Export::FrameLayout::Bgr0, *ours);
    int largest = 0;
    const std::string where = LargestDifference(*ours, *reference, size, largest);
    EXPECT_LE(largest, 1) << where;

    // The same picture stored bottom-up, read from its last memory row backwards, converts alike,
    // through the same converter (its working rows from the first picture must not leak in).
    std::vector<uint8_t> flipped(bgr0.size());
    for (int32_t y = 0; y < size.height; ++y) {
        std::copy_n(&bgr0[static_cast<std::size_t>(y) * stride], stride,
            &flipped[static_cast<std::size_t>(size.height - 1 - y) * stride]);
    }
    const Export::FramePtr fromBottomUp = PlanarPicture(size);
    const uint8_t* flippedTop = &flipped[static_cast<std::size_t>(size.height - 1) * stride];
    planar.Convert(flippedTop, -stride, Export::FrameLayout::Bgr0, *fromBottomUp);
    LargestDifference(*fromBottomUp, *ours, size, largest);
    EXPECT_EQ(largest, 0);

    // The same picture stored red first converts alike: by ours exactly, by the general converter
    // (which the encoder falls back on) as it did the blue-first picture.
    std::vector<uint8_t> rgb0 = bgr0;
    for (std::size_t at = 0; at < rgb0.size(); at += 4) {
        std::swap(rgb0[at], rgb0[at + 2]);
    }
    const Export::FramePtr redFirst = PlanarPicture(size);
    planar.Convert(rgb0.data(), stride, Export::FrameLayout::Rgb0, *redFirst);
    LargestDifference(*redFirst, *ours, size, largest);
    EXPECT_EQ(largest, 0);
    const Export::FramePtr redFirstReference = PlanarPicture(size);
    const uint8_t* redFirstSource = rgb0.data();
    const Export::SwsContextPtr redFirstConverter = Export::CreateColourConverter(
        size.width, size.height, Export::FrameLayout::Rgb0, AV_PIX_FMT_YUV420P);
    sws_scale(redFirstConverter.get(), &redFirstSource, &stride, 0, size.height, redFirstReference->data,
        redFirstReference->linesize);
    LargestDifference(*redFirstReference, *reference, size, largest);
    EXPECT_EQ(largest, 0);
}

TEST(PlanarConversion, RefusesPicturesNotInPixels)
{
    Export::PlanarYuvConverter planar(64, 36);
    const std::vector<uint8_t> nv12(64 * 36 * 3 / 2);
    const Export::FramePtr picture = PlanarPicture({64, 36});
    EXPECT_THROW(planar.Convert(nv12.data(), 64, Export::FrameLayout::Nv12, *picture), std::invalid_argument);
}

// The smallest picture converted; one whose chroma rows and columns are odd in number; a 1080p frame.
INSTANTIATE_TEST_SUITE_P(Sizes, PlanarConversion,
    testing::Values(Size{2, 8}, Size{64, 36}, Size{198, 110}, Size{1920, 1080}),
    [](const testing::TestParamInfo<Size>& test) {
        return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
    });

TEST(PlanarConversion, TakesEvenSizesOfEightRowsOrMoreOnly)
{
    for (const Size size : {Size{0, 0}, Size{1, 8}, Size{3, 8}, Size{2, 9}, Size{8, 6}, Size{2, 2}}) {
        EXPECT_FALSE(Export::PlanarYuvConverts(size.width, size.height)) << size.width << "x" << size.height;
        EXPECT_THROW(Export::PlanarYuvConverter(size.width, size.height), std::invalid_argument);
    }
}

} // namespace
