// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render/ExportCommand.h"

#include "app/render/ProgressDisplay.h"
#include "app/render/WarningLines.h"

#include "export/ExportSession.h"
#include "app/services/DataFolder.h"
#include "framework/FactorySingleton.h"
#include "show/RenderingGame.h"

extern "C" {
#include <libavutil/log.h>
}

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <system_error>

namespace Pellora::Render {

namespace {

// How often the export loop wakes to check for stop signals and redraw progress, so a signal is
// acted on within about a tenth of a second.
constexpr auto kPollInterval = std::chrono::milliseconds(100);
// The handler is installed for each of these, and all three are blocked while it runs, so one
// signal's handler is never interrupted by another's.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written only by the signal handler; lock-free atomics are safe there.
std::atomic<int> gStopSignals{0};
// Number of the latest stop signal, read for the exit code once gStopSignals shows one came.
std::atomic<int> gLastStopSignal{0};
// Lock-freedom is what lets the handler touch these atomics at all, so a platform without it fails
// to build.
static_assert(std::atomic<int>::is_always_lock_free);

// Stores the number before bumping the count, so a reader that sees a count above 0 also sees a
// signal number.
extern "C" void OnStopSignal(int signal)
{
    gLastStopSignal.store(signal);
    gStopSignals.fetch_add(1);
}

// What shells report for a program ended by the signal.
int SignalExit(int signal)
{
    // For example SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return 128 + signal;
}

// While it lives, SIGINT (Ctrl-C), SIGTERM (timeout, service managers) and SIGHUP (a closed
// terminal) are only counted; the export's loop acts on them.
class StopSignals {
public:
    // Both counters are reset first, so signals counted by an earlier instance do not stop this
    // export.
    StopSignals()
    {
        gStopSignals = 0;
        gLastStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        for (const int signal : kStopSignals) {
            sigaddset(&action.sa_mask, signal);
        }
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
            // Each previous action is saved in the slot with the same index, for the destructor to
            // put back.
            sigaction(kStopSignals[i], &action, &mPrevious[i]);
        }
    }
    // Restoring the previous actions means signals after the export act as they did before it,
    // which is usually ending the program.
    ~StopSignals()
    {
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
            sigaction(kStopSignals[i], &mPrevious[i], nullptr);
        }
    }
    // Not copyable, since a copy's destructor would restore the previous handlers a second time.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int Count() const { return gStopSignals.load(); }
    // The exit code for the latest signal; 0 while none came.
    int ExitCode() const { return Count() == 0 ? 0 : SignalExit(gLastStopSignal.load()); }

private:
    // One saved action per entry of kStopSignals, in the same order.
    struct sigaction mPrevious[std::size(kStopSignals)] {};
};

// A second stop signal: the user wants the program gone now, not a finished file. The part file
// goes, whatever was at the target stays, and the threads are not waited for.
[[noreturn]] void StopAtOnce(Export::ExportSession& session, int exitCode)
{
    // Empty while no part file exists yet, and then nothing is removed.
    const auto part = session.Progress().mPartFile.Get();
    std::error_code ignored;
    const bool removed = !part.empty() && std::filesystem::remove(part, ignored);
    std::cerr << "\npellora-render: stopped at once" << (removed ? "; the unfinished video was removed" : "") << "\n";
    // std::_Exit runs no destructors or atexit handlers, so the worker threads are neither joined
    // nor allowed to finish the file.
    std::_Exit(exitCode);
}

// The factory can throw, for instance when no renderer was made, and a finished export should not
// fail over its summary line.
std::string RendererName()
{
    try {
        return Library::FactorySingleton::RendererName();
    } catch (const std::exception&) {
        return "an unknown renderer";
    }
}

