// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/EncoderTuning.h"
#include "export/ExportJob.h"
#include "export/FFmpegSupport.h"
#include "export/FrameSource.h"
#include "export/PlanarConversion.h"
#include "export/StreamEncoder.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Export {

class OutputFile;

// One video encoder we may use: its FFmpeg name, the options it understands, whether it runs on
// the graphics hardware.
struct VideoEncoderChoice {
    const char* mName;
    EncoderFamily mFamily;
    bool mHardware;
};

// The encoders that may write a job's video, best first: hardware ones only when the job asks for
// hardware, the software one always last.
std::span<const VideoEncoderChoice> VideoEncoderChoices(bool h264, bool hardware);

// Opens the encoder for the job's format and tuning; nothing when it does not open on this machine.
CodecContextPtr OpenVideoEncoder(const VideoEncoderChoice& choice, const ExportJob& job, bool globalHeader);

// The name of the first video encoder of the codec and kind that opens on this machine at a small
// size; null when none does. Asked once per process for each codec and kind, then remembered.
const char* WorkingEncoderOfKind(bool h264, bool hardware);
// Whether WorkingEncoderOfKind finds one.
bool EncoderKindOpens(bool h264, bool hardware);

// The conversion of Bgr0 or Rgb0 pictures (layout) of width × height (top row first) to format:
// BT.709, full-range RGB to video-range YUV. Throws EncoderError when it cannot be set up.
SwsContextPtr CreateColourConverter(int32_t width, int32_t height, FrameLayout layout, AVPixelFormat format);

// Copies an NV12 frame of width × height (FrameLayout::Nv12) into a writable planar YUV 4:2:0 picture.
void CopyNv12ToPlanar(const uint8_t* frame, int32_t width, int32_t height, AVFrame& picture);

// The video stream: converts each captured picture to YUV 4:2:0 with BT.709 colours (unless it
// comes converted already) and time-stamps it exactly at its frame index in a 1 / frame-rate time
// base.
class VideoTrack {
public:
    VideoTrack(const ExportJob& job, OutputFile& output);

    // Nv12 when the track takes a converted frame (the encoder wants planar YUV 4:2:0 and the
    // source's conversion matches this track's own at the frame's size), else Bgr0. Bgr0 and Rgb0
    // frames are taken always.
    FrameLayout PreferredLayout();

    void WriteFrame(const FrameView& frame, int64_t index, OutputFile& output);
    void Flush(OutputFile& output);
    // The FFmpeg name of the encoder in use.
    const char* EncoderName() { return mEncoder.Codec().codec->name; }

private:
    void Convert(const FrameView& frame);

    int32_t mWidth;
    int32_t mHeight;
    StreamEncoder mEncoder;
    std::optional<PlanarYuvConverter> mPlanar; // for the planar pictures it takes
    SwsContextPtr mScaler; // the general converter, for all other pictures
    FrameLayout mScalerLayout = FrameLayout::Bgr0; // the layout of the pictures mScaler takes
    FramePtr mPicture; // the converted picture, in the encoder's format or its surfaces' format
    FramePtr mSurface; // the picture's copy on the GPU, for hardware encoders that need one
};

} // namespace Export
