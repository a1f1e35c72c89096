// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FFmpegSupport.h"

extern "C" {
#include <libavutil/error.h>
}

namespace Export {

std::string FFmpegErrorText(int code)
{
    // Zero-filled, so the returned text ends within the buffer whatever av_strerror writes into
    // it.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

void ThrowFFmpegError(int code, std::string_view step)
{
    // The step comes first and FFmpeg's reason after it, so the one line a user sees names what
    // failed and why.
    throw EncoderError(std::string(step) + ": " + FFmpegErrorText(code));
}

int CheckFFmpeg(int code, std::string_view step)
{
    // FFmpeg reports failure as a negative AVERROR; zero and positive results, such as counts,
    // pass through unchanged.
    if (code < 0) {
        ThrowFFmpegError(code, step);
    }
    return code;
}

FramePtr AllocateFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame) {
        throw EncoderError("Could not allocate a frame: out of memory");
    }
    return frame;
}

PacketPtr AllocatePacket()
{
    PacketPtr packet(av_packet_alloc());
    if (!packet) {
        throw EncoderError("Could not allocate a packet: out of memory");
    }
    return packet;
}

} // namespace Export
