// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render/ProgressDisplay.h"

#include <cstdio>
#include <string>

namespace Pellora::Render {

namespace {

// Characters inside the terminal bar's brackets.
constexpr int kBarWidth = 30;
// Plain-line mode prints at most one line per 5 percent.
constexpr int kPercentStep = 5;

// Rounds to the nearest second and lets minutes grow past 59: 125.6 s gives "2:06", and 3700 s
// gives "61:40".
std::string Clock(double seconds)
{
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace

ProgressDisplay::ProgressDisplay(std::ostream& out, bool terminal)
    : mOut(out)
    , mTerminal(terminal)
{
}

// Counting from the first frames seen leaves the show's preparation out of the rate: 10 frames at
// first sight and 70 two seconds later give 30 fps.
double ProgressDisplay::FramesPerSecond(std::int32_t done) const
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - mFirstFrame;
    if (mFramesAtFirst < 0 || done <= mFramesAtFirst || elapsed.count() <= 0.0) {
        return 0.0;
    }
    return (done - mFramesAtFirst) / elapsed.count();
}

void ProgressDisplay::Update(std::int32_t done, std::int32_t total)
{
    // A total of 0 means the show is still being prepared, and nothing is shown then.
    if (total <= 0) {
        return;
    }
    // The first call with frames done anchors the rate, and it also forces a plain line to mark
    // the end of preparation.
    const bool firstFrames = mFramesAtFirst < 0 && done > 0;
    if (firstFrames) {
        mFramesAtFirst = done;
        mFirstFrame = std::chrono::steady_clock::now();
    }
    const double fraction = static_cast<double>(done) / total;
    const double fps = FramesPerSecond(done);
    // With 900 frames, 300 done and 30 fps, 20 seconds remain and show as "0:20 left".
    const std::string left = fps > 0.0 ? Clock((total - done) / fps) + " left" : "--:-- left";
    char figures[128];
    std::snprintf(figures, sizeof figures, "%d/%d frames %3d%%  %.1f fps  %s", done, total,
        static_cast<int>(fraction * 100.0), fps, left.c_str());
    if (mTerminal) {
        // At 50 percent, 15 of the 30 cells are filled; "\033[K" clears what a longer previous
        // draw left to the right.
        const int filled = static_cast<int>(fraction * kBarWidth);
        mOut << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, '.') << "] " << figures
             << "\033[K" << std::flush;
        mBarShown = true;
        return;
    }
    // At 37 percent the step is 7, so the next line is printed at 40 percent.
    const int step = static_cast<int>(fraction * 100.0) / kPercentStep;
    if (step != mLastStep || firstFrames) {
        mLastStep = step;
        mOut << "pellora-render: " << figures << "\n" << std::flush;
    }
}

// Does nothing unless a bar is on screen, so calling it twice, or in plain-line mode, adds no
// empty lines.
void ProgressDisplay::Finish()
{
    if (mBarShown) {
        mOut << "\n" << std::flush;
        mBarShown = false;
    }
}

} // namespace Pellora::Render
