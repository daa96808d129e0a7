/*
 * Plays AVI and MPEG movies from memory through FFmpeg, handing out RGB pictures and sound one
 * piece at a time. TMovieFile is a thin front; its TImpl holds the file's bytes, the FFmpeg
 * objects and two packet queues. Pictures and sound share one reader, so asking for either may
 * queue packets of the other, and limits keep those queues bounded. Opening fails with EMovieError
 * when the picture cannot be played, while sound that cannot be opened is logged and the movie
 * runs silent. EnableSound comes before the first NextFrame if no sound is to be lost.
 */
#include "platform/MovieFile.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/ErrorTexts.h"
#include "platform/FileIo.h"
#include "platform/MovieSoundDecoder.h"
#include "platform/RunLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace tavrel {

namespace {

// The names of the movie error's causes (the message is the system's own).
constexpr const char* MovieMessage = "DirectShow Error(%s)";

// Puts the cause into the fixed message, as in "DirectShow Error(E_DAMAGED)", and adds the detail
// after the file's name. It does not return, so callers need no branch after it.
[[noreturn]] void Fail(const std::string& name, const char* cause, const std::string& detail) {
    std::string message = MovieMessage;
    message.replace(message.find("%s"), 2, cause);
    throw EMovieError(ErrorText::WithFile(message, name) + " " + detail);
}

// Decoded frames in a row that may fail before the movie counts as ended.
constexpr int MaxDamagedInRow = 200;

// av_packet_free gives back the packet's data along with the packet. It nulls only the local copy
// of the pointer, which is enough inside a deleter.
struct TPacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using TPacket = std::unique_ptr<AVPacket, TPacketFree>;

// A stream that states no start time counts as starting at 0. Otherwise the start is in ticks of
// the stream's own time base: 900 ticks of 1/90000 second are 0.01 seconds.
double StartSeconds(const AVStream* stream) {
    if (!stream || stream->start_time == AV_NOPTS_VALUE) return 0;
    return static_cast<double>(stream->start_time) * av_q2d(stream->time_base);
}

} // namespace

// Owns every FFmpeg object through raw pointers that start as null, so the destructor can clean up
// after an Open that threw halfway. FFmpeg keeps this object's address for its read and seek
// calls, so it must stay in one place while Io exists.
struct TMovieFile::TImpl {
    std::vector<std::uint8_t> Bytes;
    // The read position in Bytes, from 0 to its size inclusive.
    std::size_t Pos = 0;
    std::string Name;
    TMovieLimits Limits;
    AVIOContext* Io = nullptr;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwsContext* Sws = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    int Stream = -1;
    int Width = 0;
    int Height = 0;
    // Seconds per picture; 25 pictures a second hold when the file names no usable rate.
    double Interval = 1.0 / 25;
    // Pictures handed out so far: it gives each picture its time and is held against MaxFrames.
    int FramesOut = 0;
    // Failures since the last picture shown, counting both refused packets and frames that could
    // not be converted.
    int DamagedInRow = 0;
    // Set once the picture decoder was told that no more packets come; it must not be told twice.
    bool Draining = false;
    // The packets read while the other stream was asked for, and whether the file has given its last.
    std::deque<TPacket> Pictures, Sounds;
    // Once set, ReadPacket no longer touches the file, though packets already queued are still
    // used.
    bool FileEnded = false;
    int SoundStream = -1;
    std::unique_ptr<TMovieSoundDecoder> Sound;
    // Rows of the converter's output (see Convert).
    static constexpr std::size_t ConvertPadding = 64;
    std::vector<std::uint8_t> Converted;
    bool SoundOn = false;
    // The sound has ended or failed for good: NextSound returns false at once and ReadPacket drops
    // further sound packets.
    bool SoundOver = false;
    bool DamageLogged = false;

