// Encodes the demo's and the tests' own movies.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/MovieFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace tavrel {

namespace {

// Holds what WriteMovie creates, so that a throw at any step frees what exists by then. The two
// streams belong to Out and are not freed on their own; Sound points to the caller's track, which
// must outlive the writer.
struct TWriter {
    AVFormatContext* Out = nullptr;
    AVCodecContext* Codec = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    SwsContext* Sws = nullptr;
    AVStream* Stream = nullptr;
    AVCodecContext* SoundCodec = nullptr;
    AVFrame* SoundFrame = nullptr;
    AVStream* SoundStream = nullptr;
    const TMovieSoundTrack* Sound = nullptr;
    std::int64_t SoundWritten = 0; // frames of the track encoded so far
    ~TWriter() {
        sws_freeContext(Sws);
        av_frame_free(&Frame);
        av_frame_free(&SoundFrame);
        av_packet_free(&Packet);
        avcodec_free_context(&Codec);
        avcodec_free_context(&SoundCodec);
        // Freeing the container does not close its file, so the file is closed first. It is null
        // when the failure came before the file was opened.
        if (Out) {
            if (Out->pb) avio_closep(&Out->pb);
            avformat_free_context(Out);
        }
    }
    // Writes out the packets the encoder has ready and stops when it wants more input or is
    // finished. It may run only after the header is written, which can change the stream's time
    // base: with 1/90000, picture 3 at 25 a second goes from 3 to 10800.
    void Drain(AVCodecContext* codec, AVStream* stream) {
        while (avcodec_receive_packet(codec, Packet) == 0) {
            av_packet_rescale_ts(Packet, codec->time_base, stream->time_base);
            Packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves Packet blank, ready for the next
            // round.
            if (av_interleaved_write_frame(Out, Packet) < 0) throw std::runtime_error("movie write failed");
        }
    }
    void Drain() { Drain(Codec, Stream); }

    // Has to run before the header is written, since the container must know its streams by then.
    void AddSound(bool avi) {
        if (Sound->Channels < 1 || Sound->Channels > 2 || Sound->SampleRate <= 0)
            throw std::runtime_error("movie sound of an unknown format");
        const AVCodec* codec = avcodec_find_encoder(avi ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_MP2);
        if (!codec) throw std::runtime_error("no movie sound encoder");
        SoundStream = avformat_new_stream(Out, nullptr);
        SoundCodec = avcodec_alloc_context3(codec);
        SoundFrame = av_frame_alloc();
        if (!SoundStream || !SoundCodec || !SoundFrame) throw std::runtime_error("no memory for the movie");
        // Interleaved samples, so WriteSoundUntil finds both channels in data[0].
        SoundCodec->sample_fmt = AV_SAMPLE_FMT_S16;
        SoundCodec->sample_rate = Sound->SampleRate;
        av_channel_layout_default(&SoundCodec->ch_layout, Sound->Channels);
        SoundCodec->bit_rate = 64000 * Sound->Channels;
        // One tick is one frame of the track, which lets SoundWritten serve as the time stamp.
        SoundCodec->time_base = AVRational{1, Sound->SampleRate};
        if (Out->oformat->flags & AVFMT_GLOBALHEADER) SoundCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(SoundCodec, codec, nullptr) < 0)
            throw std::runtime_error("movie sound encoder refused");
        // Copied after opening, when the encoder has filled in its block size and any header data.
        // The picture's stream is treated the same way.
        avcodec_parameters_from_context(SoundStream->codecpar, SoundCodec);
        SoundStream->time_base = SoundCodec->time_base;
    }

    // Encodes the track up to the given frame of it (all of it, padded to a whole block, when past its end).
    void WriteSoundUntil(std::int64_t until) {
        // The caller passes the running total for all pictures so far, not a share for each, so
        // rounding does not add up: 44100 Hz at 24 pictures a second gives 1837, then 3675.
        if (!Sound) return;
        const int channels = Sound->Channels;
        // Counted in frames, so a left sample at the end without its right one is left out.
        const auto total = static_cast<std::int64_t>(Sound->Samples.size()) / channels;
        // PCM takes blocks of any size: a twenty-fifth of a second each.
        const int block =
            SoundCodec->frame_size > 0 ? SoundCodec->frame_size : std::max(1, Sound->SampleRate / 25);
        // Goes in whole blocks and may run ahead of the picture: with blocks of 1152 and until at
        // 1764, two blocks bring SoundWritten to 2304, and the next call goes on from there.
        while (SoundWritten < std::min(until, total)) {
            SoundFrame->format = AV_SAMPLE_FMT_S16;
            SoundFrame->sample_rate = Sound->SampleRate;
            SoundFrame->nb_samples = block;
            av_channel_layout_uninit(&SoundFrame->ch_layout);
            av_channel_layout_default(&SoundFrame->ch_layout, channels);
            // The buffer is made for the first block only and needs the format, size and layout
            // set above.
            if (!SoundFrame->data[0] && av_frame_get_buffer(SoundFrame, 0) < 0)
                throw std::runtime_error("no memory for the movie");
            // The encoder may still hold the previous block; the frame then gets a buffer of its
            // own before it is overwritten.
            if (av_frame_make_writable(SoundFrame) < 0) throw std::runtime_error("movie sound frame busy");
            auto* out = reinterpret_cast<std::int16_t*>(SoundFrame->data[0]);
            for (int i = 0; i < block * channels; ++i) {
                const std::int64_t at = SoundWritten * channels + i;
                out[i] = at < total * channels ? Sound->Samples[static_cast<std::size_t>(at)] : 0;
            }
            SoundFrame->pts = SoundWritten;
            if (avcodec_send_frame(SoundCodec, SoundFrame) < 0)
                throw std::runtime_error("movie sound encoder refused a frame");
            Drain(SoundCodec, SoundStream);
            SoundWritten += block;
        }
    }
};

} // namespace

