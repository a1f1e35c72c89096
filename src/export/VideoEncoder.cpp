// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/VideoEncoder.h"

#include "export/FFmpegSupport.h"
#include "export/MusicTrack.h"
#include "export/OutputFile.h"
#include "export/VideoTrack.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Export {

namespace {

bool ValidSide(int32_t side)
{
    // A side must be even and from 2 to kLargestFrameSide, matching the half-size chroma planes of
    // the 4:2:0 frames. For example, 1920 passes, while 1081 and 0 fail.
    return side >= 2 && side <= kLargestFrameSide && side % 2 == 0;
}

} // namespace

VideoEncoder::VideoEncoder(ExportJob job, ExportProgress& progress)
    : mJob(std::move(job))
    , mProgress(progress)
{
}

bool VideoEncoder::Run(FrameSource& source)
{
    // Reset so that a repeated Run reports only its own outcome and progress.
    mErrorMessage.clear();
    mEncoderName.clear();
    mProgress.FramesDone = 0;
    mProgress.VideoEncoded = false;
    bool written = false;
    bool completed = false;
    try {
        CheckJob();
        // CheckJob has already kept fps × duration within int32_t, so this cast cannot truncate;
        // for example, 30 fps × 60 s gives 1800.
        const auto total = static_cast<int32_t>(int64_t{mJob.mFPS} * mJob.mDuration);
        mProgress.FramesTotal = total;
        // Complete only when every planned frame was written and nobody cancelled; a shortened
        // file still counts as written.
        completed = Encode(source, total) == total && !mProgress.ExportCancelled;
        written = true;
    } catch (const std::exception& error) {
        mErrorMessage = error.what();
    }
    // Runs after success and after any caught error alike, so the render thread is told to end
    // before Run returns.
    source.Stop();
    if (completed) {
        ReportCompleted();
    }
    return written;
}

bool VideoEncoder::HasHevcEncoder(bool software)
{
    return EncoderKindOpens(false, !software);
}

bool VideoEncoder::HasHardwareH264Encoder()
{
    return EncoderKindOpens(true, true);
}

std::string VideoEncoder::WorkingEncoderName(bool h264, bool hardware)
{
    const char* name = WorkingEncoderOfKind(h264, hardware);
    return name ? name : "";
}

void VideoEncoder::CheckJob() const
{
    if (!ValidSide(mJob.mWidth) || !ValidSide(mJob.mHeight)) {
        throw EncoderError("The video size " + std::to_string(mJob.mWidth) + "x" + std::to_string(mJob.mHeight)
            + " is not supported: width and height must be even numbers from 2 to "
            + std::to_string(kLargestFrameSide));
    }
    if (mJob.mFPS < 1 || mJob.mFPS > kHighestFPS) {
        throw EncoderError("The frame rate " + std::to_string(mJob.mFPS) + " is not supported: it must be from 1 to "
            + std::to_string(kHighestFPS));
    }
    // The product is formed in 64 bits, so a frame count that would overflow int32_t is rejected
    // instead of wrapping.
    if (mJob.mDuration == 0 || int64_t{mJob.mFPS} * mJob.mDuration > std::numeric_limits<int32_t>::max()) {
        throw EncoderError("The video length of " + std::to_string(mJob.mDuration) + " seconds is not supported");
    }
    if (mJob.mBitRate <= 0) {
        throw EncoderError("The bit rate " + std::to_string(mJob.mBitRate) + " is not supported: it must be above 0");
    }
    if (mJob.mOutputPath.empty()) {
        throw EncoderError("No output file was given");
    }
}

int32_t VideoEncoder::Encode(FrameSource& source, int32_t framesTotal)
{
    OutputFile output(mJob.mOutputPath, mJob.mReplaceExisting, &mProgress.mPartFile);
    // The video track adds its stream to the output while it is constructed, before output.Open is
    // called.
    VideoTrack video(mJob, output);
    mEncoderName = video.EncoderName();
    // The layout is set before the first NextFrame, because RenderedFrames ignores layout changes
    // once its render thread has started.
    source.PreferLayout(video.PreferredLayout());
    std::optional<MusicTrack> music;
    if (!mJob.mMusicPath.empty()) {
        std::vector<std::filesystem::path> files{mJob.mMusicPath};
        files.insert(files.end(), mJob.mMoreMusic.begin(), mJob.mMoreMusic.end());
        // The music is sized for the full planned length, not for the frames that end up written.
        music.emplace(std::move(files), mJob.mRepeatMusic, SamplesAtFrame(framesTotal), output);
    }
    output.Open();
    int32_t written = 0;
    FrameView frame;
    while (written < framesTotal && !mProgress.ExportCancelled && source.NextFrame(frame)) {
        video.WriteFrame(frame, written, output);
        mProgress.FramesDone = ++written;
        if (music) {
            // Audio is written up to the time of the frames so far, which keeps it interleaved
            // with the video.
            music->WriteUntil(SamplesAtFrame(written), output);
        }
    }
    if (written == 0) {
        // An MP4 without a single frame plays nowhere; keep whatever the user had instead.
        throw EncoderError("No frame was rendered, so no video was written");
    }
    video.Flush(output);
    if (music) {
        // The music ends at the time of the written frames, so the audio of a cancelled export
        // stops where its video does.
        music->Finish(SamplesAtFrame(written), output);
    }
    output.Finish();
    return written;
}

int64_t VideoEncoder::SamplesAtFrame(int64_t frame) const
{
    // av_rescale rounds frame × kSampleRate / fps without overflowing the product; at 30 fps,
    // frame 30 maps to exactly kSampleRate samples.
    return av_rescale(frame, MusicDecoder::kSampleRate, mJob.mFPS);
}

void VideoEncoder::ReportCompleted()
{
    mProgress.VideoEncoded = true;
    // The callback is optional, and VideoEncoded is already true when it runs.
    if (mProgress.mOnVideoEncoded) {
        mProgress.mOnVideoEncoded();
    }
}

} // namespace Export
