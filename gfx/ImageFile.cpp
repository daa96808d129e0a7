/*
 * Chooses the picture reader by signature and turns an empty result into an exception, for bytes
 * in memory and for files alike.
 */
#include "gfx/ImageFile.h"

#include "platform/FileIo.h"

namespace tavrel {

TVendelBitmap DecodeImage(std::span<const std::uint8_t> bytes) {
    TVendelBitmap bitmap;
    // Input shorter than four bytes falls through to ReadBmp, which rejects anything under 26
    // bytes.
    if (bytes.size() >= 4 && bytes[0] == 137 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        bitmap = ReadPng(bytes);
    else if (bytes.size() >= 4 && bytes[0] == 'X' && bytes[1] == 'Y' && bytes[2] == 'Z' && bytes[3] == '1')
        bitmap = ReadXyz(bytes);
    else
        bitmap = ReadBmp(bytes);
    if (bitmap.IsEmpty()) throw EInvalidGraphic("Niewłaściwy format mapy bitowej 'BMP'.");
    return bitmap;
}

TVendelBitmap LoadImageFile(const std::string& path) {
    return DecodeImage(ReadWholeFile(path));
}

} // namespace tavrel
