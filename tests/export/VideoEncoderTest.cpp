// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/VideoEncoder.h"

#include "MediaProbe.h"
#include "FileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace ExportTest;
using Export::ExportJob;
using Export::ExportProgress;
using Export::VideoEncoder;

// Each test gets a fresh folder named after its suite and test. The default job is 160 x 90 at 30
// fps for 2 s, which is 60 frames.
class VideoEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = std::filesystem::temp_directory_path() / "pellora-encoder-test"
            / (std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what an earlier run of the same test left, which would otherwise disturb the
        // empty-folder and part-file checks.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        mJob.mOutputPath = mFolder / "out.mp4";
        mJob.mWidth = 160;
        mJob.mHeight = 90;
        mJob.mFPS = 30;
        mJob.mDuration = 2;
        mJob.mBitRate = 400000;
    }

    // Builds a new encoder from the current mJob on each call, so a test may change mJob between
    // encodes. The error text is taken before the encoder goes away.
    bool Encode(Export::FrameSource& source)
    {
        VideoEncoder encoder(mJob, mProgress);
        const bool ok = encoder.Run(source);
        mError = encoder.ErrorMessage();
        return ok;
    }

    bool Encode()
    {
        SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
        return Encode(frames);
    }

    std::filesystem::path mFolder;
    ExportJob mJob;
    ExportProgress mProgress;
    std::string mError;
};

TEST_F(VideoEncoderTest, WritesEveryFrameOfH264HighWithIndexInFront)
{
    // Counts the completion callback; a finished export must call it exactly once.
    int notices = 0;
    mProgress.mOnVideoEncoded = [&] { ++notices; };
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
    ASSERT_TRUE(Encode(frames)) << mError;

    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mStreams, 1);
    EXPECT_FALSE(facts.mAudio);
    EXPECT_EQ(facts.mVideo->mCodec, AV_CODEC_ID_H264);
    EXPECT_EQ(facts.mVideo->mProfile, FF_PROFILE_H264_HIGH);
    // One time stamp per frame: all 60 frames of 2 s at 30 fps reached the file.
    EXPECT_EQ(facts.mVideo->mPts.size(), 60u);
    EXPECT_NEAR(facts.mVideo->mDuration, 2.0, 1e-6);
    std::vector<int64_t> pts = facts.mVideo->mPts;
    // Sorting first lets adjacent_find spot a repeated stamp whatever order the frames were stored
    // in.
    std::sort(pts.begin(), pts.end());
    EXPECT_TRUE(std::adjacent_find(pts.begin(), pts.end()) == pts.end()) << "two frames share a time stamp";

    // The index box must come before the media data box, so playback can start before the whole
    // file is read.
    const std::vector<std::string> boxes = TopLevelBoxes(mJob.mOutputPath);
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    ASSERT_NE(moov, boxes.end());
    EXPECT_LT(moov, std::find(boxes.begin(), boxes.end(), "mdat"));

    // The source gave exactly the 60 frames and was stopped once.
    EXPECT_EQ(frames.mDelivered, 60);
    EXPECT_EQ(frames.mStopCalls, 1);
    EXPECT_EQ(mProgress.FramesTotal, 60);
    EXPECT_EQ(mProgress.FramesDone, 60);
    EXPECT_TRUE(mProgress.VideoEncoded);
    EXPECT_EQ(notices, 1);
    // A successful export leaves no part file behind in the folder.
    EXPECT_TRUE(PartFiles(mFolder).empty());
}

TEST_F(VideoEncoderTest, HevcIsMainProfileTaggedHvc1)
{
    // The case is skipped, not failed, when no software HEVC encoder exists.
    if (!VideoEncoder::HasHevcEncoder(true)) {
        GTEST_SKIP() << "no software HEVC encoder on this machine";
    }
    mJob.mH264 = false;
    // One second at 30 fps gives the 30 frames checked below.
    mJob.mDuration = 1;
    ASSERT_TRUE(Encode()) << mError;
    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mCodec, AV_CODEC_ID_HEVC);
    EXPECT_EQ(facts.mVideo->mProfile, FF_PROFILE_HEVC_MAIN);
    EXPECT_EQ(facts.mVideo->mTag, MKTAG('h', 'v', 'c', '1'));
    EXPECT_EQ(facts.mVideo->mPts.size(), 30u);
}

