/*
 * Encodes and decodes the integers and length-prefixed strings of LCF data, and checks a file's
 * header string. Integers are stored as 7-bit groups, highest first, with bit 0x80 on all but the
 * last byte; string lengths use the same form.
 */
#include "data/LcfStream.h"

#include "platform/ErrorTexts.h"

namespace tavrel {

int BerIntSize(std::int32_t value) {
    // Unsigned, so shifts bring in zeros and a negative value takes 5 bytes.
    auto v = static_cast<std::uint32_t>(value);
    int count = 1;
    // The highest non-zero shift wins: 300 >> 7 is 2 and 300 >> 14 is 0, giving 2 bytes.
    for (int k = 1; k <= 4; ++k)
        if ((v >> (7 * k)) != 0) count = k + 1;
    return count;
}

// Expects first to have bit 0x80 set, since at least one more byte is read. 0x82 0x2C gives (2 <<
// 7) | 44 = 300.
std::int32_t ReadBerIntLong(TLcfReader& in, std::uint8_t first) {
    std::uint32_t result = first & 0x7F;
    for (;;) {
        std::uint8_t byte = in.ReadByte();
        result = (result << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) break;
    }
    return static_cast<std::int32_t>(result);
}

void AppendBerInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    int count = BerIntSize(value);
    for (int k = count - 1; k > 0; --k)
        out.push_back(static_cast<std::uint8_t>(0x80 | ((v >> (7 * k)) & 0x7F)));
    out.push_back(static_cast<std::uint8_t>(v & 0x7F));
}

void WriteBerInt(TLcfWriter& out, std::int32_t value, bool withSize) {
    if (withSize) out.WriteByte(static_cast<std::uint8_t>(BerIntSize(value)));
    AppendBerInt(out.Bytes(), value);
}

std::string ReadLcfString(TLcfReader& in) {
    // A negative stored length becomes a huge unsigned one, which ReadSpan refuses before any
    // string is allocated.
    std::uint32_t length = ReadBerSize(in);
    auto bytes = in.ReadSpan(length);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteLcfString(TLcfWriter& out, std::string_view text) {
    WriteBerInt(out, static_cast<std::int32_t>(text.size()));
    out.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string ReadErrorInFile(const EStreamReadError& error, std::string_view path, std::size_t offset) {
    // Compares the text, not the pointer; a wrong header is reported without an offset.
    if (error.what() == HeaderErrorMessage) return ErrorText::WithFile(error.what(), path);
    return ErrorText::WithReadPosition(error.what(), path, offset);
}

void CheckLcfHeader(TLcfReader& in, std::string_view expected) {
    // A damaged length must not be taken for a header read past the end: that, too, is a
    // wrong header.
    std::string header;
    try {
        header = ReadLcfString(in);
    } catch (const EStreamReadError&) {
        throw EStreamReadError(std::string(HeaderErrorMessage));
    }
    if (header != expected) throw EStreamReadError(std::string(HeaderErrorMessage));
}

} // namespace tavrel
