// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportJob.h"
#include "export/ExportTimings.h"
#include "export/FrameHandOver.h"
#include "export/FrameSource.h"

#include "project/ProjectSettings.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <thread>

namespace Library {
class FrameReadBack;
}

namespace Rendering {
class RenderingGame;
}

namespace Export {

// The frames of the show, drawn by the export's render thread. The encoder thread owns this source;
// its first NextFrame starts the render thread, which builds its own RenderingGame for the show at
// the job's frame size and rate, draws exactly fps × duration frames with a clock step of 1 / fps and
// passes each one over through a FrameHandOver. Render-thread failures come back to the encoder
// thread as an EncoderError from NextFrame, so a show that cannot be drawn never passes for a
// finished video.
class RenderedFrames final : public FrameSource {
public:
    // job, cancelled and timings must outlive the source; cancelled stops the drawing early. The job's
    // format is the show's (see ApplyShowFormat).
    RenderedFrames(const ExportJob& job, ProjectSettings show, std::optional<uint32_t> seed,
        const std::atomic<bool>& cancelled, ExportTimings& timings);
    ~RenderedFrames() override;
    RenderedFrames(const RenderedFrames&) = delete;
    RenderedFrames& operator=(const RenderedFrames&) = delete;

    // What the show's preparation worked around, one line per problem; complete once NextFrame
    // returned false.
    std::vector<std::string> Warnings();

    // Encoder thread. Frames come top row first, in the layout the encoder prefers.
    void PreferLayout(FrameLayout layout) override;
    bool NextFrame(FrameView& frame) override;
    // Tells the render thread to stop and waits until it has ended.
    void Stop() override;

private:
    void RenderThreadMain();
    void Fail(const std::string& message);
    void RenderShow();
    void RenderFrames(Rendering::RenderingGame& game);
    bool HandOverOldest(Library::FrameReadBack& readBack, Stopwatch& watch);
    void ThrowIfRenderFailed();

    const ExportJob& mJob;
    std::optional<uint32_t> mSeed;
    const std::atomic<bool>& mCancelled;
    ExportTimings& mTimings;
    FrameHandOver mHandOver;
    // Set before the render thread starts; the render thread may fall back to Bgr0 before its first frame.
    FrameLayout mLayout = FrameLayout::Bgr0;
    std::thread mRenderThread; // started and joined by the encoder thread
    Stopwatch mEncoderWatch;   // encoder thread only
    std::mutex mFailureMutex;
    std::string mFailure; // guarded by mFailureMutex; written by the render thread
    std::vector<std::string> mWarnings; // guarded by mFailureMutex; written by the render thread
    ProjectSettings mShow; // render thread once started
};

} // namespace Export
