/*
 * Encodes canvases as PNG or XYZ bytes, both with the demo's one palette, and writes byte blocks
 * to disk, replacing a file that already exists.
 */
#include "demo/generator/PictureFile.h"

#include "demo/generator/DemoPalette.h"
#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <filesystem>
#include <fstream>

#include "gfx/ImageWriter.h"

namespace tavrel {

std::vector<std::uint8_t> EncodeDemoPng(const TDemoCanvas& canvas) {
    return EncodePng8(canvas.Width(), canvas.Height(), DemoPalette(), canvas.Pixels());
}
std::vector<std::uint8_t> EncodeDemoXyz(const TDemoCanvas& canvas) {
    return EncodeXyz(canvas.Width(), canvas.Height(), DemoPalette(), canvas.Pixels());
}

void WriteDemoFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Tested once, after the write: a stream that could not be opened is already in a failed state
    // here, which also covers a folder that could not be created.
    if (!out) throw ETavrelError(ErrorText::CannotWriteFile(path, "the stream failed"));
}

} // namespace tavrel
