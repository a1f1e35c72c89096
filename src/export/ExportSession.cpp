// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportSession.h"

#include "export/FFmpegSupport.h"
#include "export/OutputTarget.h"
#include "export/RenderedFrames.h"
#include "export/VideoEncoder.h"

#include <utility>

namespace Export {

ExportSession::ExportSession(ExportJob job, ProjectSettings show, ShowOverrides overrides)
    : mJob(std::move(job))
    , mShow(std::move(show))
    , mOverrides(std::move(overrides))
{
}

ExportSession::ExportSession(ExportJob job, ShowOverrides overrides)
    : mJob(std::move(job))
    , mOverrides(std::move(overrides))
{
}

ExportSession::~ExportSession()
{
    // A running encoder is asked to stop and joined before the members it uses are destroyed;
    // Cancel only raises the flag the frames watch.
    if (mEncoderThread.joinable()) {
        Cancel();
        mEncoderThread.join();
    }
}

void ExportSession::Start()
{
    // The thread stays joinable until the destructor joins it, so only the first Start creates one
    // and later calls do nothing.
    if (!mEncoderThread.joinable()) {
        mEncoderThread = std::thread(&ExportSession::EncoderThreadMain, this);
    }
}

void ExportSession::Cancel()
{
    mProgress.ExportCancelled = true;
}

void ExportSession::Wait()
{
    std::unique_lock lock(mMutex);
    // The predicate is checked before sleeping, so this returns at once when the session has
    // already finished.
    mFinishedChanged.wait(lock, [this] { return mFinished; });
}

bool ExportSession::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mMutex);
    return mFinishedChanged.wait_for(lock, timeout, [this] { return mFinished; });
}

bool ExportSession::Finished() const
{
    std::lock_guard lock(mMutex);
    return mFinished;
}

void ExportSession::EncoderThreadMain()
{
    Stopwatch watch;
    try {
        Encode();
    } catch (const std::exception& error) {
        // The error's text becomes the message, and MarkFinished still runs after it, so waiters
        // are released on failure too.
        mErrorMessage = error.what();
    }
    mTimings.mTotal = watch.Lap();
    MarkFinished();
}

void ExportSession::Encode()
{
    // A show given to the constructor is moved out and used once; otherwise the show is read from
    // the job's project path.
    ProjectSettings show = mShow ? std::move(*mShow) : ReadShow(mJob.mProjectPath);
    ApplyShowFormat(mJob, show, mOverrides);
    // The output is checked after the show's format is applied and before any encoder exists; a
    // refusal ends the export as an EncoderError.
    const OutputRefusal refusal = CheckOutputTarget(mJob.mOutputPath, OutputKind::Video,
        ShowInputs(show, mJob.mProjectPath), mJob.mReplaceExisting);
    if (refusal) {
        throw EncoderError(refusal.line);
    }
    VideoEncoder encoder(mJob, mProgress);
    RenderedFrames frames(mJob, std::move(show), mOverrides.mSeed, mProgress.ExportCancelled, mTimings);
    mSucceeded = encoder.Run(frames);
    mErrorMessage = encoder.ErrorMessage();
    mEncoderName = encoder.UsedEncoderName();
    mWarnings = frames.Warnings();
}

void ExportSession::MarkFinished()
{
    {
        std::lock_guard lock(mMutex);
        mFinished = true;
    }
    mFinishedChanged.notify_all();
}

} // namespace Export