    // The decoders go before the format context whose streams they were opened from, and the
    // reader goes last because the format context reads through it.
    ~TImpl() {
        Pictures.clear();
        Sounds.clear();
        Sound.reset();
        sws_freeContext(Sws);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Codec);
        // FFmpeg frees the context and nulls the pointer itself when avformat_open_input fails, so
        // Format can be null here while Io is not.
        if (Format) avformat_close_input(&Format);
        if (Io) {
            // With custom reading the buffer is left to this code. It is freed through Io because
            // FFmpeg may have replaced the one that Open allocated.
            av_freep(&Io->buffer);
            avio_context_free(&Io);
        }
    }

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        TImpl& m = *static_cast<TImpl*>(opaque);
        const std::size_t left = m.Bytes.size() - m.Pos;
        // The end has to be reported as AVERROR_EOF; FFmpeg does not take a count of 0 for it.
        if (left == 0 || size <= 0) return AVERROR_EOF;
        const std::size_t n = std::min(left, static_cast<std::size_t>(size));
        std::memcpy(buffer, m.Bytes.data() + m.Pos, n);
        m.Pos += n;
        return static_cast<int>(n);
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        TImpl& m = *static_cast<TImpl*>(opaque);
        const auto size = static_cast<std::int64_t>(m.Bytes.size());
        // FFmpeg asks for the size through the seek call; the position must not move then.
        if (whence & AVSEEK_SIZE) return size;
        whence &= ~AVSEEK_FORCE;
        std::int64_t base = 0;
        if (whence == SEEK_CUR)
            base = static_cast<std::int64_t>(m.Pos);
        else if (whence == SEEK_END)
            base = size;
        else if (whence != SEEK_SET)
            return -1;
        // Bounding the offset first keeps the sum below from overflowing, as base lies between 0
        // and size. With 1000 bytes, SEEK_END and -100 give 900.
        if (offset > size || offset < -size) return -1;
        const std::int64_t target = base + offset;
        // A target equal to the size is allowed; the next Read then reports the end.
        if (target < 0 || target > size) return -1;
        m.Pos = static_cast<std::size_t>(target);
        return target;
    }

    // Builds the chain from bytes to decoder in the order FFmpeg needs: reader, format context,
    // streams, codec. Each failure throws and leaves what was already made to the destructor.
    void Open() {
        constexpr int IoBufferSize = 32768;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(IoBufferSize));
        if (!buffer) Fail(Name, "E_OUTOFMEMORY", "No memory for reading the movie.");
        Io = avio_alloc_context(buffer, IoBufferSize, 0, this, &TImpl::Read, nullptr, &TImpl::Seek);
        if (!Io) {
            // Without an Io the destructor has no way to reach the buffer, so it is freed here.
            av_free(buffer);
            Fail(Name, "E_OUTOFMEMORY", "No memory for reading the movie.");
        }
        Format = avformat_alloc_context();
        if (!Format) Fail(Name, "E_OUTOFMEMORY", "No memory for reading the movie.");
        // Set before opening, so that FFmpeg takes its bytes from Read and needs no path; the flag
        // tells it not to close the reader itself.
        Format->pb = Io;
        Format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (avformat_open_input(&Format, nullptr, nullptr, nullptr) < 0)
            Fail(Name, "E_UNKNOWN_FORMAT", "The file is not a movie this player knows.");
        // Only the two containers of the game's movies.
        const std::string container = Format->iformat ? Format->iformat->name : "";
        // The MPEG names are compared whole, so a transport stream, which FFmpeg calls "mpegts",
        // is refused.
        if (container.find("avi") == std::string::npos && container != "mpeg" && container != "mpegvideo")
            Fail(Name, "E_UNKNOWN_FORMAT", "The file is neither an AVI nor an MPEG movie.");
        if (avformat_find_stream_info(Format, nullptr) < 0)
            Fail(Name, "E_DAMAGED", "The movie's streams cannot be read.");
        const AVCodec* decoder = nullptr;
        Stream = av_find_best_stream(Format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (Stream < 0 || !decoder) Fail(Name, "E_NO_VIDEO", "The movie has no picture that can be decoded.");
        const AVStream* stream = Format->streams[Stream];
        const AVCodecParameters* par = stream->codecpar;
        if (par->width <= 0 || par->height <= 0) Fail(Name, "E_DAMAGED", "The movie's picture has no size.");
        // Convert sizes its buffers from Width and Height and refuses frames of another size, so
        // this test bounds the memory of every picture that follows.
        if (par->width > Limits.MaxWidth || par->height > Limits.MaxHeight)
            Fail(Name, "E_TOO_LARGE",
                 "The movie's picture is " + std::to_string(par->width) + " by " +
                     std::to_string(par->height) + " pixels; at most " + std::to_string(Limits.MaxWidth) +
                     " by " + std::to_string(Limits.MaxHeight) + " are played.");
        Width = par->width;
        Height = par->height;
        Codec = avcodec_alloc_context3(decoder);
        if (!Codec || avcodec_parameters_to_context(Codec, par) < 0)
            Fail(Name, "E_OUTOFMEMORY", "No memory for the movie's decoder.");
        Codec->thread_count = 1;
        if (avcodec_open2(Codec, decoder, nullptr) < 0)
            Fail(Name, "E_UNSUPPORTED", "The movie's picture codec cannot be opened.");
        // The average rate is preferred and the stream's base rate is the fallback. A rate of 15/1
        // gives 1/15 second; 1000/1 would give 0.001 and is raised to 1/120.
        AVRational rate = stream->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
        if (rate.num > 0 && rate.den > 0) Interval = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 120, 1.0);
        Frame = av_frame_alloc();
        Packet = av_packet_alloc();
        if (!Frame || !Packet) Fail(Name, "E_OUTOFMEMORY", "No memory for the movie's frames.");
        // Comes last because the search for sound prefers a stream that belongs with the chosen
        // picture stream.
        OpenSound();
    }

    void OpenSound() {
        SoundStream = av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, Stream, nullptr, 0);
        if (SoundStream < 0) {
            SoundStream = -1;
            // Tells a silent movie, which needs no log line, from one with a sound stream that
            // FFmpeg could not select. One line is enough however many such streams there are.
            for (unsigned i = 0; i < Format->nb_streams; ++i)
                if (Format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
                    LogRunEvent(ErrorText::MovieSoundNotPlayed(Name, "its format cannot be read"));
                    break;
                }
            return;
        }
        std::string why;
        Sound = TMovieSoundDecoder::Open(*Format->streams[SoundStream], why);
        if (!Sound) {
            SoundStream = -1;
            LogRunEvent(ErrorText::MovieSoundNotPlayed(Name, why));
        }
    }

    // Reads one packet into the queue of its stream; false at the end of the file (or where it stops
    // making sense). Sound packets beyond the bound push out the oldest: the sound loses a stretch, the
    // memory stays bounded.
    bool ReadPacket() {
        if (FileEnded) return false;
        // Any error counts as the end of the file, so a movie cut short still plays up to the cut.
        if (av_read_frame(Format, Packet) < 0) {
            FileEnded = true;
            return false;
        }
        const int index = Packet->stream_index;
        // Sound packets are kept only between EnableSound and the end of the sound; those read
        // outside that time are dropped.
        if (index == Stream || (index == SoundStream && SoundOn && !SoundOver)) {
            TPacket copy(av_packet_alloc());
            if (!copy) Fail(Name, "E_OUTOFMEMORY", "No memory for the movie's packets.");
            // Moves the data without copying and leaves Packet blank, so the unref below is
            // harmless for a queued packet and frees a dropped one.
            av_packet_move_ref(copy.get(), Packet);
            std::deque<TPacket>& queue = index == Stream ? Pictures : Sounds;
            queue.push_back(std::move(copy));
            // Only the sound queue is trimmed here. The picture queue is bounded in NextSound,
            // which stops reading instead of losing pictures.
            if (&queue == &Sounds && static_cast<int>(Sounds.size()) > Limits.MaxQueuedPackets)
                Sounds.pop_front();
        }
        av_packet_unref(Packet);
        return true;
    }

    // The next picture packet; null at the end of the file.
    TPacket TakePicturePacket() {
        // One read may yield a sound packet or one of another stream, so reading goes on until a
        // picture packet turns up.
        while (Pictures.empty())
            if (!ReadPacket()) return nullptr;
        TPacket packet = std::move(Pictures.front());
        Pictures.pop_front();
        return packet;
    }

    // Asks the decoder first and feeds it only when it wants a packet. False means either that the
    // sound is over or that it must wait until NextFrame has used up queued pictures; in the
    // second case a later call carries on from the same point.
    bool NextSound(TMovieSound& out) {
        if (!Sound || !SoundOn || SoundOver) return false;
        for (;;) {
            const TMovieSoundDecoder::EStep step = Sound->Receive(out);
            // The movie plays on over damage in its sound; the run log says once that there was some.
            if (!DamageLogged && !Sound->FirstDamage().empty()) {
                DamageLogged = true;
                LogRunEvent(ErrorText::MovieSoundDamaged(Name, Sound->FirstDamage()));
            }
            switch (step) {
            case TMovieSoundDecoder::EStep::Sound:
                return true;
            case TMovieSoundDecoder::EStep::Ended:
                SoundOver = true;
                Sounds.clear();
                if (!Sound->Failure().empty())
                    LogRunEvent(ErrorText::MovieSoundNotPlayed(Name, Sound->Failure()));
                return false;
            case TMovieSoundDecoder::EStep::NeedPacket:
                // Leaves the switch only; the code below it finds the packet.
                break;
            }
            // Reading on for the sound queues the pictures it passes; past the bound the sound waits.
            while (Sounds.empty() && !FileEnded) {
                if (static_cast<int>(Pictures.size()) >= Limits.MaxQueuedPackets) return false;
                ReadPacket();
            }
            // The queue can be empty here only because the file has ended, so the decoder gets
            // null in place of a packet and is asked again.
            if (Sounds.empty()) {
                Sound->Send(nullptr);
                continue;
            }
            TPacket packet = std::move(Sounds.front());
            Sounds.pop_front();
            Sound->Send(packet.get());
        }
    }

    // The decoded frame as RGB; false when it cannot be shown (another size, a format without conversion).
    bool Convert(TMovieFrame& out) {
        if (Frame->width != Width || Frame->height != Height || Frame->format < 0) return false;
        // Reuses the converter while the pixel format stays the same and replaces it otherwise, so
        // the result must be stored back in Sws each time.
        Sws = sws_getCachedContext(Sws, Width, Height, static_cast<AVPixelFormat>(Frame->format), Width,
                                   Height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
        if (!Sws) return false;
        out.Width = Width;
        out.Height = Height;
        // The converter writes whole vector blocks, past the end of a row whose bytes are not a multiple of
        // them: it gets rows of a padded stride and room after the last, and the frame its exact rows.
        const std::size_t row = static_cast<std::size_t>(Width) * 3;
        // Rounds up to a multiple of 64: a width of 322 has rows of 966 bytes and a stride of
        // 1024, while a width of 320 has 960 for both.
        const std::size_t stride = (row + ConvertPadding - 1) / ConvertPadding * ConvertPadding;
        Converted.resize(stride * static_cast<std::size_t>(Height) + ConvertPadding);
        std::uint8_t* planes[1] = {Converted.data()};
        const int strides[1] = {static_cast<int>(stride)};
        if (sws_scale(Sws, Frame->data, Frame->linesize, 0, Height, planes, strides) != Height) return false;
        out.Rgb.resize(row * static_cast<std::size_t>(Height));
        // Copies row by row to drop the padding, leaving the rows of Rgb directly one after
        // another.
        for (int y = 0; y < Height; ++y)
            std::memcpy(out.Rgb.data() + row * static_cast<std::size_t>(y),
                        Converted.data() + stride * static_cast<std::size_t>(y), row);
        // The time comes from the count of pictures shown, not from the file's timestamps: at 15 a
        // second the fourth picture gets 3 / 15 = 0.2. Next raises the count only after this.
        out.Time = FramesOut * Interval;
        return true;
    }

    // Takes a finished frame from the decoder if there is one and feeds it a packet only when it
    // asks, since one packet may yield no frame or several.
    bool Next(TMovieFrame& out) {
        while (FramesOut < Limits.MaxFrames) {
            const int received = avcodec_receive_frame(Codec, Frame);
            if (received == 0) {
                const bool shown = Convert(out);
                // Convert has copied the picture, so the decoder's buffer can go back at once.
                av_frame_unref(Frame);
                if (shown) {
                    ++FramesOut;
                    DamagedInRow = 0;
                    return true;
                }
                if (++DamagedInRow > MaxDamagedInRow) return false;
                continue;
            }
            // Only EAGAIN asks for more input. Any other answer, including the end after draining,
            // finishes the movie.
            if (received != AVERROR(EAGAIN)) return false;
            if (Draining) return false;
            const TPacket packet = TakePicturePacket();
            if (!packet) {
                // A null packet makes the decoder release the frames it still holds back; the loop
                // then collects them.
                avcodec_send_packet(Codec, nullptr);
                Draining = true;
                continue;
            }
            // A refused packet is skipped and the next one tried, until more than MaxDamagedInRow
            // failures have come without a picture shown between them.
            if (avcodec_send_packet(Codec, packet.get()) < 0 && ++DamagedInRow > MaxDamagedInRow)
                return false;
        }
        return false;
    }
};

