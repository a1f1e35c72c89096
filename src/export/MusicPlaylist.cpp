// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MusicPlaylist.h"

#include <utility>

namespace Export {

MusicPlaylist::MusicPlaylist(std::vector<std::filesystem::path> files, bool repeat)
    : mFiles(std::move(files))
    , mRepeat(repeat)
{
    // Files after the first are opened and dropped at once, only so one that cannot be decoded
    // throws now; the first is opened for real below.
    for (std::size_t i = 1; i < mFiles.size(); ++i) {
        MusicDecoder check(mFiles[i]);
    }
    if (mFiles.empty()) {
        mEnded = true;
    } else {
        mDecoder.emplace(mFiles.front());
    }
}

void MusicPlaylist::Fill(AVAudioFifo& fifo, int wanted)
{
    while (!mEnded && av_audio_fifo_size(&fifo) < wanted) {
        const int before = av_audio_fifo_size(&fifo);
        mDecoder->Fill(fifo, wanted);
        // Records whether this round of the list has given any sample at all.
        mSoundInThisRound = mSoundInThisRound || av_audio_fifo_size(&fifo) > before;
        if (mDecoder->Ended()) {
            NextTrack();
        }
    }
}

void MusicPlaylist::NextTrack()
{
    ++mTrack;
    if (mTrack == mFiles.size()) {
        // The list's end ends the music unless repeat is on and this round gave sound, so a list
        // of silent files never loops forever.
        if (!mRepeat || !mSoundInThisRound) {
            mEnded = true;
            mDecoder.reset();
            return;
        }
        mTrack = 0;
        mSoundInThisRound = false;
    }
    mDecoder.reset();
    mDecoder.emplace(mFiles[mTrack]);
}

} // namespace Export
