/*
 * Runs zlib's inflate piece by piece through TInflater or in one go through InflateInto, and wraps
 * its one-call compression and CRC-32. A TInflater keeps a single z_stream from construction to
 * destruction: SetInput points it at the caller's bytes, and each Inflate carries on where the
 * last one stopped.
 */
#include "platform/Compression.h"

#include <zlib.h>

#include <stdexcept>

namespace tavrel {

struct TInflater::TState {
    z_stream Stream{};
    bool Ready = false;
};

TInflater::TInflater() : State_(std::make_unique<TState>()) {
    State_->Ready = inflateInit(&State_->Stream) == Z_OK;
}

TInflater::~TInflater() {
    if (State_->Ready) inflateEnd(&State_->Stream);
}

bool TInflater::Ready() const {
    return State_->Ready;
}

void TInflater::SetInput(std::span<const std::uint8_t> input) {
    // inflate only reads these bytes; the cast is there because next_in is not declared const.
    State_->Stream.next_in = const_cast<Bytef*>(input.data());
    State_->Stream.avail_in = static_cast<uInt>(input.size());
}

std::size_t TInflater::InputLeft() const {
    return State_->Stream.avail_in;
}

TInflateStatus TInflater::Inflate(std::span<std::uint8_t> out, std::size_t& produced, bool finish) {
    produced = 0;
    if (!State_->Ready) return TInflateStatus::Failed;
    z_stream& stream = State_->Stream;
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, finish ? Z_FINISH : Z_NO_FLUSH);
    // avail_out counts down as zlib writes: an output of 100 bytes with 30 left gives 70. Set
    // before the result is judged, so a failing call also tells what it wrote.
    produced = out.size() - stream.avail_out;
    if (result == Z_STREAM_END) return TInflateStatus::End;
    // Piece by piece, a full output or an empty input (Z_BUF_ERROR) only means "call again".
    if (finish ? result < 0 : (result != Z_OK && result != Z_BUF_ERROR)) return TInflateStatus::Failed;
    return TInflateStatus::Progress;
}

std::optional<std::size_t> InflateInto(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
    TInflater inflater;
    inflater.SetInput(stream);
    std::size_t produced = 0;
    // Progress counts as failure here too, since a whole stream is wanted.
    if (inflater.Inflate(out, produced, true) != TInflateStatus::End) return std::nullopt;
    return produced;
}

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> raw) {
    uLongf bound = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(bound);
    if (compress2(out.data(), &bound, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        throw std::runtime_error("Zlib Error");
    // bound went in as the worst-case size and came back as the real length.
    out.resize(bound);
    return out;
}

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace tavrel
