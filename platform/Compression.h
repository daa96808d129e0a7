// Inflate and deflate of zlib streams and the CRC-32 of PNG chunks: the game's only way to reach zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavrel {

enum class TInflateStatus {
    Progress, // output was written or more input is needed
    End,      // the stream ended
    Failed,   // the data is not a valid stream (or the inflater could not start)
};

// One zlib stream inflated piece by piece: hand in input, then take output until the input is used up.
class TInflater {
public:
    TInflater();
    ~TInflater();
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    // False when the inflater could not start (out of memory); every Inflate then fails.
    bool Ready() const;
    // The bytes the next Inflate calls read; they must stay alive until used up.
    void SetInput(std::span<const std::uint8_t> input);
    std::size_t InputLeft() const;
    // Writes up to out.size() bytes and says how many in produced. With finish the whole stream must come
    // out in this one call: a stream cut short, or one longer than out, fails.
    TInflateStatus Inflate(std::span<std::uint8_t> out, std::size_t& produced, bool finish = false);

private:
    struct TState;
    std::unique_ptr<TState> State_;
};

// A whole stream inflated into out in one call: the bytes produced, or nullopt when the stream is bad, cut
// short or longer than out.
std::optional<std::size_t> InflateInto(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);

// The bytes as one zlib stream at the default level; throws std::runtime_error("Zlib Error") on failure.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> raw);
// CRC-32 of the bytes continuing from crc (0 to start).
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

} // namespace tavrel
