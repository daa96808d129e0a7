// The 8-bit palettized sheet every picture of the game lives in, with its palette and 5-6-5 colour table.
#pragma once

#include "gfx/VendelBitmap.h"
#include "gfx/VendelColorControl.h"
#include "gfx/VendelRect.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrel {

// Columns [First, Last) of one sheet row outside which every pixel is index 0; First == Last on a blank row.
struct TVendelInkRow {
    int First = 0, Last = 0;
};

class TVendelSheet {
public:
    TVendelSheet();
    TVendelSheet(int width, int height);
    TVendelSheet(const TVendelSheet& other);
    TVendelSheet(TVendelSheet&& other) noexcept;
    TVendelSheet& operator=(const TVendelSheet& other);
    TVendelSheet& operator=(TVendelSheet&& other) noexcept;
    ~TVendelSheet() = default;

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    TVendelRect BoundsRect() const { return {0, 0, Width_, Height_}; }

    // Reallocates zeroed pixels only when the size changes.
    void SetSize(int width, int height);
    // Zeroes pixels, palette and colour table.
    void Clear();
    void Release();

    // Pixel access. The mutable forms mark the pixels as changed, so take them afresh after each draw.
    const std::uint8_t* Pixels() const { return Pixels_.data(); }
    std::uint8_t* Pixels() {
        PixelsChanged();
        return Pixels_.data();
    }
    const std::uint8_t* Row(int y) const { return Pixels_.data() + static_cast<std::size_t>(y) * Width_; }
    std::uint8_t* Row(int y) {
        PixelsChanged();
        return Pixels_.data() + static_cast<std::size_t>(y) * Width_;
    }
    // Out-of-range reads give 0 and writes do nothing.
    std::uint8_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint8_t index);

    const TVendelPalette& Palette() const { return Palette_; }
    void SetPaletteEntry(int index, int red, int green, int blue);
    void SetPalette(const TVendelPalette& palette);
    const std::array<std::uint16_t, 256>& Colors() const { return Colors_; }
    // Rebuilds the colour table from the palette, both colour controls and Brightness.
    void UpdateColors();
    void RotateHue(int degrees);

    TVendelColorControl& OwnColor() { return OwnColor_; }
    const TVendelColorControl& OwnColor() const { return OwnColor_; }
    TVendelColorControl& ScreenColor() { return ScreenColor_; }
    const TVendelColorControl& ScreenColor() const { return ScreenColor_; }

    // When set, index 0 is not drawn.
    bool Transparent() const { return Transparent_; }
    void SetTransparent(bool transparent) { Transparent_ = transparent; }
    // 255 opaque; 0-254 blend with the board. Values from data are kept to 0-255.
    int Opacity() const { return Opacity_; }
    void SetOpacity(int opacity) { Opacity_ = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity); }
    // When set, loading a picture resizes the sheet to it.
    bool AutoSize() const { return AutoSize_; }
    void SetAutoSize(bool autoSize) { AutoSize_ = autoSize; }
    // The board brightness (0-200) the colour table was built for; drawing keeps it in step with the board.
    int Brightness() const { return Brightness_; }
    void SetBrightness(int percent) { Brightness_ = percent < 0 ? 0 : (percent > 200 ? 200 : percent); }

    // Copies the picture from the origin on; it must be 8 bits per pixel ("Niewłaściwy format obrazka.").
    void LoadFromBitmap(const TVendelBitmap& bitmap, int originX = 0, int originY = 0);
    // Clears, then decodes the file. Failures propagate only with raise set; otherwise the sheet stays
    // cleared.
    void LoadFromFile(const std::string& path, int originX, int originY, bool raise);
    void LoadFile(const std::string& path, bool raise) { LoadFromFile(path, 0, 0, raise); }
    // Same from picture bytes held in memory (the program's own pictures), chosen by their first bytes.
    void LoadFromMemory(std::span<const std::uint8_t> bytes, bool raise);

    void Mirror();
    bool SameContent(const TVendelRect& a, const TVendelRect& b) const;
    bool IsBlank(const TVendelRect& rect) const;
    bool IsSolid(const TVendelRect& rect) const;
    void FillRect(const TVendelRect& rect, std::uint8_t index);
    // Copies indices, clipped to both sheets; a transparent source skips its index-0 pixels.
    void CopyFrom(int x, int y, const TVendelRect& source, const TVendelSheet& sheet);

    // The sheet's pixels already looked up in its colour table, row y; kept until the colours or pixels
    // change, and converted row by row as drawing needs them.
    const std::uint16_t* ConvertedRow(int y) const {
        if (AllConverted_ == Stamp_ ||
            (Converted_.size() == Pixels_.size() && RowStamps_[static_cast<std::size_t>(y)] == Stamp_))
            return Converted_.data() + static_cast<std::size_t>(y) * Width_;
        return ConvertRow(y);
    }
    // Rows y to y + count - 1, Width() apart.
    const std::uint16_t* ConvertedRows(int y, int count) const {
        if (AllConverted_ != Stamp_)
            for (int row = y; row < y + count; ++row)
                ConvertedRow(row);
        return Converted_.data() + static_cast<std::size_t>(y) * Width_;
    }

    // Where the non-zero pixels lie, one entry a row, and the rectangle around them all (empty for a blank
    // sheet). A transparent sheet draws nothing outside them, so drawing skips the rest. Kept until the
    // pixels change; colour changes leave them.
    const std::vector<TVendelInkRow>& InkRows() const {
        if (InkStamp_ != IndexStamp_) FindInk();
        return InkRows_;
    }
    const TVendelRect& InkBounds() const {
        if (InkStamp_ != IndexStamp_) FindInk();
        return InkBounds_;
    }

private:
    void PixelsChanged() {
        ++Stamp_;
        ++IndexStamp_;
    }
    void ColorsChanged() { ++Stamp_; }
    void FindInk() const;
    const std::uint16_t* ConvertRow(int y) const;
    void FixOwners();

    int Width_ = 0;
    int Height_ = 0;
    std::vector<std::uint8_t> Pixels_;
    TVendelPalette Palette_{};
    std::array<std::uint16_t, 256> Colors_{};
    TVendelColorControl OwnColor_;
    TVendelColorControl ScreenColor_;
    bool Transparent_ = false;
    int Opacity_ = 255;
    bool AutoSize_ = false;
    int Brightness_ = 100;

    // Bumped whenever pixels or colours change; a converted row is valid when its stamp matches.
    std::uint32_t Stamp_ = 1;
    mutable std::vector<std::uint16_t> Converted_;
    mutable std::vector<std::uint32_t> RowStamps_;
    // Equal to Stamp_ once every row is converted; counts rows converted since the stamp last changed.
    mutable std::uint32_t AllConverted_ = 0;
    mutable std::uint32_t CountedStamp_ = 0;
    mutable int ConvertedCount_ = 0;

    // Bumped when the pixels change (not the colours); the ink rows are valid when InkStamp_ matches it.
    std::uint32_t IndexStamp_ = 1;
    mutable std::uint32_t InkStamp_ = 0;
    mutable std::vector<TVendelInkRow> InkRows_;
    mutable TVendelRect InkBounds_;
};

} // namespace tavrel
