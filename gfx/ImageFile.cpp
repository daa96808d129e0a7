#include "gfx/ImageFile.h"

#include <fstream>
#include <iterator>

namespace tavrel {

namespace {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ETavrelError("Nie można otworzyć pliku " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TVendelBitmap DecodeImage(std::span<const std::uint8_t> bytes) {
    TVendelBitmap bitmap;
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