TEST_F(VideoEncoderTest, CancelKeepsAPlayableFileOfTheFramesWritten)
{
    int notices = 0;
    mProgress.mOnVideoEncoded = [&] { ++notices; };
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
    // The flag becomes true just after the 12th frame is delivered. Run still succeeds, and the
    // file keeps those frames: 12 / 30 = 0.4 s.
    frames.mAfterFrame = [&](int delivered) { mProgress.ExportCancelled = delivered == 12; };
    ASSERT_TRUE(Encode(frames)) << mError;

    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mPts.size(), 12u);
    EXPECT_NEAR(facts.mVideo->mDuration, 12.0 / 30, 1e-6);
    EXPECT_EQ(mProgress.FramesDone, 12);
    // A cancelled export is not complete, so the flag stays false and the callback never fires.
    EXPECT_FALSE(mProgress.VideoEncoded);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(frames.mStopCalls, 1);
}

// The source runs dry after 1 or 7 frames, well short of the 60 the job asks for.
class SourceEndTest : public VideoEncoderTest, public ::testing::WithParamInterface<int> {};

TEST_P(SourceEndTest, SourceEndingEarlyKeepsTheFramesItGave)
{
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
    frames.mFrameLimit = GetParam();
    ASSERT_TRUE(Encode(frames)) << mError;
    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    // The frames that did arrive are kept, but the export is not counted as complete.
    EXPECT_EQ(facts.mVideo->mPts.size(), static_cast<size_t>(GetParam()));
    EXPECT_FALSE(mProgress.VideoEncoded);
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, SourceEndTest, ::testing::Values(1, 7));

TEST_F(VideoEncoderTest, NoFrameAtAllWritesNoFile)
{
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
    // A source with no frame at all makes Run fail. The folder stays empty: no output and no part
    // file.
    frames.mFrameLimit = 0;
    EXPECT_FALSE(Encode(frames));
    EXPECT_EQ(mError, "No frame was rendered, so no video was written");
    EXPECT_TRUE(std::filesystem::is_empty(mFolder));
}

// Music in the formats users bring, at rates and channel counts other than the output's, shorter
// and longer than the 2-second video.
struct MusicCase {
    const char* mName;
    const char* mFileName;
    // Which encoder writes the music file; the case's file name gives its container.
    const char* mEncoder; // nullptr: a hand-written PCM WAV
    // Length of the music written; the expected audio length is this, capped at the video's 2 s.
    double mSeconds;
    int mRate;
    int mChannels;
    // Adds a picture stream to the music file, so it has two streams and the encoder must pick the
    // sound.
    bool mCover;
    double mExpectedSeconds;
};

void PrintTo(const MusicCase& c, std::ostream* os)
{
    *os << c.mName;
}

class MusicTest : public VideoEncoderTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicTest, BecomesAacStereoAt44100CutAtTheVideoEnd)
{
    const MusicCase& music = GetParam();
    mJob.mMusicPath = mFolder / music.mFileName;
    if (music.mEncoder) {
        ASSERT_TRUE(WriteMusic(
            mJob.mMusicPath, music.mEncoder, music.mSeconds, music.mRate, music.mChannels, music.mCover));
    } else {
        WriteWav(mJob.mMusicPath, music.mSeconds, music.mRate, music.mChannels);
    }
    // Confirms the test music has the streams the case intends, before judging the export.
    ASSERT_EQ(Probe(mJob.mMusicPath).mStreams, music.mCover ? 2 : 1);
    ASSERT_TRUE(Encode()) << mError;

    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    ASSERT_TRUE(facts.mAudio);
    EXPECT_EQ(facts.mStreams, 2);
    EXPECT_EQ(facts.mVideo->mPts.size(), 60u);
    EXPECT_EQ(facts.mAudio->mCodec, AV_CODEC_ID_AAC);
    EXPECT_EQ(facts.mAudio->mSampleRate, 44100);
    EXPECT_EQ(facts.mAudio->mChannels, 2);
    // Allows 0.03 s either way; whatever the input, the audio never outlasts the 2 s video.
    EXPECT_NEAR(facts.mAudio->mDuration, music.mExpectedSeconds, 0.03);
    EXPECT_LE(facts.mAudio->mDuration, 2.0);
    EXPECT_TRUE(std::is_sorted(facts.mAudio->mPts.begin(), facts.mAudio->mPts.end()));
}

