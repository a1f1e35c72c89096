// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Export {

// The largest frame side and the highest frame rate a show is rendered at, whoever asks. A side of
// 8192 is already a 4x multisampled target of about two gigabytes.
inline constexpr int32_t kLargestFrameSide = 8192;
inline constexpr int32_t kHighestFPS = 240;

// What to export and how, filled by the export settings dialog (or the command line) and handed to
// the encoder thread, which owns it from then on.
struct ExportJob {
    // The quality the export dialog and the command line start from: about 3 to 5 Mbit/s for a show
    // of photographs at 1920 x 1080 and 30 frames per second, with no loss anyone can see.
    static constexpr int32_t kDefaultQuality = 90;

    std::filesystem::path mMusicPath;   // the show's music file; empty for a silent video
    std::vector<std::filesystem::path> mMoreMusic; // files that play after mMusicPath, in order
    bool mRepeatMusic = false;          // the music starts again when it ends before the show
    // The show's file: read when the export is handed no show, and never written over by the video.
    std::filesystem::path mProjectPath;
    std::filesystem::path mBeatCache;   // where the beats found in music files are kept
    std::filesystem::path mOutputPath;  // the MP4 file to write
    bool mReplaceExisting = true;       // false: a file at the output path, even one made meanwhile, is kept
    int32_t mBitRate = 4000000;         // average bit rate, bits per second
    bool mH264 = true;                  // false: HEVC
    bool mHardware = true;              // prefer a hardware encoder and apply the tuning below
    int32_t mWorkerThreads = 0;         // 0: the encoder's own choice
    int32_t mQualityVsSpeed = 50;       // 0 fastest .. 100 best quality; outside 0..100 is not applied
    int32_t mRateMode = 2;              // 1 variable bit rate, 2 quality, 3 constant bit rate, 0 none
    int32_t mQuality = kDefaultQuality; // 0..100, used in rate mode 2; above 100 counts as 100

    // The show's format, set from the show by ApplyShowFormat: frame size in pixels, frames per second,
    // length in seconds.
    int32_t mWidth = 1280;
    int32_t mHeight = 720;
    int32_t mFPS = 30;
    uint32_t mDuration = 20;
};

} // namespace Export
