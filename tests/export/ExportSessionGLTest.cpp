// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportSession.h"

#include "ExportTestShow.h"
#include "export/VideoEncoder.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ExportTest;
using Export::ExportSession;
using Export::ShowOverrides;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr uint32_t kSeed = 7;
// The exports below make the first seconds of a 20-second show: enough for every check, and they
// render a tenth of the frames.
constexpr uint32_t kSeconds = 2;

// Builds a job for the show's project and blocks until the export ends, returning the session so
// the caller can read Succeeded, Progress and Job; with the default 30 fps and kSeconds 2 it
// yields 60 frames.
std::unique_ptr<ExportSession> RunExport(const ExportTestShow& show, const std::filesystem::path& out,
    bool h264 = true, int fps = 30)
{
    Export::ExportJob job;
    job.mProjectPath = show.ProjectPath();
    job.mOutputPath = out;
    job.mH264 = h264;
    job.mQualityVsSpeed = 0;
    // The overrides give the export its size, frame rate, seed and length without writing them
    // into the project file, which ProjectUnchanged later checks.
    auto session = std::make_unique<ExportSession>(job, ShowOverrides{{{kWidth, kHeight}}, fps, kSeed, kSeconds});
    // Start returns while the export runs (the cancel tests poll WaitFor meanwhile); Wait blocks
    // until it has finished or failed.
    session->Start();
    session->Wait();
    return session;
}

// The pts of every video packet, in presentation order.
std::vector<int64_t> PresentationOrder(const StreamFacts& video)
{
    // mPts is in packet order, which B-frames make differ from presentation order; a sorted copy
    // gives the presentation sequence.
    std::vector<int64_t> pts = video.mPts;
    std::sort(pts.begin(), pts.end());
    return pts;
}

// greater_equal finds the first pair where a value is not below its successor, so both a step back
// and a repeated pts fail; empty or one-element input counts as increasing.
bool StrictlyIncreasing(const std::vector<int64_t>& values)
{
    return std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end();
}

// Decodes the video frame with the given presentation index into top-down B, G, R, A rows.
QImage DecodeFrame(const std::filesystem::path& path, int index)
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) {
        return {};
    }
    const Export::InputFormatPtr input(raw);
    avformat_find_stream_info(raw, nullptr);
    // Picks the file's main video stream; its index also filters the packets below.
    const int stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodecParameters& parameters = *raw->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    const Export::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), &parameters);
    avcodec_open2(decoder.get(), codec, nullptr);
    const Export::PacketPtr packet = Export::AllocatePacket();
    const Export::FramePtr frame = Export::AllocateFrame();
    int decoded = 0;
    bool more = true;
    // At end of file `more` turns false and a null packet is sent, which flushes the frames the
    // decoder still holds back for reordering; the loop then ends after draining them.
    while (more) {
        more = av_read_frame(raw, packet.get()) >= 0;
        if (more && packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        avcodec_send_packet(decoder.get(), more ? packet.get() : nullptr);
        av_packet_unref(packet.get());
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            // The decoder returns frames in presentation order, so counting them here makes index
            // a presentation index: index 44 is the 45th frame shown.
            if (decoded++ == index) {
                QImage picture(frame->width, frame->height, QImage::Format_RGB32);
                const Export::SwsContextPtr scaler(sws_getContext(frame->width, frame->height,
                    static_cast<AVPixelFormat>(frame->format), frame->width, frame->height, AV_PIX_FMT_BGRA,
                    SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
                const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
                // Same BT.709 matrix on both sides, limited-range source (0) to full-range output
                // (1); brightness 0, contrast and saturation 1 << 16, which is 1.0 in 16.16 fixed
                // point.
                sws_setColorspaceDetails(scaler.get(), bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
                // sws_scale writes straight into the QImage; on little-endian machines
                // Format_RGB32 stores B, G, R, A bytes, matching AV_PIX_FMT_BGRA.
                uint8_t* target[] = {picture.bits()};
                const int targetStride[] = {static_cast<int>(picture.bytesPerLine())};
                sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, target, targetStride);
                return picture;
            }
        }
    }
    // An empty image when the file cannot be opened or has no frame at that index; the caller's
    // size assertion then fails.
    return {};
}

// Mean absolute difference per colour channel, 0..255.
double MeanDifference(const QImage& a, const QImage& b)
{
    // Expects two images of the same size in a 32-bit format; the caller asserts the size first.
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) + std::abs(qGreen(rowA[x]) - qGreen(rowB[x]))
                + std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
        }
    }
    // Sum of three channel differences per pixel over 3 × pixels: a picture off by 6 in one
    // channel everywhere scores 2.
    return sum / (3.0 * a.width() * a.height());
}