INSTANTIATE_TEST_SUITE_P(Formats, MusicTest,
    ::testing::Values(MusicCase{"ShortWavMono22050", "music.wav", nullptr, 1.0, 22050, 1, false, 1.0},
        MusicCase{"LongWavStereo48000", "music.wav", nullptr, 3.0, 48000, 2, false, 2.0},
        MusicCase{"ExactWavStereo44100", "music.wav", nullptr, 2.0, 44100, 2, false, 2.0},
        MusicCase{"M4aWithCover", "music.m4a", "aac", 1.0, 48000, 2, true, 1.0},
        MusicCase{"Mp3WithCover", "music.mp3", "libmp3lame", 3.0, 32000, 1, true, 2.0}),
    [](const auto& test) { return std::string(test.param.mName); });

TEST_F(VideoEncoderTest, MusicWithoutSamplesGivesASilentVideo)
{
    mJob.mMusicPath = mFolder / "empty.wav";
    // A WAV of zero seconds still gives a successful export, just without an audio stream.
    WriteWav(mJob.mMusicPath, 0.0, 44100, 2);
    ASSERT_TRUE(Encode()) << mError;
    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mPts.size(), 60u);
    EXPECT_FALSE(facts.mAudio);
}

// The show's music as the viewer hears it: a tone at the AAC encoder's level, a small fast video.
class MusicEndTest : public VideoEncoderTest {
protected:
    // Exports a 64 x 36, 10 fps video of showSeconds with one WAV per tone (length, pitch). The
    // first tone is the main music and each later one goes to mMoreMusic in order. Returns the
    // decoded sound, taken at 44100 samples per second.
    std::vector<float> ExportWithMusic(unsigned showSeconds, std::vector<std::pair<double, double>> tones)
    {
        mJob.mWidth = 64;
        mJob.mHeight = 36;
        mJob.mFPS = 10;
        mJob.mDuration = showSeconds;
        for (size_t i = 0; i < tones.size(); ++i) {
            const auto path = mFolder / ("tone" + std::to_string(i) + ".wav");
            WriteWav(path, tones[i].first, 44100, 2, tones[i].second);
            (i == 0 ? mJob.mMusicPath : mJob.mMoreMusic.emplace_back()) = path;
        }
        EXPECT_TRUE(Encode()) << mError;
        return DecodeSound(mJob.mOutputPath);
    }

    // The RMS of a sine with peak 8000 on a 32768 full scale: 8000 / 32768 / √2 ≈ 0.173.
    static constexpr double kToneRms = 8000.0 / 32768.0 / 1.41421356;
};

TEST_F(MusicEndTest, LongerMusicFadesOutOverTheLastThreeSeconds)
{
    // 12 s of music in a 9 s show: full level at 5–6 s, then the last three seconds fade.
    const std::vector<float> sound = ExportWithMusic(9, {{12.0, 440.0}});
    EXPECT_NEAR(Rms(sound, 5.0, 6.0), kToneRms, 0.1 * kToneRms);
    // Starting from the 5.5–6.0 s window means the very first fade window, 6.0–6.5 s, must already
    // be quieter.
    double previous = Rms(sound, 5.5, 6.0);
    for (double from = 6.0; from < 9.0; from += 0.5) {
        const double level = Rms(sound, from, from + 0.5);
        EXPECT_LT(level, previous) << "from " << from << " s";
        previous = level;
    }
    EXPECT_LT(previous, 0.03 * kToneRms);
    // The sound is cut at the show's 9 s, not left to run the music's 12 s.
    EXPECT_NEAR(static_cast<double>(sound.size()) / 44100, 9.0, 0.03);
}

