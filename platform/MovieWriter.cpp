// Encodes the demo's and the tests' own movies.
#include <stdexcept>

#include "platform/MovieFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace tavrel {

namespace {

struct TWriter {
    AVFormatContext* Out = nullptr;
    AVCodecContext* Codec = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    SwsContext* Sws = nullptr;
    AVStream* Stream = nullptr;
    ~TWriter() {
        sws_freeContext(Sws);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Codec);
        if (Out) {
            if (Out->pb) avio_closep(&Out->pb);
            avformat_free_context(Out);
        }
    }
    void Drain() {
        while (avcodec_receive_packet(Codec, Packet) == 0) {
            av_packet_rescale_ts(Packet, Codec->time_base, Stream->time_base);
            Packet->stream_index = Stream->index;
            if (av_interleaved_write_frame(Out, Packet) < 0) throw std::runtime_error("movie write failed");
        }
    }
};

} // namespace

void WriteMovie(const std::string& path, int width, int height, int framesPerSecond,
                const std::vector<std::vector<std::uint8_t>>& frames) {
    const bool avi = path.size() >= 4 && path.compare(path.size() - 4, 4, ".avi") == 0;
    TWriter w;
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
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].size() != static_cast<std::size_t>(width) * height * 3)
            throw std::runtime_error("movie frame of the wrong size");
        if (av_frame_make_writable(w.Frame) < 0) throw std::runtime_error("movie frame busy");
        const std::uint8_t* planes[1] = {frames[i].data()};
        const int strides[1] = {width * 3};
        sws_scale(w.Sws, planes, strides, 0, height, w.Frame->data, w.Frame->linesize);
        w.Frame->pts = static_cast<std::int64_t>(i);
        if (avcodec_send_frame(w.Codec, w.Frame) < 0)
            throw std::runtime_error("movie encoder refused a frame");
        w.Drain();
    }
    avcodec_send_frame(w.Codec, nullptr);
    w.Drain();
    av_write_trailer(w.Out);
}

} // namespace tavrel
