// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportJob.h"

#include "project/ProjectSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace Export {

// What one export changes of the project's show without touching the project file: the frame size,
// the frame rate and the seed of the engine's random choices.
struct ShowOverrides {
    std::optional<std::pair<int32_t, int32_t>> mSize; // width, height in pixels
    std::optional<int32_t> mFPS;
    std::optional<uint32_t> mSeed; // none: the engine picks differently every time
    // Only the show's first seconds become video; the show keeps the layout of its full length, so
    // these frames are the full export's first ones. Tests and benchmarks make short videos with it.
    std::optional<uint32_t> mSeconds = std::nullopt;
};

// Seconds of video for a project's m_Duration: the whole show, which is never shorter than 20 seconds.
uint32_t ExportDuration(uint32_t projectDuration);

// The show in the project file at path. Throws EncoderError naming the file when it does not load
// (with the reason), since an export of an empty show is not what anyone asked for.
ProjectSettings ReadShow(const std::filesystem::path& path);

// The one place an export's format is decided. The overrides become the show's own frame size and
// rate, since the show lays its texts out for them; the job then takes its frame size, frame rate,
// length and music from the show. mSeconds shortens the video, never lengthens it.
void ApplyShowFormat(ExportJob& job, ProjectSettings& show, const ShowOverrides& overrides);

} // namespace Export