TEST_F(MusicEndTest, MusicATenthLongerThanTheShowStillEndsInSilence)
{
    // Music only 0.1 s longer than the show still fades, so its last tenth of a second is under 1%
    // of the tone's level.
    const std::vector<float> sound = ExportWithMusic(4, {{4.1, 440.0}});
    EXPECT_NEAR(Rms(sound, 1.0, 2.0), kToneRms, 0.1 * kToneRms);
    EXPECT_LT(Rms(sound, 3.9, 4.0), 0.01 * kToneRms);
}

TEST_F(MusicEndTest, RepeatPlaysShortMusicAgainUntilTheShowEnds)
{
    mJob.mRepeatMusic = true;
    // A 3 s track repeated in a 10 s show: 7–8 s falls in the third play (6–9 s), so it is still
    // loud there.
    const std::vector<float> repeated = ExportWithMusic(10, {{3.0, 440.0}});
    EXPECT_GT(Rms(repeated, 7.0, 8.0), 0.5 * kToneRms);
    EXPECT_NEAR(static_cast<double>(repeated.size()) / 44100, 10.0, 0.03);

    mJob.mRepeatMusic = false;
    mJob.mMoreMusic.clear();
    const std::vector<float> once = ExportWithMusic(10, {{3.0, 440.0}});
    // Without repeat the sound ends with the music at about 3 s, though the video lasts 10 s.
    EXPECT_NEAR(static_cast<double>(once.size()) / 44100, 3.0, 0.05);
}

// Counts rising zero crossings per second between two times: the tone's pitch.
double Pitch(const std::vector<float>& sound, double from, double to)
{
    // Counts negative-to-non-negative steps between the two times; a 440 Hz tone gives about 440 a
    // second.
    int crossings = 0;
    for (auto i = static_cast<size_t>(from * 44100); i + 1 < static_cast<size_t>(to * 44100); ++i) {
        crossings += sound[i] < 0 && sound[i + 1] >= 0;
    }
    return crossings / (to - from);
}

TEST_F(MusicEndTest, SeveralTracksPlayBackToBackWithoutAGap)
{
    // Two 1.5 s tracks, 440 Hz then 880 Hz; each pitch is measured 0.2 s clear of the seam at 1.5
    // s.
    const std::vector<float> sound = ExportWithMusic(6, {{1.5, 440.0}, {1.5, 880.0}});
    EXPECT_NEAR(Pitch(sound, 0.2, 1.3), 440.0, 5.0);
    EXPECT_NEAR(Pitch(sound, 1.7, 2.8), 880.0, 5.0);
    // The longest quiet stretch around the seam stays under one AAC frame of 1024 samples.
    size_t quiet = 0;
    size_t longest = 0;
    // Tracks the longest run of near-silent samples between 1 s and 2 s; a loud sample resets the
    // run.
    for (size_t i = 44100; i < 2 * 44100; ++i) {
        quiet = std::abs(sound[i]) < 0.01F ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 1024u);
    // Without repeat, the sound is the two tracks' 3 s, not the show's 6 s.
    EXPECT_NEAR(static_cast<double>(sound.size()) / 44100, 3.0, 0.05);
}

TEST_F(VideoEncoderTest, AnUnreadableLaterTrackRefusesTheExportByName)
{
    mJob.mMusicPath = mFolder / "first.wav";
    WriteWav(mJob.mMusicPath, 1.0, 44100, 2);
    // Only the second track is bad. The first plays fine, yet the export is refused, names that
    // file, and writes no output.
    mJob.mMoreMusic = {mFolder / "second.mp3"};
    std::ofstream(mJob.mMoreMusic[0]) << "not music";
    EXPECT_FALSE(Encode());
    EXPECT_NE(mError.find("second.mp3"), std::string::npos) << mError;
    EXPECT_FALSE(std::filesystem::exists(mJob.mOutputPath));
}

