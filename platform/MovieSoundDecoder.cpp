/*
 * Turns one audio stream's packets into stretches of stereo float samples placed on the picture's
 * clock. Open takes the stream only if its codec and format pass, and Start must follow before the
 * first Receive, because the frame cap is 0 until then. The caller then alternates: Receive until
 * it asks for a packet, Send one, and Send null at the end of the file. Receive passes each
 * decoded frame through Convert, and failures from any step are counted by Damaged. Ended is the
 * shared stop: once set, Receive reports the end and Send does nothing.
 */
#include "platform/MovieSoundDecoder.h"

#include <algorithm>
#include <cmath>

#include "platform/MovieFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace tavrel {

namespace {

// The sounds AVI and MPEG movies carry; anything else plays silent rather than reaching a decoder
// that no movie of a game needs.
constexpr AVCodecID SoundCodecs[] = {
    AV_CODEC_ID_MP1,       AV_CODEC_ID_MP2,       AV_CODEC_ID_MP3,           AV_CODEC_ID_AC3,
    AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_PCM_S16BE, AV_CODEC_ID_PCM_U8,        AV_CODEC_ID_PCM_S24LE,
    AV_CODEC_ID_PCM_S32LE, AV_CODEC_ID_PCM_F32LE, AV_CODEC_ID_PCM_ALAW,      AV_CODEC_ID_PCM_MULAW,
    AV_CODEC_ID_PCM_DVD,   AV_CODEC_ID_ADPCM_MS,  AV_CODEC_ID_ADPCM_IMA_WAV,
};

constexpr int MinRate = 1000, MaxRate = 384000, MaxChannels = 8;
// Samples of one decoded frame: far above what these codecs give (MP3 1152, PCM a few thousand).
constexpr int MaxFrameSamples = 1 << 17;
// Decoding errors in a row after which the sound counts as ended.
constexpr int MaxDamagedInRow = 200;

} // namespace

std::unique_ptr<TMovieSoundDecoder> TMovieSoundDecoder::Open(const AVStream& stream, std::string& why) {
    const AVCodecParameters* par = stream.codecpar;
    if (std::find(std::begin(SoundCodecs), std::end(SoundCodecs), par->codec_id) == std::end(SoundCodecs)) {
        why = std::string("its codec (") + avcodec_get_name(par->codec_id) + ") is not one movies carry";
        return nullptr;
    }
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder) {
        why = "no decoder for its codec";
        return nullptr;
    }
    std::unique_ptr<TMovieSoundDecoder> self(new TMovieSoundDecoder());
    // The object owns these from here on, so each early return below frees them through the
    // destructor, which accepts members that are still null.
    self->Codec = avcodec_alloc_context3(decoder);
    self->Frame = av_frame_alloc();
    if (!self->Codec || !self->Frame || avcodec_parameters_to_context(self->Codec, par) < 0) {
        why = "no memory for its decoder";
        return nullptr;
    }
    self->Codec->thread_count = 1;
    if (avcodec_open2(self->Codec, decoder, nullptr) < 0) {
        why = "its decoder does not open";
        return nullptr;
    }
    // Looked at after opening, because a decoder may set the rate and the channels itself while it
    // opens.
    const int channels = self->Codec->ch_layout.nb_channels;
    if (self->Codec->sample_rate < MinRate || self->Codec->sample_rate > MaxRate || channels < 1 ||
        channels > MaxChannels) {
        why = "its format (" + std::to_string(self->Codec->sample_rate) + " Hz, " + std::to_string(channels) +
              " channels) is not one that is played";
        return nullptr;
    }
    return self;
}

TMovieSoundDecoder::~TMovieSoundDecoder() {
    swr_free(&Swr);
    av_frame_free(&Frame);
    avcodec_free_context(&Codec);
}

void TMovieSoundDecoder::Start(int rate, std::int64_t maxFrames, double offsetSeconds) {
    // The rate is clamped first because the offset is counted in output frames: 0.25 seconds at
    // 48000 gives 12000, and a sound that starts early gives a negative offset. A NaN offset fails
    // the comparison and becomes 0.
    Rate = std::clamp(rate, MinRate, MaxRate);
    MaxFrames = std::max<std::int64_t>(maxFrames, 0);
    // A start far from the picture's is taken as a damaged time stamp: the sound starts with it.
    Offset = std::abs(offsetSeconds) <= 1.0 ? std::llround(offsetSeconds * Rate) : 0;
    Next = Offset;
}

