// The 16-bit (RGB565) board every frame is composed on, and every way of drawing a sheet onto it.
#pragma once

#include "gfx/VendelRect.h"
#include "gfx/VendelSheet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrel {

// Sets count pixels to one value at memory speed (the plain loop stays one pixel a store at -O2).
void FillPixels(std::uint16_t* pixels, std::size_t count, std::uint16_t value);

// Source rows from Row on drawn with another opacity. A picture whose two halves differ in transparency is
// drawn in one pass with it, as its two half sheets would be one after the other: each board pixel shows one
// source pixel, which lies in one half.
struct TVendelLowerPart {
    int Row = 0;
    int Opacity = 255;
};

// The opacity source row `row` of the sheet is drawn with (values from data kept to 0-255).
inline int OpacityOfRow(const TVendelSheet& sheet, const TVendelLowerPart* lower, long long row) {
    if (!lower || row < lower->Row) return sheet.Opacity();
    return lower->Opacity < 0 ? 0 : (lower->Opacity > 255 ? 255 : lower->Opacity);
}

class TVendelBoard {
public:
    explicit TVendelBoard(int width = 320, int height = 240)
        : Width_(width), Height_(height), Pixels_(static_cast<std::size_t>(width) * height, 0) {}

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    TVendelRect BoundsRect() const { return {0, 0, Width_, Height_}; }
    // Row-major, stride = Width().
    std::uint16_t* Pixels() { return Pixels_.data(); }
    const std::uint16_t* Pixels() const { return Pixels_.data(); }
    std::uint16_t* Row(int y) { return Pixels_.data() + static_cast<std::size_t>(y) * Width_; }
    const std::uint16_t* Row(int y) const { return Pixels_.data() + static_cast<std::size_t>(y) * Width_; }
    // Out-of-range reads give 0.
    std::uint16_t Pixel(int x, int y) const {
        return x < 0 || y < 0 || x >= Width_ || y >= Height_
                   ? 0
                   : Pixels_[static_cast<std::size_t>(y) * Width_ + x];
    }

    // Brightness in percent: 100 normal, 0 black, 200 white; modulates every drawing.
    int Brightness() const { return Brightness_; }
    void SetBrightness(int percent) { Brightness_ = percent < 0 ? 0 : (percent > 200 ? 200 : percent); }

    void Clear(std::uint16_t color = 0) { FillPixels(Pixels_.data(), Pixels_.size(), color); }
    void CopyFrom(const TVendelBoard& other) {
        Width_ = other.Width_;
        Height_ = other.Height_;
        Pixels_ = other.Pixels_;
    }
    // Recreates the pixels when the size differs, then clears.
    void SetSize(int width, int height);

    // Fills with a 0xRRGGBB colour adjusted by the board's brightness.
    void FillColor(const TVendelRect& rect, std::uint32_t rgb);
    // Raw 16-bit copy, clipped to both boards.
    void CopyBoard(int x, int y, const TVendelRect& source, const TVendelBoard& board);

    // The sheet's transparency, opacity and colour table apply to every draw; a sheet whose brightness
    // differs from the board's is brought in step first. Everything is clipped to the board and the sheet.
    // With a lower part, the source rows from its row on take its opacity instead of the sheet's.
    void DrawSheet(int x, int y, const TVendelRect& source, TVendelSheet& sheet,
                   const TVendelLowerPart* lower = nullptr);
    // Nearest-neighbour scaling of the source onto the destination rectangle.
    void StretchSheet(const TVendelRect& destination, TVendelSheet& sheet, const TVendelRect& source,
                      const TVendelLowerPart* lower = nullptr);
    // The source (half extents halfWidth by halfHeight) scaled by zoom about the centre.
    void DrawSheetZoomed(double centreX, double centreY, double zoom, double halfHeight, double halfWidth,
                         const TVendelRect& source, TVendelSheet& sheet,
                         const TVendelLowerPart* lower = nullptr);
    // Rotated by angle (256 units per turn; any integer, reduced) and scaled about the centre.
    void DrawSheetRotated(double centreX, double centreY, double zoom, int angle, double halfHeight,
                          double halfWidth, const TVendelRect& source, TVendelSheet& sheet,
                          const TVendelLowerPart* lower = nullptr);
    // Each row shifted sideways along a sine wave of the given phase (angle units), period and amplitude.
    void DrawSheetWaved(int centreX, int centreY, double zoom, int phase, int period, int amplitude,
                        double halfHeight, double halfWidth, const TVendelRect& source, TVendelSheet& sheet,
                        const TVendelLowerPart* lower = nullptr);

private:
    void SyncBrightness(TVendelSheet& sheet) const;

    int Width_;
    int Height_;
    std::vector<std::uint16_t> Pixels_;
    int Brightness_ = 100;
};

// 5-6-5 pixel of 8-bit channels (low bits dropped).
constexpr std::uint16_t Rgb565(int red, int green, int blue) {
    return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

} // namespace tavrel