TMovieFile::TMovieFile(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}
// Defined here because destroying Impl_ needs the complete TImpl.
TMovieFile::~TMovieFile() = default;

std::unique_ptr<TMovieFile> TMovieFile::Open(const std::string& path, const TMovieLimits& limits) {
    std::vector<std::uint8_t> bytes;
    try {
        // With the bound one byte past the limit, a file just over it can still reach the size
        // test below and be reported as too large.
        bytes = ReadWholeFile(path, limits.MaxBytes + 1);
    } catch (const ETavrelError& error) {
        Fail(path, "E_FILE_NOT_FOUND", error.what());
    }
    if (bytes.size() > limits.MaxBytes)
        Fail(path, "E_TOO_LARGE", "The file is larger than " + std::to_string(limits.MaxBytes) + " bytes.");
    return OpenBytes(std::move(bytes), path, limits);
}

std::unique_ptr<TMovieFile> TMovieFile::OpenBytes(std::vector<std::uint8_t> bytes, const std::string& name,
                                                  const TMovieLimits& limits) {
    // Repeats the size test for callers that bring their bytes directly.
    if (bytes.size() > limits.MaxBytes)
        Fail(name, "E_TOO_LARGE", "The file is larger than " + std::to_string(limits.MaxBytes) + " bytes.");
    auto impl = std::make_unique<TImpl>();
    // The bytes have to be in place before Open, which already reads from them.
    impl->Bytes = std::move(bytes);
    impl->Name = name;
    impl->Limits = limits;
    // This setting holds for the whole process and stops FFmpeg from writing its own messages to
    // standard error.
    av_log_set_level(AV_LOG_QUIET);
    impl->Open();
    return std::unique_ptr<TMovieFile>(new TMovieFile(std::move(impl)));
}