// --frame 1.5 draws the picture after 45 clock steps of 1 / 30 s; in the video that is the 45th
// frame, presentation index 44.
void ExpectFrameAtOneAndAHalfSecondsLikeTheStill(const ExportTestShow& show, const std::filesystem::path& video)
{
    // The external renderer draws the same project at the same size and seed, so only encoding
    // loss should separate the still from the decoded frame.
    const auto still = show.Folder() / "still.png";
    QProcess render;
    render.start(QStringLiteral(PELLORA_RENDER_PATH),
        {"--project", QString::fromStdString(show.ProjectPath().string()), "--frame", "1.5", "--size",
            QString("%1x%2").arg(kWidth).arg(kHeight), "--seed", QString::number(kSeed), "--out",
            QString::fromStdString(still.string())});
    // Up to 180000 ms (three minutes) for the renderer to finish.
    ASSERT_TRUE(render.waitForFinished(180000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

    // Converted to RGB32 so both images share the layout that MeanDifference reads as QRgb.
    const QImage expected = QImage(QString::fromStdString(still.string())).convertToFormat(QImage::Format_RGB32);
    const QImage decoded = DecodeFrame(video, 44);
    ASSERT_EQ(decoded.size(), expected.size());
    // Below 2 on the 0..255 scale per channel leaves room for lossy encoding.
    EXPECT_LT(MeanDifference(decoded, expected), 2.0);
    // The first frame differs more, or the comparison would not tell the frames apart.
    EXPECT_LT(MeanDifference(decoded, expected), MeanDifference(DecodeFrame(video, 0), expected));
}

// One export at 30 fps with a second of music, checked from every side at once.
TEST(ExportSession, WritesTheShowWithItsMusic)
{
    // One second of music against a 2-second export, so the audio ends before the video; the show
    // itself is 20 seconds long.
    const ExportTestShow show(1.0);
    const auto out = show.Folder() / "show.mp4";
    const auto session = RunExport(show, out);
    ASSERT_TRUE(session->Succeeded()) << session->ErrorMessage();
    EXPECT_TRUE(session->Progress().VideoEncoded);
    // 60 = 30 fps × kSeconds 2.
    EXPECT_EQ(session->Progress().FramesTotal, 60);
    EXPECT_EQ(session->Progress().FramesDone, 60);
    EXPECT_EQ(session->Job().mWidth, kWidth);
    EXPECT_EQ(session->Job().mHeight, kHeight);
    // The job reports the overridden size and length, not the project's own.
    EXPECT_EQ(session->Job().mDuration, kSeconds);
    // Compares the project file's bytes with those read when the show was made.
    EXPECT_TRUE(show.ProjectUnchanged());

    const FileFacts facts = Probe(out);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mCodec, AV_CODEC_ID_H264);
    EXPECT_EQ(facts.mVideo->mProfile, FF_PROFILE_H264_HIGH);
    EXPECT_EQ(facts.mVideo->mPts.size(), 60u);
    // Sorted pts must have no repeats and no gaps in order; a duplicate pts would fail here.
    EXPECT_TRUE(StrictlyIncreasing(PresentationOrder(*facts.mVideo)));
    EXPECT_NEAR(facts.mVideo->mDuration, 2.0, 1e-6);

    ASSERT_TRUE(facts.mAudio);
    // Exactly video and audio, nothing else.
    EXPECT_EQ(facts.mStreams, 2);
    EXPECT_EQ(facts.mAudio->mCodec, AV_CODEC_ID_AAC);
    EXPECT_EQ(facts.mAudio->mSampleRate, 44100);
    EXPECT_EQ(facts.mAudio->mChannels, 2);
    // The audio lasts as long as the 1-second music, within 0.05 s for AAC framing.
    EXPECT_NEAR(facts.mAudio->mDuration, 1.0, 0.05);

    ExpectFrameAtOneAndAHalfSecondsLikeTheStill(show, out);
}

// One export variant: codec choice, music length and frame rate, named for the test output.
struct VariantCase {
    const char* mName;
    bool mH264;
    double mMusicSeconds; // 0: no music
    int mFPS;
};

// gtest uses this to print a case by its name instead of its bytes.
void PrintTo(const VariantCase& variant, std::ostream* os)
{
    *os << variant.mName;
}

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, WritesTheShowInTheChosenFormat)
{
    const VariantCase& variant = GetParam();
    // HEVC cases are skipped, not failed, where no HEVC encoder is available.
    if (!variant.mH264 && !Export::VideoEncoder::HasHevcEncoder(true)) {
        GTEST_SKIP() << "no software HEVC encoder on this machine";
    }
    const ExportTestShow show(variant.mMusicSeconds);
    const auto session = RunExport(show, show.Folder() / "show.mp4", variant.mH264, variant.mFPS);
    ASSERT_TRUE(session->Succeeded()) << session->ErrorMessage();

    const FileFacts facts = Probe(show.Folder() / "show.mp4");
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mCodec, variant.mH264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC);
    EXPECT_EQ(facts.mVideo->mProfile, variant.mH264 ? FF_PROFILE_H264_HIGH : FF_PROFILE_HEVC_MAIN);
    // Frames = fps × kSeconds: 10 × 2 = 20 for HEVC, 5 × 2 = 10 for the H.264 case without music.
    EXPECT_EQ(facts.mVideo->mPts.size(), static_cast<size_t>(variant.mFPS) * kSeconds);
    EXPECT_NEAR(facts.mVideo->mDuration, kSeconds, 1e-6);
    if (variant.mMusicSeconds == 0.0) {
        EXPECT_FALSE(facts.mAudio);
        EXPECT_EQ(facts.mStreams, 1);
    } else {
        ASSERT_TRUE(facts.mAudio);
        // Audio ends with the shorter of music and video: 60 s of music gives 2 s of audio.
        EXPECT_NEAR(facts.mAudio->mDuration, std::min<double>(variant.mMusicSeconds, kSeconds), 0.05);
    }
}