// A bottom-up picture must come out upright and a top-down one unchanged, in the right colours.
class ColourTest : public VideoEncoderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ColourTest, DecodedPictureMatchesTheInput)
{
    const bool bottomUp = GetParam();
    const Bgr top{20, 40, 220};     // red
    const Bgr bottom{200, 120, 30}; // blue
    mJob.mDuration = 1;
    // A fixed rate mode keeps the two flat colours close enough for the ±6 check.
    mJob.mRateMode = 2;
    // The parameter chooses bottom-up rows. If these were not turned upright, top and bottom would
    // swap and both checks would fail.
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight, bottomUp);
    frames.mColours = [&](int) { return std::array<Bgr, 2>{top, bottom}; };
    ASSERT_TRUE(Encode(frames)) << mError;

    const std::vector<uint8_t> picture = FirstPicture(mJob.mOutputPath, mJob.mWidth, mJob.mHeight);
    ASSERT_EQ(picture.size(), static_cast<size_t>(mJob.mWidth * mJob.mHeight * 4));
    auto expectNear = [&](int y, const Bgr& colour) {
        // Samples the middle column. For y = 22 in a 160-wide picture: (22 × 160 + 80) × 4 =
        // 14400.
        const uint8_t* p = &picture[static_cast<size_t>((y * mJob.mWidth + mJob.mWidth / 2) * 4)];
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(p[c], colour[static_cast<size_t>(c)], 6) << "row " << y << " channel " << c;
        }
    };
    expectNear(mJob.mHeight / 4, top);
    expectNear(mJob.mHeight * 3 / 4, bottom);
}

INSTANTIATE_TEST_SUITE_P(RowOrders, ColourTest, ::testing::Values(true, false),
    [](const auto& test) { return std::string(test.param ? "BottomUp" : "TopDown"); });

// Every tuning the export dialog can send is accepted by the software encoders, and the profile
// stays what the file promises, even at the fastest preset.
struct TuningCase {
    const char* mName;
    bool mH264;
    bool mHardware;
    int32_t mRateMode;
    int32_t mQualityVsSpeed;
    int32_t mWorkerThreads;
};

void PrintTo(const TuningCase& c, std::ostream* os)
{
    *os << c.mName;
}

class TuningTest : public VideoEncoderTest, public ::testing::WithParamInterface<TuningCase> {};

// Each dialog combination must encode a 64 x 36, 10 fps, 1 s video, which is 10 frames, in the
// profile the file promises.
TEST_P(TuningTest, EncodesEveryFrame)
{
    const TuningCase& tuning = GetParam();
    // HEVC cases are skipped only when no software HEVC encoder exists.
    if (!tuning.mH264 && !VideoEncoder::HasHevcEncoder(true)) {
        GTEST_SKIP() << "no software HEVC encoder on this machine";
    }
    mJob.mWidth = 64;
    mJob.mHeight = 36;
    mJob.mFPS = 10;
    mJob.mDuration = 1;
    mJob.mH264 = tuning.mH264;
    mJob.mHardware = tuning.mHardware;
    mJob.mRateMode = tuning.mRateMode;
    mJob.mQualityVsSpeed = tuning.mQualityVsSpeed;
    mJob.mWorkerThreads = tuning.mWorkerThreads;
    ASSERT_TRUE(Encode()) << mError;
    const FileFacts facts = Probe(mJob.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mPts.size(), 10u);
    EXPECT_EQ(facts.mVideo->mProfile, tuning.mH264 ? FF_PROFILE_H264_HIGH : FF_PROFILE_HEVC_MAIN);
}

INSTANTIATE_TEST_SUITE_P(DialogChoices, TuningTest,
    ::testing::Values(TuningCase{"H264SoftwareOnly", true, false, 2, 50, 0},
        TuningCase{"H264VariableFastest", true, true, 1, 0, 1}, TuningCase{"H264QualityBest", true, true, 2, 100, 2},
        TuningCase{"H264ConstantNone", true, true, 3, 120, 4}, TuningCase{"HevcSoftwareOnly", false, false, 2, 50, 0},
        TuningCase{"HevcVariableFastest", false, true, 1, 0, 1}, TuningCase{"HevcQualityBest", false, true, 2, 100, 2},
        TuningCase{"HevcConstantNone", false, true, 3, 120, 4}),
    [](const auto& test) { return std::string(test.param.mName); });

