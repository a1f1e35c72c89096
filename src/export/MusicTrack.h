// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/FFmpegSupport.h"
#include "export/MusicPlaylist.h"
#include "export/StreamEncoder.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Export {

class OutputFile;

// The audio stream: the music re-encoded as 128 kbit/s AAC, 44100 Hz stereo, starting with the
// video. Time stamps count samples from the start. Music still playing when the show ends fades out
// over the show's last seconds (MusicFadeGain); after shorter music that does not repeat, the
// stream simply ends and the rest of the video is silent.
class MusicTrack {
public:
    static constexpr int64_t kBitRate = 128000;

    // Throws EncoderError when a music file cannot be read or the AAC encoder does not open.
    // showSamples: the whole show's length in samples, where the fade reaches silence.
    MusicTrack(std::vector<std::filesystem::path> musicFiles, bool repeat, int64_t showSamples, OutputFile& output);

    // Encodes the music up to endSample (samples since the video's start) in whole AAC frames.
    void WriteUntil(int64_t endSample, OutputFile& output);
    // Encodes the rest up to endSample, the video's end, and drains the encoder.
    void Finish(int64_t endSample, OutputFile& output);

private:
    void Write(int64_t endSample, bool last, OutputFile& output);
    void EncodeSamples(int count, OutputFile& output);
    void FadeOut(int count);

    MusicPlaylist mPlaylist;
    int64_t mShowSamples;
    StreamEncoder mEncoder;
    AudioFifoPtr mFifo;
    FramePtr mFrame;
    int64_t mNextSample = 0;
    bool mEnded = false; // a short frame went out: the music ran out or the video ended
};

} // namespace Export