// The order matters: streams and encoders first, then the file and its header, then pictures with
// their sound, then both encoders emptied, then the trailer. Failures throw std::runtime_error and
// can leave a partly written file behind.
void WriteMovie(const std::string& path, int width, int height, int framesPerSecond,
                const std::vector<std::vector<std::uint8_t>>& frames, const TMovieSoundTrack* sound) {
    // Only a lower-case ".avi" ending selects AVI; any other name gives an MPEG program stream.
    const bool avi = path.size() >= 4 && path.compare(path.size() - 4, 4, ".avi") == 0;
    TWriter w;
    // An empty track counts as no track, so no sound stream is made for it.
    w.Sound = sound && !sound->Samples.empty() ? sound : nullptr;
    if (avformat_alloc_output_context2(&w.Out, nullptr, avi ? "avi" : "mpeg", path.c_str()) < 0 || !w.Out)
        throw std::runtime_error("no movie container");
    const AVCodec* codec = avcodec_find_encoder(avi ? AV_CODEC_ID_MPEG4 : AV_CODEC_ID_MPEG1VIDEO);
    if (!codec) throw std::runtime_error("no movie encoder");
    w.Stream = avformat_new_stream(w.Out, nullptr);
    w.Codec = avcodec_alloc_context3(codec);
    w.Frame = av_frame_alloc();
    w.Packet = av_packet_alloc();
    if (!w.Stream || !w.Codec || !w.Frame || !w.Packet) throw std::runtime_error("no memory for the movie");
    w.Codec->width = width;
    w.Codec->height = height;
    // One tick per picture, so a picture's index is its time stamp.
    w.Codec->time_base = AVRational{1, framesPerSecond};
    w.Codec->framerate = AVRational{framesPerSecond, 1};
    w.Codec->pix_fmt = AV_PIX_FMT_YUV420P;
    w.Codec->gop_size = 12;
    w.Codec->bit_rate = 800000;
    w.Codec->thread_count = 1;
    if (w.Out->oformat->flags & AVFMT_GLOBALHEADER) w.Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.Codec, codec, nullptr) < 0) throw std::runtime_error("movie encoder refused");
    avcodec_parameters_from_context(w.Stream->codecpar, w.Codec);
    w.Stream->time_base = w.Codec->time_base;
    if (w.Sound) w.AddSound(avi);
    // Opened only after the encoders have accepted their settings, so a refusal there leaves an
    // existing file at path untouched.
    if (avio_open(&w.Out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        throw std::runtime_error("cannot write " + path);
    if (avformat_write_header(w.Out, nullptr) < 0) throw std::runtime_error("movie header refused");
    w.Frame->format = AV_PIX_FMT_YUV420P;
    w.Frame->width = width;
    w.Frame->height = height;
    if (av_frame_get_buffer(w.Frame, 0) < 0) throw std::runtime_error("no memory for the movie");
    w.Sws = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_POINT,
                           nullptr, nullptr, nullptr);
    if (!w.Sws) throw std::runtime_error("no colour conversion");
    constexpr std::size_t padding = 64;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // Rounds a row up to a multiple of 64: a width of 100 has 300 bytes a row and a stride of 320.
    const std::size_t stride = (row + padding - 1) / padding * padding;
    std::vector<std::uint8_t> padded(stride * static_cast<std::size_t>(height) + padding);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Also keeps the row copies below inside the caller's picture.
        if (frames[i].size() != static_cast<std::size_t>(width) * height * 3)
            throw std::runtime_error("movie frame of the wrong size");
        if (av_frame_make_writable(w.Frame) < 0) throw std::runtime_error("movie frame busy");
        // The converter reads whole vector blocks, past the end of a row whose bytes are not a multiple of
        // them: it reads rows of a padded stride with room after the last.
        for (int y = 0; y < height; ++y)
            std::memcpy(padded.data() + stride * static_cast<std::size_t>(y),
                        frames[i].data() + row * static_cast<std::size_t>(y), row);
        const std::uint8_t* planes[1] = {padded.data()};
        const int strides[1] = {static_cast<int>(stride)};
        sws_scale(w.Sws, planes, strides, 0, height, w.Frame->data, w.Frame->linesize);
        w.Frame->pts = static_cast<std::int64_t>(i);
        if (avcodec_send_frame(w.Codec, w.Frame) < 0)
            throw std::runtime_error("movie encoder refused a frame");
        w.Drain();
        // The sound of this picture's time goes beside it, so the file interleaves them.
        if (w.Sound)
            w.WriteSoundUntil(static_cast<std::int64_t>(i + 1) * w.Sound->SampleRate / framesPerSecond);
    }
    // The null frame tells the encoder that no more pictures come, so it releases those it has
    // held back.
    avcodec_send_frame(w.Codec, nullptr);
    w.Drain();
    if (w.Sound) {
        // The largest value selects the rest of the track, so sound longer than the pictures is
        // still written in full.
        w.WriteSoundUntil(INT64_MAX);
        avcodec_send_frame(w.SoundCodec, nullptr);
        w.Drain(w.SoundCodec, w.SoundStream);
    }
    // Comes after the last packet, because the container finishes itself here, in AVI with the
    // index. The file is closed afterwards, when w is destroyed.
    av_write_trailer(w.Out);
}

} // namespace tavrel
