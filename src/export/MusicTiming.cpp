// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MusicTiming.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Export {

double MusicFadeGain(double seconds, double showSeconds)
{
    // A 9-second show fades over 3 seconds, a 6-second one over 2.
    const double fade = std::min(kMusicFadeSeconds, showSeconds / 3.0);
    if (fade <= 0.0) {
        // A show of no length gets no fade: full level before its end, silence from it on.
        return seconds < showSeconds ? 1.0 : 0.0;
    }
    const double left = std::clamp((showSeconds - seconds) / fade, 0.0, 1.0);
    // With a 30-second show and a 3-second fade, at 28.5 s left is 0.5 and the gain 0.25.
    return left * left;
}

std::optional<PlaylistSpot> PlaylistSpotAt(std::span<const double> trackSeconds, bool repeat, double seconds)
{
    const double total = std::accumulate(trackSeconds.begin(), trackSeconds.end(), 0.0);
    // Without repeat a time at or past the list's end has no music; with repeat fmod wraps it:
    // tracks of 10 and 20 s at 45 s give offset 15, which is track 1, 5 s in.
    if (total <= 0.0 || seconds < 0.0 || (!repeat && seconds >= total)) {
        return std::nullopt;
    }
    double offset = repeat ? std::fmod(seconds, total) : seconds;
    for (std::size_t track = 0; track < trackSeconds.size(); ++track) {
        if (offset < trackSeconds[track]) {
            return PlaylistSpot{track, offset};
        }
        offset -= trackSeconds[track];
    }
    // Rounding can leave the offset a hair past the list's end: that is the list's start again.
    return repeat ? std::optional<PlaylistSpot>(PlaylistSpot{0, 0.0}) : std::nullopt;
}

} // namespace Export
