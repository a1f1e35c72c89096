// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MusicTrack.h"

#include "export/MusicTiming.h"
#include "export/OutputFile.h"

#include <algorithm>
#include <utility>

namespace Export {

namespace {

// Configures AAC to take the decoder's own sample format, rate and stereo layout, so decoded
// samples go in unconverted. A time base of one sample makes each pts a sample count. globalHeader
// puts codec headers in the stream description.
CodecContextPtr OpenAacEncoder(bool globalHeader)
{
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    // A missing codec and a failed allocation both leave the context null and end in the same
    // error.
    CodecContextPtr context(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!context) {
        throw EncoderError("Could not open the AAC encoder: not available");
    }
    context->sample_fmt = MusicDecoder::kSampleFormat;
    context->sample_rate = MusicDecoder::kSampleRate;
    context->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    context->bit_rate = MusicTrack::kBitRate;
    context->time_base = AVRational{1, MusicDecoder::kSampleRate};
    if (globalHeader) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    CheckFFmpeg(avcodec_open2(context.get(), codec, nullptr), "Could not open the AAC encoder");
    return context;
}

// One frame is reused for every encode. Its buffer is allocated for a full frame_size, and
// EncodeSamples later lowers nb_samples for a short last frame.
FramePtr CreateSampleFrame(const AVCodecContext& codec)
{
    FramePtr frame = AllocateFrame();
    frame->format = codec.sample_fmt;
    frame->sample_rate = codec.sample_rate;
    CheckFFmpeg(av_channel_layout_copy(&frame->ch_layout, &codec.ch_layout), "Could not allocate music samples");
    frame->nb_samples = codec.frame_size;
    CheckFFmpeg(av_frame_get_buffer(frame.get(), 0), "Could not allocate music samples");
    return frame;
}

AudioFifoPtr CreateFifo(const AVCodecContext& codec)
{
    AudioFifoPtr fifo(av_audio_fifo_alloc(codec.sample_fmt, codec.ch_layout.nb_channels, codec.frame_size));
    if (!fifo) {
        throw EncoderError("Could not allocate music samples: out of memory");
    }
    return fifo;
}

} // namespace

MusicTrack::MusicTrack(
    std::vector<std::filesystem::path> musicFiles, bool repeat, int64_t showSamples, OutputFile& output)
    : mPlaylist(std::move(musicFiles), repeat)
    , mShowSamples(showSamples)
    , mEncoder(OpenAacEncoder(output.WantsGlobalHeader()), *output.AddStream(), "the music")
    , mFifo(CreateFifo(mEncoder.Codec()))
    , mFrame(CreateSampleFrame(mEncoder.Codec()))
{
}

void MusicTrack::WriteUntil(int64_t endSample, OutputFile& output)
{
    Write(endSample, false, output);
}

void MusicTrack::Finish(int64_t endSample, OutputFile& output)
{
    // With last set, a short final frame may go out; the null frame then drains the encoder's
    // buffered packets.
    Write(endSample, true, output);
    mEncoder.Encode(nullptr, output);
}

void MusicTrack::Write(int64_t endSample, bool last, OutputFile& output)
{
    const int frameSize = mEncoder.Codec().frame_size;
    while (!mEnded && mNextSample < endSample) {
        // Example with frame_size 1024, mNextSample 0 and endSample 2500: two full frames go out,
        // then wanted is 452. Without last the loop returns and those samples wait for a later
        // call; with last they go out as a short frame and end the stream.
        const int wanted = static_cast<int>(std::min<int64_t>(frameSize, endSample - mNextSample));
        if (wanted < frameSize && !last) {
            return;
        }
        mPlaylist.Fill(*mFifo, wanted);
        // The playlist may supply fewer samples than wanted, so count takes no more than wanted
        // and no more than is buffered.
        const int count = std::min(wanted, av_audio_fifo_size(mFifo.get()));
        if (count > 0) {
            EncodeSamples(count, output);
        }
        // The encoder takes a shorter frame only as its last one.
        mEnded = count < frameSize;
    }
}

void MusicTrack::EncodeSamples(int count, OutputFile& output)
{
    // The frame is reused, so it gets buffers of its own here if the encoder still holds the
    // previous ones.
    CheckFFmpeg(av_frame_make_writable(mFrame.get()), "Could not allocate music samples");
    mFrame->nb_samples = count;
    if (av_audio_fifo_read(mFifo.get(), reinterpret_cast<void**>(mFrame->data), count) != count) {
        throw EncoderError("Could not read the buffered music");
    }
    // This runs before mNextSample advances, because FadeOut takes mNextSample as the index of the
    // frame's first sample.
    FadeOut(count);
    mFrame->pts = mNextSample;
    mNextSample += count;
    mEncoder.Encode(mFrame.get(), output);
}

void MusicTrack::FadeOut(int count)
{
    constexpr double rate = MusicDecoder::kSampleRate;
    const double showSeconds = static_cast<double>(mShowSamples) / rate;
    // The gain just past the frame's end is checked first; when it is 1 or more, the whole frame
    // is left untouched. Example: mShowSamples 441000 at 44100 Hz gives showSeconds 10.
    if (MusicFadeGain(static_cast<double>(mNextSample + count) / rate, showSeconds) >= 1.0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto gain = static_cast<float>(MusicFadeGain(static_cast<double>(mNextSample + i) / rate, showSeconds));
        for (int channel = 0; channel < mFrame->ch_layout.nb_channels; ++channel) {
            // Each channel is taken as its own plane of floats, with one gain per sample applied
            // to every channel.
            reinterpret_cast<float*>(mFrame->extended_data[channel])[i] *= gain;
        }
    }
}

} // namespace Export
