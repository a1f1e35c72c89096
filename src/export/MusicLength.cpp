// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MusicLength.h"

#include "export/FFmpegSupport.h"
#include "export/MusicDecoder.h"

#include <exception>

namespace Export {

std::optional<double> MusicLengthSeconds(const std::filesystem::path& path)
{
    AVFormatContext* raw = nullptr;
    // Every failure here returns nullopt instead of throwing, unlike MusicDecoder.
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) {
        return std::nullopt;
    }
    // Owned only after a successful open, so each early return below closes the file.
    const InputFormatPtr input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0) {
        return std::nullopt;
    }
    const int index = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        return std::nullopt;
    }
    const AVStream& sound = *raw->streams[index];
    // The stream's own duration comes first, in its time base: 2,646,000 at 1/44100 is 60 seconds.
    if (sound.duration != AV_NOPTS_VALUE && sound.duration > 0) {
        return static_cast<double>(sound.duration) * av_q2d(sound.time_base);
    }
    // Otherwise the container's duration, counted in AV_TIME_BASE units; unknown or zero on both
    // gives nullopt.
    if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0) {
        return static_cast<double>(raw->duration) / AV_TIME_BASE;
    }
    return std::nullopt;
}

std::string MusicProblem(const std::filesystem::path& path)
{
    try {
        MusicDecoder decoder(path);
        // The fifo starts at one sample and grows as it is written; decoding until it holds one
        // sample shows the sound really decodes, not only opens.
        const AudioFifoPtr fifo(av_audio_fifo_alloc(MusicDecoder::kSampleFormat, 2, 1));
        if (fifo) {
            decoder.Fill(*fifo, 1);
        }
    } catch (const std::exception& error) {
        // The EncoderError's line, naming the file, as the export would report it.
        return error.what();
    }
    return {};
}

} // namespace Export
