// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <filesystem>
#include <vector>

namespace Export {

// Beat times in seconds from the start of one music file, as aubio's tempo tracker hears them,
// with the holes filled (FillBeatGaps).
// Throws EncoderError, naming the file, when its sound cannot be decoded.
std::vector<double> TrackBeats(const std::filesystem::path& file);

// The tracker reports only the beats it is sure of, so a steady beat comes back with holes and
// starts late. This fills every hole that is a whole number of beat periods long (the period being
// the typical spacing of the beats found) and carries the beat back to the start and on towards lengthSeconds.
std::vector<double> FillBeatGaps(std::vector<double> beats, double lengthSeconds);

// TrackBeats, remembered in cacheFolder under the file's identity (its path, size and modification
// time), so that each file is listened to once; a changed file is listened to again.
std::vector<double> CachedBeats(const std::filesystem::path& file, const std::filesystem::path& cacheFolder);

// The beats of the show's music on the show's time axis: each file's beats after the files before
// it, and the list over again with repeat, up to showSeconds. Files that cannot be decoded add no
// beats and no time, as the export leaves them out of nothing: it refuses them.
std::vector<double> ShowBeats(const std::vector<std::filesystem::path>& files, bool repeat, double showSeconds,
    const std::filesystem::path& cacheFolder);

// ShowBeats of a project's music over its whole show, cached in cacheFolder; bound to the cache
// folder, the engine's beat source (RenderingGame::SetBeatSource).
std::vector<double> ProjectBeats(const ProjectSettings& project, const std::filesystem::path& cacheFolder);

// The engine's beat source for shows whose beats are cached in cacheFolder.
inline auto BeatSourceFor(std::filesystem::path cacheFolder)
{
    return [folder = std::move(cacheFolder)](const ProjectSettings& project) { return ProjectBeats(project, folder); };
}

} // namespace Export
