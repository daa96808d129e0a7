#include "demo/generator/PictureFile.h"

#include "demo/generator/DemoPalette.h"
#include "platform/Errors.h"

#include <filesystem>
#include <fstream>

#if __has_include("gfx/ImageWriter.h")
#include "gfx/ImageWriter.h"
#define TAVREL_DEMO_HAVE_IMAGE_WRITER 1
#endif

namespace tavrel {

#ifdef TAVREL_DEMO_HAVE_IMAGE_WRITER
std::vector<std::uint8_t> EncodeDemoPng(const TDemoCanvas& canvas) {
    return EncodePng8(canvas.Width(), canvas.Height(), DemoPalette(), canvas.Pixels());
}
std::vector<std::uint8_t> EncodeDemoXyz(const TDemoCanvas& canvas) {
    return EncodeXyz(canvas.Width(), canvas.Height(), DemoPalette(), canvas.Pixels());
}
#else
namespace {
std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body));
}
// Deflate's stored blocks: enough for a preview until the shared writer is there.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        out.push_back(pos + n == raw.size() ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}
} // namespace

std::vector<std::uint8_t> EncodeDemoPng(const TDemoCanvas& canvas) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(canvas.Width()));
    Put32(header, static_cast<std::uint32_t>(canvas.Height()));
    header.insert(header.end(), {8, 3, 0, 0, 0});
    Chunk(out, "IHDR", header);
    std::vector<std::uint8_t> plte;
    for (std::uint32_t c : DemoPalette()) {
        plte.push_back(static_cast<std::uint8_t>(c >> 16));
        plte.push_back(static_cast<std::uint8_t>(c >> 8));
        plte.push_back(static_cast<std::uint8_t>(c));
    }
    Chunk(out, "PLTE", plte);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < canvas.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < canvas.Width(); ++x) raw.push_back(canvas.At(x, y));
    }
    Chunk(out, "IDAT", StoredZlib(raw));
    Chunk(out, "IEND", {});
    return out;
}
std::vector<std::uint8_t> EncodeDemoXyz(const TDemoCanvas& canvas) { return EncodeDemoPng(canvas); }
#endif

void WriteDemoFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ETavrelError("Cannot write " + path);
}

} // namespace tavrel
