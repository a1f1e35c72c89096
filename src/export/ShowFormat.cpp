// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ShowFormat.h"

#include "export/FFmpegSupport.h"

#include "project/Paths.h"
#include "project/ProjectSettings.h"
#include "show/Timeline.h"

#include <algorithm>

namespace Export {

// Clamps the project's duration into Rendering::MinShowDuration to Rendering::MaxShowDuration, so
// a project that stores 0 seconds still exports the minimum length.
uint32_t ExportDuration(uint32_t projectDuration)
{
    return std::clamp(projectDuration, Rendering::MinShowDuration, Rendering::MaxShowDuration);
}

ProjectSettings ReadShow(const std::filesystem::path& path)
{
    ProjectSettings show;
    const auto result = show.TryLoad(FromPath(path));
    // Any load result other than Loaded throws, and the message carries both the path and
    // DescribeLoadResult's reason.
    if (result != ProjectLoadResult::Loaded) {
        throw EncoderError("Cannot read the project file \"" + path.string() + "\": " + DescribeLoadResult(result));
    }
    return show;
}

void ApplyShowFormat(ExportJob& job, ProjectSettings& show, const ShowOverrides& overrides)
{
    // The size goes into the show before the job copies it, so the show lays itself out for the
    // exported size.
    if (overrides.mSize) {
        show.m_ScreenWidth = overrides.mSize->first;
        show.m_ScreenHeight = overrides.mSize->second;
    }
    // Without an FPS override the project's own rate stays.
    show.m_FPS = overrides.mFPS.value_or(show.m_FPS);
    job.mWidth = show.m_ScreenWidth;
    job.mHeight = show.m_ScreenHeight;
    job.mFPS = show.m_FPS;
    // Without mSeconds the cap is MaxShowDuration, which the clamped length never exceeds. A show
    // clamped to 90 seconds gives 10 with mSeconds 10, and 90 with mSeconds 200.
    job.mDuration =
        std::min(ExportDuration(show.m_Duration), overrides.mSeconds.value_or(Rendering::MaxShowDuration));
    job.mMusicPath = ToPath(show.m_MP3);
    // Cleared first so that a reused job keeps no extra music from an earlier show.
    job.mMoreMusic.clear();
    for (const auto& music : show.m_MoreMusic) {
        job.mMoreMusic.push_back(ToPath(music));
    }
    job.mRepeatMusic = show.m_RepeatMusic;
}

} // namespace Export