// Failure is checked before success, and a successful session whose video was not fully encoded
// counts as a cancel that left a file of the first frames.
int Report(Export::ExportSession& session, int signalExit, bool quiet)
{
    const Export::ExportJob& job = session.Job();
    const auto& progress = session.Progress();
    // A cancel with no signal recorded still gets the Ctrl-C code, 130.
    const int cancelExit = signalExit != 0 ? signalExit : SignalExit(SIGINT);
    if (!session.Succeeded()) {
        std::cerr << "pellora-render: " << session.ErrorMessage() << "\n";
        return progress.ExportCancelled ? cancelExit : 1;
    }
    // The path goes to stdout for a partial file too, since that file is playable.
    std::cout << job.mOutputPath.string() << "\n";
    if (!progress.VideoEncoded) {
        std::cerr << "pellora-render: cancelled; " << job.mOutputPath << " holds the first " << progress.FramesDone
                  << " of " << progress.FramesTotal << " frames\n";
        return cancelExit;
    }
    if (!quiet) {
        std::cerr << "pellora-render: wrote " << progress.FramesDone << " frames (" << job.mWidth << "x"
                  << job.mHeight << ", " << job.mFPS << " fps, " << job.mDuration << " s) in " << std::fixed
                  << std::setprecision(1) << session.Timings().mTotal << " s with " << session.EncoderName()
                  << " on " << RendererName() << "\n";
    }
    return 0;
}

} // namespace

// Every option left unset keeps ExportJob's own default, and anything but --codec hevc selects
// H.264.
Export::ExportJob JobFromOptions(const RenderOptions& options)
{
    Export::ExportJob job;
    job.mProjectPath = options.project.empty() ? DefaultProjectPath() : options.project;
    job.mOutputPath = options.out;
    job.mBeatCache = BeatCacheFolder();
    job.mReplaceExisting = options.overwrite;
    job.mH264 = !options.hevc;
    job.mBitRate = options.bitRate.value_or(job.mBitRate);
    job.mRateMode = options.rateMode.value_or(job.mRateMode);
    job.mQuality = options.quality.value_or(job.mQuality);
    job.mQualityVsSpeed = options.qualityVsSpeed.value_or(job.mQualityVsSpeed);
    job.mWorkerThreads = options.threads.value_or(job.mWorkerThreads);
    job.mHardware = options.hardware.value_or(job.mHardware);
    return job;
}

Export::ShowOverrides OverridesFromOptions(const RenderOptions& options)
{
    // Size, fps and seed pass through as given, and seconds is narrowed to the unsigned field only
    // when it was set.
    Export::ShowOverrides overrides{options.size, options.fps, options.seed, {}};
    if (options.seconds) {
        overrides.mSeconds = static_cast<uint32_t>(*options.seconds);
    }
    return overrides;
}

int RunExport(const Export::ExportJob& job, const Export::ShowOverrides& overrides, bool quiet)
{
    // The encoders' statistics and the hardware probes' complaints would bury the progress display;
    // failures reach the user through the export's own message.
    av_log_set_level(AV_LOG_FATAL);
    // Signals are counted only from here on, so the handlers are in place before Start and one
    // that comes during the show's preparation is caught.
    Export::ExportSession session(job, overrides);
    ProgressDisplay display(std::cerr, isatty(STDERR_FILENO) != 0);
    const StopSignals stops;
    session.Start();
    while (!session.WaitFor(kPollInterval)) {
        // Checked before the single-signal case, so two signals arriving within one poll interval
        // stop at once rather than cancel.
        if (stops.Count() > 1) {
            StopAtOnce(session, stops.ExitCode());
        }
        // ExportCancelled keeps the cancel and its message from repeating on later polls, and
        // Finish ends the bar's line so the message starts on its own.
        if (stops.Count() == 1 && !session.Progress().ExportCancelled) {
            session.Cancel();
            display.Finish();
            std::cerr << "pellora-render: stopping; finishing a video of the frames so far (signal again to stop "
                         "at once)\n";
        }
        if (!quiet) {
            display.Update(session.Progress().FramesDone, session.Progress().FramesTotal);
        }
    }
    // One last redraw shows the final frame count, which the loop may have missed when the session
    // ended between polls.
    if (!quiet) {
        display.Update(session.Progress().FramesDone, session.Progress().FramesTotal);
        display.Finish();
    }
    // Warnings come after the progress display has ended its line, so they never share a line with
    // the bar.
    PrintWarnings(session.Warnings());
    return Report(session, stops.ExitCode(), quiet);
}

int ExportVideo(const RenderOptions& options)
{
    return RunExport(JobFromOptions(options), OverridesFromOptions(options), options.quiet);
}

} // namespace Pellora::Render
