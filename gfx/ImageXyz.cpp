// Reader of the program's own XYZ pictures: a little header and one zlib stream of palette and indices.
#include "gfx/ImageFile.h"

#include "platform/Compression.h"

namespace tavrel {

TVendelBitmap ReadXyz(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || bytes[0] != 'X' || bytes[1] != 'Y' || bytes[2] != 'Z' || bytes[3] != '1')
        throw EInvalidGraphic("Niewłaściwy obrazek XYZ");
    TVendelBitmap bitmap;
    bitmap.Width = bytes[4] | (bytes[5] << 8);
    bitmap.Height = bytes[6] | (bytes[7] << 8);
    bitmap.BitsPerPixel = 8;
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(bitmap.Width) * static_cast<std::uint64_t>(bitmap.Height);
    if (pixelBytes > MaxPictureBytes) throw EInvalidGraphic("Niewłaściwy obrazek XYZ");

    TInflater inflater;
    std::vector<std::uint8_t> out(768 + static_cast<std::size_t>(pixelBytes), 0);
    inflater.SetInput(bytes.subspan(8));
    // One call that finishes the stream: a stream cut short, or one longer than the picture, is an error.
    std::size_t produced = 0;
    if (inflater.Inflate(out, produced, true) == TInflateStatus::Failed) throw EZlibError();

    for (int i = 0; i < 256; ++i)
        bitmap.Palette[i] = {out[3 * i], out[3 * i + 1], out[3 * i + 2], 0};
    bitmap.Pixels.assign(out.begin() + 768, out.end());
    return bitmap;
}

} // namespace tavrel
