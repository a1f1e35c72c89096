// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace Export {

// How the show's music lines up with the show, the same for the export and the preview. Times are
// seconds on the show's time axis; the music starts with the show.

// The longest fade-out at the show's end; a short show fades over at most a third of its length.
inline constexpr double kMusicFadeSeconds = 3.0;

// The music's level at a show time: 1 until the fade starts, falling to 0 at the show's end (along a
// squared curve, which the ear hears as an even fade), 0 after it.
double MusicFadeGain(double seconds, double showSeconds);

// Where the music is at a show time: which track, and how far into it.
struct PlaylistSpot {
    std::size_t mTrack;
    double mOffset; // seconds into the track
};

// The tracks play one after another; with repeat the list starts again once it ended. nullopt when
// the music is over at that time, or when the tracks have no length at all.
std::optional<PlaylistSpot> PlaylistSpotAt(std::span<const double> trackSeconds, bool repeat, double seconds);

} // namespace Export