// The last argument names each instance after its mName.
INSTANTIATE_TEST_SUITE_P(Formats, VariantTest,
    ::testing::Values(VariantCase{"HevcWithoutMusic", false, 0.0, 10}, VariantCase{"H264WithoutMusic", true, 0.0, 5},
        VariantCase{"MusicLongerThanTheVideoEndsWithIt", true, 60.0, 10}),
    [](const auto& test) { return std::string(test.param.mName); });

// The window hands over the show as it is being edited: the export draws that show, not the one
// its file still holds, and leaves the file as it is.
TEST(ExportSession, AShowHandedOverIsExportedAsEditedAndItsFileIsLeftAlone)
{
    // A show without music, so any audio in the output must come from the edits in memory.
    const ExportTestShow show;
    ProjectSettings edited;
    ASSERT_TRUE(edited.Load(FromPath(show.ProjectPath())));
    const auto music = show.Folder() / "added.wav";
    WriteWav(music, 1.0, 44100, 2);
    // The edits live only in memory: music added and duration changed, never saved to the project
    // file.
    edited.m_MP3 = FromPath(music);
    edited.m_Duration = 40;
    Export::ExportJob job;
    job.mProjectPath = show.ProjectPath();
    job.mOutputPath = show.Folder() / "edited.mp4";
    job.mQualityVsSpeed = 0;
    // This constructor takes the edited settings besides the job; the overrides cut the export to
    // 1 s at 10 fps.
    ExportSession session(job, edited, ShowOverrides{{{kWidth, kHeight}}, 10, kSeed, 1});
    session.Start();
    session.Wait();

    ASSERT_TRUE(session.Succeeded()) << session.ErrorMessage();
    // The job's music comes from the handed-over settings, not the file.
    EXPECT_EQ(session.Job().mMusicPath, music);
    EXPECT_EQ(session.Job().mFPS, 10);
    EXPECT_TRUE(show.ProjectUnchanged());
    const FileFacts facts = Probe(job.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    // 10 frames = 10 fps × 1 s.
    EXPECT_EQ(facts.mVideo->mPts.size(), 10u);
    ASSERT_TRUE(facts.mAudio) << "the music added in memory";
}

TEST(ExportSession, CancelKeepsAPlayableFileOfTheFramesWritten)
{
    const ExportTestShow show;
    Export::ExportJob job;
    job.mProjectPath = show.ProjectPath();
    job.mOutputPath = show.Folder() / "part.mp4";
    // No length override here; the bound of 600 frames checked below is 30 fps × the show's 20 s.
    ExportSession session(job, ShowOverrides{{{kWidth, kHeight}}, 30, kSeed});
    session.Start();
    // WaitFor returns true once the export has ended; until then the test polls every 5 ms and
    // asks to cancel as soon as 20 frames are done, repeating Cancel until the session stops.
    while (!session.WaitFor(std::chrono::milliseconds(5))) {
        if (session.Progress().FramesDone >= 20) {
            session.Cancel();
        }
    }
    // A cancelled export still succeeds and keeps its file.
    ASSERT_TRUE(session.Succeeded()) << session.ErrorMessage();
    // VideoEncoded stays false for an export that did not reach its end.
    EXPECT_FALSE(session.Progress().VideoEncoded);
    const int32_t written = session.Progress().FramesDone;
    EXPECT_GE(written, 20);
    EXPECT_LT(written, 600);

    const FileFacts facts = Probe(job.mOutputPath);
    ASSERT_TRUE(facts.mVideo);
    // The file holds exactly the frames the session reports as written.
    EXPECT_EQ(facts.mVideo->mPts.size(), static_cast<size_t>(written));
    EXPECT_TRUE(StrictlyIncreasing(PresentationOrder(*facts.mVideo)));
}

TEST(ExportSession, WarningsOfTheShowReachTheSession)
{
    const ExportTestShow show;
    const auto gone = show.Folder() / "gone.png";
    const auto project = show.Folder() / "with-gone.txt";
    // A 20-second project with one existing photo and one that does not exist.
    ASSERT_TRUE(Rendering::Testing::ShowFolder::MakeProject({show.Folder() / "wide.png", gone}, 20)
                    .Save(FromPath(project)));
    Export::ExportJob job;
    job.mProjectPath = project;
    job.mOutputPath = show.Folder() / "part.mp4";
    ExportSession session(job, ShowOverrides{{{kWidth, kHeight}}, 30, kSeed});
    session.Start();
    while (!session.WaitFor(std::chrono::milliseconds(5))) {
        // Cancels after the first frame; the missing photo's warning is already recorded by then.
        if (session.Progress().FramesDone >= 1) {
            session.Cancel();
        }
    }
    ASSERT_TRUE(session.Succeeded()) << session.ErrorMessage();
    ASSERT_EQ(session.Warnings().size(), 1u);
    EXPECT_EQ(session.Warnings().front(), "photo \"" + gone.string() + "\" not found; it is left out");
}

TEST(ExportSession, UnreadableProjectFailsTheWholeExport)
{
    const ExportTestShow show;
    Export::ExportJob job;
    job.mProjectPath = show.Folder() / "missing.txt";
    job.mOutputPath = show.Folder() / "out.mp4";
    // No overrides: the project path alone decides, and it does not exist.
    ExportSession session(job);
    session.Start();
    session.Wait();
    EXPECT_FALSE(session.Succeeded());
    EXPECT_EQ(session.ErrorMessage(),
        "Cannot read the project file \"" + job.mProjectPath.string() + "\": no such file");
    // A failed export leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(job.mOutputPath));
}

} // namespace
