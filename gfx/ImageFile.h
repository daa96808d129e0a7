// Decoding picture files (PNG, XYZ, BMP) into bitmaps; the reader is chosen by the first four bytes.
#pragma once

#include "gfx/VendelBitmap.h"
#include "platform/Errors.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavrel {

// A picture whose content does not fit its format.
class EInvalidGraphic : public ETavrelError {
public:
    using ETavrelError::ETavrelError;
};

// Compressed data that does not inflate ("Zlib Error").
class EZlibError : public ETavrelError {
public:
    EZlibError() : ETavrelError("Zlib Error") {}
};

// Pictures needing more pixel bytes than this are refused before anything is allocated; it is far above the
// largest picture a game uses.
inline constexpr std::uint64_t MaxPictureBytes = 16ull * 1024 * 1024;

TVendelBitmap ReadPng(std::span<const std::uint8_t> bytes);
TVendelBitmap ReadXyz(std::span<const std::uint8_t> bytes);
TVendelBitmap ReadBmp(std::span<const std::uint8_t> bytes);
// By the first four bytes: PNG, XYZ, else BMP. An empty result is "Niewłaściwy format mapy bitowej 'BMP'.".
TVendelBitmap DecodeImage(std::span<const std::uint8_t> bytes);
TVendelBitmap LoadImageFile(const std::string& path);

} // namespace tavrel
