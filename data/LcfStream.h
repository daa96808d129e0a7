// Byte streams of the LCF encoding: bounded reading, growing writing, integers and strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Errors.h"

namespace tavrel {

// Raised when a stream ends early or a size in the data cannot be backed by the bytes that remain.
class EStreamReadError : public ETavrelError {
public:
    EStreamReadError() : ETavrelError(StreamReadErrorMessage) {}
    explicit EStreamReadError(const std::string& message) : ETavrelError(message) {}
    static constexpr const char* StreamReadErrorMessage = "Stream read error";
};

// Text of the read error raised by a file whose header string is wrong.
inline constexpr std::string_view HeaderErrorMessage =
    "Odwołanie do zdarzenia: \"shigunechi\" - nie istnieje.";

class TLcfReader;

// Runs read on in; with a path, a read error leaves with the file named after the system's message and,
// unless the header was wrong, the byte offset where reading stopped. Without a path it leaves unchanged.
template <class TRead> void ReadNamedFile(TLcfReader& in, std::string_view path, TRead&& read);

// Reads from a span that outlives it. Every read stays inside the current limit, which the chunk
// reader narrows to the end of the chunk being read, so a size in damaged data can never make a
// read, skip or allocation reach past the bytes that back it.
class TLcfReader {
public:
    explicit TLcfReader(std::span<const std::uint8_t> bytes) : Bytes(bytes), Limit(bytes.size()) {}

    std::size_t Position() const { return Pos; }
    std::size_t Size() const { return Bytes.size(); }
    std::size_t End() const { return Limit; }
    std::size_t Remaining() const { return Limit - Pos; }
    bool AtEnd() const { return Pos >= Limit; }

    std::uint8_t ReadByte() {
        if (Pos >= Limit) throw EStreamReadError();
        return Bytes[Pos++];
    }
    // A view of the next count bytes, consumed.
    std::span<const std::uint8_t> ReadSpan(std::size_t count) {
        if (count > Remaining()) throw EStreamReadError();
        auto result = Bytes.subspan(Pos, count);
        Pos += count;
        return result;
    }
    void Skip(std::size_t count) { ReadSpan(count); }
    // Moves to an absolute position inside the current limit.
    void Seek(std::size_t position) {
        if (position > Limit) throw EStreamReadError();
        Pos = position;
    }

    // Narrows the limit to the next size bytes; the returned old limit goes back to PopLimit.
    std::size_t PushLimit(std::size_t size) {
        if (size > Remaining()) throw EStreamReadError();
        std::size_t old = Limit;
        Limit = Pos + size;
        return old;
    }
    void PopLimit(std::size_t oldLimit) { Limit = oldLimit; }

private:
    std::span<const std::uint8_t> Bytes;
    std::size_t Pos = 0;
    std::size_t Limit;
};

// The message of a read error in the named file, stopped at offset.
std::string ReadErrorInFile(const EStreamReadError& error, std::string_view path, std::size_t offset);

template <class TRead> void ReadNamedFile(TLcfReader& in, std::string_view path, TRead&& read) {
    if (path.empty()) return read();
    try {
        read();
    } catch (const EStreamReadError& error) {
        throw EStreamReadError(ReadErrorInFile(error, path, in.Position()));
    }
}

// Appends to a byte vector it owns.
class TLcfWriter {
public:
    std::vector<std::uint8_t>& Bytes() { return Data; }
    const std::vector<std::uint8_t>& Bytes() const { return Data; }
    std::size_t Size() const { return Data.size(); }
    void Clear() { Data.clear(); }

    void WriteByte(std::uint8_t value) { Data.push_back(value); }
    void WriteBytes(std::span<const std::uint8_t> bytes) {
        Data.insert(Data.end(), bytes.begin(), bytes.end());
    }

private:
    std::vector<std::uint8_t> Data;
};

// Byte count of the variable-length form of a value taken as unsigned 32 bits (1 to 5).
int BerIntSize(std::int32_t value);
// Reads groups of 7 bits until a byte without bit 0x80; bits shifted past 32 are lost.
std::int32_t ReadBerIntLong(TLcfReader& in, std::uint8_t first);
inline std::int32_t ReadBerInt(TLcfReader& in) {
    std::uint8_t first = in.ReadByte();
    if ((first & 0x80) == 0) return first;
    return ReadBerIntLong(in, first);
}
// withSize first writes the byte count as one byte, as an int chunk's size.
void WriteBerInt(TLcfWriter& out, std::int32_t value, bool withSize = false);
// Appends the variable-length form to a raw buffer (used by the script and route encoders).
void AppendBerInt(std::vector<std::uint8_t>& out, std::int32_t value);

// A length is a size like any other: it must fit in what remains.
std::string ReadLcfString(TLcfReader& in);
void WriteLcfString(TLcfWriter& out, std::string_view text);

// Reads the leading header string and raises the read error with the header message when it
// is not exactly the expected text.
void CheckLcfHeader(TLcfReader& in, std::string_view expected);

// Reads a size or count, which is unsigned in the file.
inline std::uint32_t ReadBerSize(TLcfReader& in) {
    return static_cast<std::uint32_t>(ReadBerInt(in));
}

} // namespace tavrel
