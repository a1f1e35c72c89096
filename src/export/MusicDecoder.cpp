// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MusicDecoder.h"

#include <string>

namespace Export {

namespace {

// The context is wrapped only once avformat_open_input has succeeded, because on failure FFmpeg
// frees it itself; after that the wrapper closes the file if reading the stream info throws.
InputFormatPtr OpenInput(const std::filesystem::path& path, const std::string& quoted)
{
    AVFormatContext* input = nullptr;
    CheckFFmpeg(avformat_open_input(&input, path.c_str(), nullptr, nullptr), "Could not open music file " + quoted);
    InputFormatPtr owned(input);
    CheckFFmpeg(avformat_find_stream_info(input, nullptr), "Could not read music file " + quoted);
    return owned;
}

int FindSound(AVFormatContext& input, const std::string& quoted)
{
    // The audio stream FFmpeg ranks best; a file holding only pictures has none and fails with a
    // line for the user.
    const int index = av_find_best_stream(&input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        throw EncoderError("Music file " + quoted + " holds no sound that can be decoded");
    }
    // Every other stream, cover art included, is discarded so the demuxer can skip its packets;
    // DecodeNextPacket still drops by index any that arrive.
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        if (static_cast<int>(i) != index) {
            input.streams[i]->discard = AVDISCARD_ALL;
        }
    }
    return index;
}

CodecContextPtr OpenDecoder(const AVStream& stream, const std::string& quoted)
{
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        throw EncoderError("Music file " + quoted + " holds no sound that can be decoded");
    }
    CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder) {
        throw EncoderError("Could not allocate a decoder for music file " + quoted + ": out of memory");
    }
    const std::string step = "Could not open the decoder for music file " + quoted;
    CheckFFmpeg(avcodec_parameters_to_context(decoder.get(), stream.codecpar), step);
    // Set before opening, so the decoder reads the packets' timestamps in the stream's own units.
    decoder->pkt_timebase = stream.time_base;
    CheckFFmpeg(avcodec_open2(decoder.get(), codec, nullptr), step);
    return decoder;
}

SwrContextPtr CreateResampler(const AVFrame& frame)
{
    AVChannelLayout inputLayout{};
    // An unspecified order carries only a channel count; the default layout for that count gives
    // the resampler a layout to map from.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&inputLayout, frame.ch_layout.nb_channels);
    } else {
        CheckFFmpeg(av_channel_layout_copy(&inputLayout, &frame.ch_layout), "Could not read the music's channels");
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* resampler = nullptr;
    // The output is fixed at kSampleRate stereo in kSampleFormat; the input is whatever rate,
    // format and layout the first decoded frame carries.
    const int result = swr_alloc_set_opts2(&resampler, &stereo, MusicDecoder::kSampleFormat,
        MusicDecoder::kSampleRate, &inputLayout, static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0,
        nullptr);
    av_channel_layout_uninit(&inputLayout);
    // Wrapped before the result is checked, so whatever the call left in resampler is freed when a
    // check below throws.
    SwrContextPtr owned(resampler);
    CheckFFmpeg(result, "Could not set up the music's conversion to 44100 Hz stereo");
    CheckFFmpeg(swr_init(resampler), "Could not set up the music's conversion to 44100 Hz stereo");
    return owned;
}

} // namespace

MusicDecoder::MusicDecoder(const std::filesystem::path& path)
    : mPacket(AllocatePacket())
    , mDecoded(AllocateFrame())
    , mConverted(AllocateFrame())
{
    // The path in single quotes, as in 'song.mp3', goes into every error line the helpers throw.
    const std::string quoted = "'" + path.string() + "'";
    mInput = OpenInput(path, quoted);
    mStreamIndex = FindSound(*mInput, quoted);
    mDecoder = OpenDecoder(*mInput->streams[mStreamIndex], quoted);
}

void MusicDecoder::Fill(AVAudioFifo& fifo, int wanted)
{
    // Whole packets are decoded, so the fifo may end up with more than wanted; it holds fewer only
    // once the music has ended.
    while (!mEnded && av_audio_fifo_size(&fifo) < wanted) {
        DecodeNextPacket(fifo);
    }
}

void MusicDecoder::DecodeNextPacket(AVAudioFifo& fifo)
{
    // A failed read, end of file or error alike, ends the music: the decoder is drained with a
    // null packet, then the resampler with a null frame, so samples still buffered in either reach
    // the fifo.
    if (av_read_frame(mInput.get(), mPacket.get()) < 0) {
        avcodec_send_packet(mDecoder.get(), nullptr);
        ReceiveFrames(fifo);
        Convert(nullptr, fifo);
        mEnded = true;
        return;
    }
    // Packets of other streams, and any the decoder refuses, are dropped without ending the music.
    if (mPacket->stream_index == mStreamIndex && avcodec_send_packet(mDecoder.get(), mPacket.get()) >= 0) {
        ReceiveFrames(fifo);
    }
    // Released in every case, so the packet is empty for the next av_read_frame.
    av_packet_unref(mPacket.get());
}

void MusicDecoder::ReceiveFrames(AVAudioFifo& fifo)
{
    // Takes every frame the packet produced; the loop ends once the decoder needs more input or is
    // fully drained.
    while (avcodec_receive_frame(mDecoder.get(), mDecoded.get()) >= 0) {
        // Made for the first frame, since only a decoded frame shows the input's rate, format and
        // layout for sure.
        if (!mResampler) {
            mResampler = CreateResampler(*mDecoded);
        }
        Convert(mDecoded.get(), fifo);
        av_frame_unref(mDecoded.get());
    }
}

void MusicDecoder::Convert(const AVFrame* frame, AVAudioFifo& fifo)
{
    if (!mResampler) {
        return;
    }
    // A null frame passes zero input samples, which makes swr_convert flush what the resampler
    // still holds.
    const int inputSamples = frame ? frame->nb_samples : 0;
    // An upper bound for this input plus what is buffered: 1152 samples at 48000 Hz give a little
    // over 1058 at 44100 Hz.
    const int capacity = swr_get_out_samples(mResampler.get(), inputSamples);
    // Nothing to write, as when a flush finds the resampler empty.
    if (capacity <= 0) {
        return;
    }
    ReserveConverted(capacity);
    const auto** input = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    const int converted = swr_convert(mResampler.get(), mConverted->data, capacity, input, inputSamples);
    if (converted > 0) {
        CheckFFmpeg(av_audio_fifo_write(&fifo, reinterpret_cast<void**>(mConverted->data), converted),
            "Could not buffer the music");
    }
}

void MusicDecoder::ReserveConverted(int samples)
{
    // The converted frame only grows: one already large enough is reused, so equal-sized packets
    // do not reallocate.
    if (mConverted->nb_samples >= samples) {
        return;
    }
    // The old buffer is dropped first, because av_frame_get_buffer needs a frame that holds no
    // data.
    av_frame_unref(mConverted.get());
    mConverted->format = kSampleFormat;
    mConverted->sample_rate = kSampleRate;
    mConverted->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    mConverted->nb_samples = samples;
    CheckFFmpeg(av_frame_get_buffer(mConverted.get(), 0), "Could not allocate music samples");
}

} // namespace Export
