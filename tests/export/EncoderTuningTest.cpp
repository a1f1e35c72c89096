// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/EncoderTuning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Export::EncoderFamily;
using Export::ExportJob;

// One row: a quality-vs-speed value with the software preset name, NVENC preset and VAAPI
// compression level it must map to.
struct PresetCase {
    int mQualityVsSpeed;
    const char* mSoftware;
    const char* mNvenc;
    int32_t mVaapiLevel;
};

// Names each parameter by its value in the test output.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.mQualityVsSpeed;
}

class PresetTest : public ::testing::TestWithParam<PresetCase> {};

// The dialog's seven choices, and the values it never sends.
TEST_P(PresetTest, MapsQualityVsSpeedOntoPresetsWithTheDefaultInTheMiddle)
{
    const PresetCase& c = GetParam();
    EXPECT_EQ(Export::SoftwarePreset(c.mQualityVsSpeed), c.mSoftware);
    EXPECT_EQ(Export::NvencPreset(c.mQualityVsSpeed), c.mNvenc);
    EXPECT_EQ(Export::VaapiCompressionLevel(c.mQualityVsSpeed), c.mVaapiLevel);
}

// 0, 20, 40, 50, 60, 80 and 100 map to the presets from fastest to slowest, with 50 on medium / p4
// / 4. Values outside 0 to 100 give empty names and level 0.
INSTANTIATE_TEST_SUITE_P(DialogValues, PresetTest,
    ::testing::Values(PresetCase{0, "ultrafast", "p1", 7}, PresetCase{20, "veryfast", "p2", 6},
        PresetCase{40, "fast", "p3", 5}, PresetCase{50, "medium", "p4", 4}, PresetCase{60, "slow", "p5", 3},
        PresetCase{80, "slower", "p6", 2}, PresetCase{100, "veryslow", "p7", 1}, PresetCase{101, "", "", 0},
        PresetCase{120, "", "", 0}, PresetCase{-1, "", "", 0}));

struct CrfCase {
    int32_t mQuality;
    int32_t mH264;
    int32_t mHevc;
};

// 100 is visually lossless, 0 the smallest acceptable; the export default sits near the top.
TEST(QualityToCrf, RunsFromSmallestAcceptableToVisuallyLossless)
{
    // Qualities are clamped, so -5 maps like 0 and 150 like 100. HEVC sits two above H.264 in each
    // row. kDefaultQuality gives 18 and 20.
    const CrfCase cases[] = {{-5, 40, 42}, {0, 40, 42}, {50, 28, 30}, {ExportJob::kDefaultQuality, 18, 20},
        {100, 16, 18}, {150, 16, 18}};
    for (const CrfCase& c : cases) {
        EXPECT_EQ(Export::QualityToCrf(true, c.mQuality), c.mH264) << c.mQuality;
        EXPECT_EQ(Export::QualityToCrf(false, c.mQuality), c.mHevc) << c.mQuality;
    }
    // The H.264 CRF never rises as the quality goes up one step anywhere in 0 to 100.
    for (int quality = 1; quality <= 100; ++quality) {
        EXPECT_LE(Export::QualityToCrf(true, quality), Export::QualityToCrf(true, quality - 1)) << quality;
    }
}

// The codec fields and options ApplyTuning left behind, read back so the tests can compare plain
// values.
struct Applied {
    int mCompressionLevel = 0;
    int64_t mBitRate = 0;
    int64_t mMaxRate = 0;
    int mBufferSize = 0;
    int mThreads = 0;
    std::string mOptions; // "key=value;" in FFmpeg's order
};

// Starts from a fresh codec context with threads and compression level at 0, so any other value
// comes from ApplyTuning.
Applied Apply(EncoderFamily family, const ExportJob& job)
{
    // A context allocated without a codec carries no encoder's own defaults.
    Export::CodecContextPtr codec(avcodec_alloc_context3(nullptr));
    codec->thread_count = 0;
    codec->compression_level = 0;
    Export::Dictionary options;
    Export::ApplyTuning(family, job, *codec, options);
    Applied applied{codec->compression_level, codec->bit_rate, codec->rc_max_rate, codec->rc_buffer_size,
        codec->thread_count, {}};
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, so the loop walks them all in
    // the order they were set.
    while ((entry = av_dict_get(*options.Address(), "", entry, AV_DICT_IGNORE_SUFFIX))) {
        applied.mOptions += std::string(entry->key) + "=" + entry->value + ";";
    }
    return applied;
}