// True once the sound has ended: 200 failures in a row are passed over and the 201st ends it.
// FirstDamage_ keeps the earliest cause, Failure_ the last one.
bool TMovieSoundDecoder::Damaged(const char* what) {
    if (FirstDamage_.empty()) FirstDamage_ = what;
    if (++DamagedInRow <= MaxDamagedInRow) return false;
    Ended = true;
    Failure_ = std::string(what) + " (" + std::to_string(MaxDamagedInRow) + " times in a row)";
    return true;
}

// False means that this frame gave nothing, not that the sound is over; Receive looks at Ended for
// that.
bool TMovieSoundDecoder::Convert(TMovieSound& out) {
    const int samples = Frame->nb_samples;
    const int channels = Frame->ch_layout.nb_channels;
    if (samples <= 0) return false;
    if (samples > MaxFrameSamples || Frame->sample_rate < MinRate || Frame->sample_rate > MaxRate ||
        channels < 1 || channels > MaxChannels || Frame->format < 0) {
        Damaged("a decoded stretch has an impossible size or format");
        return false;
    }
    // Made at the first frame and again whenever the format, rate or channel count changes midway.
    // Samples still held inside the old resampler go with it.
    if (!Swr || SwrFormat != Frame->format || SwrRate != Frame->sample_rate || SwrChannels != channels) {
        swr_free(&Swr);
        AVChannelLayout in{}, stereo{};
        if (Frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
            av_channel_layout_copy(&in, &Frame->ch_layout) < 0)
            av_channel_layout_default(&in, channels);
        av_channel_layout_default(&stereo, 2);
        const int made =
            swr_alloc_set_opts2(&Swr, &stereo, AV_SAMPLE_FMT_FLT, Rate, &in,
                                static_cast<AVSampleFormat>(Frame->format), Frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&stereo);
        // A failure leaves Swr null, so the next frame tries to make it again.
        if (made < 0 || !Swr || swr_init(Swr) < 0) {
            swr_free(&Swr);
            Damaged("the sound's format cannot be converted");
            return false;
        }
        SwrFormat = Frame->format;
        SwrRate = Frame->sample_rate;
        SwrChannels = channels;
    }
    // An upper bound that includes samples the resampler still holds. The check keeps one stretch
    // to 524288 stereo frames, about 4 MiB of floats.
    const int capacity = swr_get_out_samples(Swr, samples);
    if (capacity <= 0 || capacity > 4 * MaxFrameSamples) {
        Damaged("a decoded stretch cannot be converted");
        return false;
    }
    // With room past the end for the converter's vector stores, cut back below.
    out.Samples.resize(static_cast<std::size_t>(capacity) * 2 + 16);
    std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(out.Samples.data())};
    const int got =
        swr_convert(Swr, planes, capacity, const_cast<const std::uint8_t**>(Frame->extended_data), samples);
    if (got < 0) {
        Damaged("a decoded stretch cannot be converted");
        return false;
    }
    // The last stretch is cut to what the cap leaves: with 100 frames left, 300 converted ones
    // become 100, and the next stretch ends the sound.
    std::int64_t frames = std::min<std::int64_t>(got, MaxFrames - FramesOut);
    if (frames <= 0) {
        Ended = true;
        return false;
    }
    out.Samples.resize(static_cast<std::size_t>(frames) * 2);
    // A damaged stream can decode to anything: what is heard stays within full scale.
    for (float& v : out.Samples)
        v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    out.At = Next;
    Next += frames;
    FramesOut += frames;
    // Only a stretch that was really delivered breaks a run of damage.
    DamagedInRow = 0;
    return true;
}

TMovieSoundDecoder::EStep TMovieSoundDecoder::Receive(TMovieSound& out) {
    while (!Ended) {
        const int received = avcodec_receive_frame(Codec, Frame);
        if (received == 0) {
            const bool shown = Convert(out);
            // Can be released here because Convert has written its result into out's own samples.
            av_frame_unref(Frame);
            if (shown) return EStep::Sound;
            continue;
        }
        // After the null packet there is nothing more to ask for, so this counts as the end.
        if (received == AVERROR(EAGAIN)) {
            if (!Draining) return EStep::NeedPacket;
            Ended = true;
        } else if (received == AVERROR_EOF) {
            Ended = true;
        } else {
            Damaged("the sound cannot be decoded");
        }
    }
    return EStep::Ended;
}

// Meant to follow NeedPacket: a packet sent while the decoder still has output waiting is refused
// and counts as damage. Null only starts the draining; Receive still hands out what the decoder
// holds.
void TMovieSoundDecoder::Send(const AVPacket* packet) {
    if (Draining || Ended) return;
    if (!packet) {
        avcodec_send_packet(Codec, nullptr);
        Draining = true;
        return;
    }
    if (avcodec_send_packet(Codec, packet) < 0) Damaged("the sound's packets are damaged");
}

} // namespace tavrel