int TMovieFile::Width() const {
    return Impl_->Width;
}

int TMovieFile::Height() const {
    return Impl_->Height;
}

double TMovieFile::FrameInterval() const {
    return Impl_->Interval;
}

bool TMovieFile::NextFrame(TMovieFrame& frame) {
    return Impl_->Next(frame);
}

bool TMovieFile::HasSound() const {
    return Impl_->Sound != nullptr;
}

void TMovieFile::EnableSound(int rate) {
    TImpl& m = *Impl_;
    // A second call changes nothing, so the rate of the first one stays.
    if (!m.Sound || m.SoundOn) return;
    m.SoundOn = true;
    // The sound may run a little past the last picture, never much more.
    const double seconds = m.Limits.MaxFrames * m.Interval + 2.0;
    // The second argument bounds the sound in samples per channel: 1500 pictures at 1/15 second
    // allow 102 seconds, or 4,498,200 at a rate of 44100. The third is how much later the sound
    // starts than the picture, negative when it starts earlier.
    m.Sound->Start(rate, static_cast<std::int64_t>(seconds * rate),
                   StartSeconds(m.Format->streams[m.SoundStream]) -
                       StartSeconds(m.Format->streams[m.Stream]));
}

bool TMovieFile::NextSound(TMovieSound& sound) {
    return Impl_->NextSound(sound);
}

} // namespace tavrel