// 3 Mb/s, two threads and quality-vs-speed 80 (slower / p6 / level 2). Quality 150 is clamped to
// 100, which gives CRF 16 for H.264 and 18 for HEVC.
ExportJob TunedJob(int32_t rateMode, bool h264 = true)
{
    ExportJob job;
    job.mH264 = h264;
    job.mBitRate = 3000000;
    job.mWorkerThreads = 2;
    job.mQualityVsSpeed = 80;
    job.mRateMode = rateMode;
    job.mQuality = 150;
    return job;
}

// With mHardware false, the job's threads, preset and rate mode must leave the codec and options
// untouched; only the bit rate is set.
TEST(ApplyTuning, SoftwareOnlySetsNothingButTheBitRate)
{
    ExportJob job = TunedJob(2);
    job.mHardware = false;
    const Applied applied = Apply(EncoderFamily::X264, job);
    EXPECT_EQ(applied.mBitRate, 3000000);
    EXPECT_EQ(applied.mThreads, 0);
    EXPECT_EQ(applied.mCompressionLevel, 0);
    EXPECT_EQ(applied.mOptions, "");
}

struct RateCase {
    EncoderFamily mFamily;
    bool mH264;
    int32_t mRateMode;
    int64_t mBitRate;
    int64_t mMaxRate;
    const char* mOptions;
    int mCompressionLevel = 0;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << "family " << static_cast<int>(c.mFamily) << " rate mode " << c.mRateMode;
}

class RateModeTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateModeTest, SetsThreadsPresetAndRateControl)
{
    const RateCase& c = GetParam();
    // Every case uses the tuned job, so the two worker threads must reach thread_count.
    const Applied applied = Apply(c.mFamily, TunedJob(c.mRateMode, c.mH264));
    EXPECT_EQ(applied.mThreads, 2);
    EXPECT_EQ(applied.mBitRate, c.mBitRate);
    EXPECT_EQ(applied.mMaxRate, c.mMaxRate);
    // The buffer size must follow the max rate: 0 unless the rate mode is 3.
    EXPECT_EQ(applied.mBufferSize, static_cast<int>(c.mMaxRate));
    EXPECT_EQ(applied.mOptions, c.mOptions);
    EXPECT_EQ(applied.mCompressionLevel, c.mCompressionLevel);
}

// Rate modes 0 and 1 keep the bit rate, and mode 2 drops it for a constant quality (crf, cq or qp)
// of 16 or 18. Mode 3 also sets max rate and buffer to the bit rate. NVENC uses vbr for modes 1
// and 2 and cbr for mode 3. VAAPI takes no preset option but a compression level of 2 from the
// speed 80.
INSTANTIATE_TEST_SUITE_P(Modes, RateModeTest,
    ::testing::Values(RateCase{EncoderFamily::X264, true, 0, 3000000, 0, "preset=slower;"},
        RateCase{EncoderFamily::X264, true, 1, 3000000, 0, "preset=slower;"},
        RateCase{EncoderFamily::X264, true, 2, 0, 0, "preset=slower;crf=16;"},
        RateCase{EncoderFamily::X265, false, 2, 0, 0, "preset=slower;crf=18;"},
        RateCase{EncoderFamily::X265, false, 3, 3000000, 3000000, "preset=slower;"},
        RateCase{EncoderFamily::Nvenc, true, 1, 3000000, 0, "preset=p6;rc=vbr;"},
        RateCase{EncoderFamily::Nvenc, true, 2, 0, 0, "preset=p6;rc=vbr;cq=16;"},
        RateCase{EncoderFamily::Nvenc, false, 2, 0, 0, "preset=p6;rc=vbr;cq=18;"},
        RateCase{EncoderFamily::Nvenc, true, 3, 3000000, 3000000, "preset=p6;rc=cbr;"},
        RateCase{EncoderFamily::Vaapi, true, 1, 3000000, 0, "rc_mode=VBR;", 2},
        RateCase{EncoderFamily::Vaapi, true, 2, 0, 0, "rc_mode=CQP;qp=16;", 2},
        RateCase{EncoderFamily::Vaapi, false, 2, 0, 0, "rc_mode=CQP;qp=18;", 2},
        RateCase{EncoderFamily::Vaapi, true, 3, 3000000, 3000000, "rc_mode=CBR;", 2}));

} // namespace