// A photo-like picture, smooth shading under fine grain, panned one pixel per frame the way a slow
// camera move shows a photo: detail an encoder has to spend bits on, unlike flat test colours.
class PanningPicture : public Export::FrameSource {
public:
    // One pixel buffer, refilled on each frame.
    PanningPicture(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width * height * 4)) {}

    bool NextFrame(Export::FrameView& frame) override
    {
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) {
                // Adding the frame number to x shifts the whole pattern one pixel per frame.
                const int u = x + mFrame;
                // An integer hash of (u, y); grain % 17 − 8 adds −8..8 of noise to a shade of
                // 40..160.
                uint32_t grain = static_cast<uint32_t>(u) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
                grain = (grain ^ (grain >> 13)) * 0x5bd1e995u;
                const double shade = 100 + 60 * std::sin(u * 0.05) * std::cos(y * 0.07);
                const int value = static_cast<int>(shade) + static_cast<int>(grain % 17) - 8;
                uint8_t* p = &mPixels[static_cast<size_t>((y * mWidth + x) * 4)];
                // The value goes to all three channels. For example, 100 gives blue 50, green 100
                // and red 140; alpha is opaque.
                p[0] = static_cast<uint8_t>(value / 2);
                p[1] = static_cast<uint8_t>(value);
                p[2] = static_cast<uint8_t>(std::min(255, value + 40));
                p[3] = 255;
            }
        }
        ++mFrame;
        frame = {mPixels.data(), mWidth * 4, false};
        // Never runs dry, so only the job's length ends the export.
        return true;
    }
    void Stop() override {}

private:
    int mWidth;
    int mHeight;
    int mFrame = 0;
    std::vector<uint8_t> mPixels;
};

// The default quality must stay far below the sizes of the old near-lossless default while the
// slider still orders the sizes; the real figures come from bench/quality_bench.sh.
TEST_F(VideoEncoderTest, DefaultQualityKeepsADetailedPictureSmall)
{
    mJob.mWidth = 320;
    mJob.mHeight = 180;
    // Encodes into the same out.mp4 each time and turns its size into kbit/s. For example, 150000
    // bytes over 2 s is 1200000 bits / 1000 / 2 = 600 kbit/s.
    auto kbitPerSecond = [&](int32_t quality) {
        mJob.mQuality = quality;
        PanningPicture picture(mJob.mWidth, mJob.mHeight);
        EXPECT_TRUE(Encode(picture)) << mError;
        return static_cast<double>(std::filesystem::file_size(mJob.mOutputPath)) * 8 / 1000 / mJob.mDuration;
    };
    const double lowest = kbitPerSecond(0);
    const double standard = kbitPerSecond(ExportJob::kDefaultQuality);
    const double best = kbitPerSecond(100);
    EXPECT_LT(lowest, standard);
    EXPECT_LT(standard, best);
    // The default must also stay under 1200 kbit/s for this 320 x 180 picture.
    EXPECT_LT(standard, 1200.0);
}

// Whatever goes wrong, the message says what and the user's files stay as they were.
struct FailureCase {
    const char* mName;
    // Changes the job, and may make files in the folder, so that the encode must fail.
    std::function<void(ExportJob&, const std::filesystem::path& folder)> mBreak;
    // The error message must begin with this text.
    const char* mMessageStart;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.mName;
}

class FailureTest : public VideoEncoderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReportsAClearMessageAndLeavesTheTargetAlone)
{
    const FailureCase& failure = GetParam();
    {
        // A user's earlier video at the target path, which must survive every failure.
        std::ofstream keep(mJob.mOutputPath);
        keep << "the user's old video";
    }
    failure.mBreak(mJob, mFolder);
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
    EXPECT_FALSE(Encode(frames));
    // rfind from position 0 is a starts-with check.
    EXPECT_EQ(mError.rfind(failure.mMessageStart, 0), 0u) << mError;
    // Even a failed export stops the source exactly once.
    EXPECT_EQ(frames.mStopCalls, 1);
    EXPECT_FALSE(mProgress.VideoEncoded);

