// An 8-bit palettized picture in memory with the few drawing strokes the demo art needs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

class TDemoCanvas {
public:
    TDemoCanvas() = default;
    TDemoCanvas(int width, int height, std::uint8_t fill = 0);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    std::span<const std::uint8_t> Pixels() const { return Pixels_; }

    // Reads outside the picture give index 0; writes outside it are dropped.
    std::uint8_t At(int x, int y) const;
    void Set(int x, int y, std::uint8_t color);
    // Writes only where the pixel is index 0 now.
    void SetIfClear(int x, int y, std::uint8_t color);

    void FillRect(int x, int y, int w, int h, std::uint8_t color);
    void FrameRect(int x, int y, int w, int h, std::uint8_t color);
    void HLine(int x, int y, int w, std::uint8_t color) { FillRect(x, y, w, 1, color); }
    void VLine(int x, int y, int h, std::uint8_t color) { FillRect(x, y, 1, h, color); }
    void Line(int x0, int y0, int x1, int y1, std::uint8_t color);
    // Ellipse centred on (cx, cy) in pixel units; half-pixel centres give even widths.
    void FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t color);
    void FrameEllipse(double cx, double cy, double rx, double ry, std::uint8_t color);

    // Copies a rectangle; with skipClear, index 0 of the source leaves the target as it is.
    void Blit(const TDemoCanvas& source, int sx, int sy, int w, int h, int dx, int dy,
              bool skipClear = false);
    void MirrorRect(int x, int y, int w, int h);
    void Replace(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to);
    // Gives every clear pixel of the rectangle that touches a drawn one (4-neighbourhood) the colour.
    void Outline(int x, int y, int w, int h, std::uint8_t color);

private:
    int Width_ = 0;
    int Height_ = 0;
    std::vector<std::uint8_t> Pixels_;
};

// A stable pseudo-random value 0..255 for texture noise; the same inputs always give the same value.
std::uint8_t Noise(int x, int y, int seed);

} // namespace tavrel
