// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/FFmpegSupport.h"
#include "export/MusicDecoder.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace Export {

// The show's music files as one stream of samples: each file after the one before without a gap,
// and from the first again when repeat is on. Encoder thread only.
class MusicPlaylist {
public:
    // Throws EncoderError, naming the file, when any of them cannot be decoded, so that an export
    // never finds that out halfway.
    MusicPlaylist(std::vector<std::filesystem::path> files, bool repeat);

    // Decodes until the fifo holds at least wanted samples or the music has ended.
    void Fill(AVAudioFifo& fifo, int wanted);

private:
    void NextTrack();

    std::vector<std::filesystem::path> mFiles;
    bool mRepeat;
    std::size_t mTrack = 0;
    std::optional<MusicDecoder> mDecoder;
    bool mSoundInThisRound = false; // a round of the list without one sample ends the music even with repeat
    bool mEnded = false;
};

} // namespace Export