    // In the FolderIsAFile case this file is the one used as a folder, so it must also be intact.
    std::ifstream kept(mFolder / "out.mp4");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "the user's old video");
    EXPECT_TRUE(PartFiles(mFolder).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureTest,
    ::testing::Values(
        FailureCase{"MissingFolder",
            [](ExportJob& job, const auto& folder) { job.mOutputPath = folder / "missing" / "out.mp4"; },
            "Could not open output file '"},
        FailureCase{"FolderIsAFile",
            [](ExportJob& job, const auto& folder) { job.mOutputPath = folder / "out.mp4" / "video.mp4"; },
            "Could not open output file '"},
        FailureCase{"MissingMusic", [](ExportJob& job, const auto& folder) { job.mMusicPath = folder / "gone.mp3"; },
            "Could not open music file '"},
        FailureCase{"MusicIsNotSound",
            [](ExportJob& job, const auto& folder) {
                // A file whose name says MP3 but which holds only text.
                job.mMusicPath = folder / "notes.mp3";
                std::ofstream(job.mMusicPath) << "just some text, no sound at all\n";
            },
            "Could not open music file '"},
        FailureCase{"OddSize", [](ExportJob& job, const auto&) { job.mWidth = 161; }, "The video size 161x90"},
        FailureCase{"NoFrameRate", [](ExportJob& job, const auto&) { job.mFPS = 0; }, "The frame rate 0"},
        FailureCase{"NoLength", [](ExportJob& job, const auto&) { job.mDuration = 0; }, "The video length"}),
    [](const auto& test) { return std::string(test.param.mName); });

TEST_F(VideoEncoderTest, KeepsAFileMadeMeanwhileWhenNotReplacing)
{
    // With replacing off, a file that appears at the target during the export must win.
    mJob.mReplaceExisting = false;
    SyntheticFrames frames(mJob.mWidth, mJob.mHeight);
    frames.mAfterFrame = [&](int delivered) {
        if (delivered == 1) {
            // Made after the first frame, so the target did not exist when the export began.
            std::ofstream(mJob.mOutputPath) << "made meanwhile";
        }
    };
    EXPECT_FALSE(Encode(frames));
    // The export fails, the newcomer's bytes are untouched, and no part file remains.
    EXPECT_NE(mError.find("was created by someone else"), std::string::npos) << mError;
    EXPECT_EQ(ReadBytes(mJob.mOutputPath), "made meanwhile");
    EXPECT_TRUE(PartFiles(mFolder).empty());
}

// A part file left by a killed export is neither reused nor removed, and a link keeps linking.
TEST_F(VideoEncoderTest, WritesThroughALinkBesideAnotherExportsPartFile)
{
    const auto real = mFolder / "real.mp4";
    std::ofstream(real) << "the old video";
    // A relative link, link.mp4 pointing at real.mp4, with a stale part file named after the real
    // file.
    std::filesystem::create_symlink("real.mp4", mFolder / "link.mp4");
    const auto stale = mFolder / "real.mp4.AbCd1234.pellora-part";
    std::ofstream(stale) << "left by a killed export";
    mJob.mOutputPath = mFolder / "link.mp4";

    ASSERT_TRUE(Encode()) << mError;
    // The link is still a link after the export, and real.mp4 now holds the 60 frames.
    EXPECT_TRUE(std::filesystem::is_symlink(mJob.mOutputPath));
    const FileFacts facts = Probe(real);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mPts.size(), 60u);
    EXPECT_EQ(ReadBytes(stale), "left by a killed export");
    // The stale file is untouched and is the only part file left, so the export wrote and removed
    // its own.
    EXPECT_EQ(PartFiles(mFolder), std::vector<std::filesystem::path>{stale});
}

TEST_F(VideoEncoderTest, MissingFolderMessageNamesPathAndReason)
{
    mJob.mOutputPath = mFolder / "missing" / "out.mp4";
    EXPECT_FALSE(Encode());
    // The message gives the full path and the system's reason.
    EXPECT_EQ(mError, "Could not open output file '" + mJob.mOutputPath.string() + "': No such file or directory");
    // A failed export does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(mFolder / "missing"));
}

} // namespace
