// The 320 by 240 board of 16-bit (RGB565) pixels that every frame is composed on.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

class TVendelBoard {
public:
    explicit TVendelBoard(int width = 320, int height = 240)
        : Width_(width), Height_(height), Pixels_(static_cast<std::size_t>(width) * height, 0) {}

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // Row-major, stride = Width().
    std::uint16_t* Pixels() { return Pixels_.data(); }
    const std::uint16_t* Pixels() const { return Pixels_.data(); }

    // Brightness in percent: 100 normal, 0 black, 200 white; modulates every drawing.
    int Brightness() const { return Brightness_; }
    void SetBrightness(int percent) { Brightness_ = percent < 0 ? 0 : (percent > 200 ? 200 : percent); }

    void Clear(std::uint16_t color = 0) { Pixels_.assign(Pixels_.size(), color); }
    void CopyFrom(const TVendelBoard& other) { Pixels_ = other.Pixels_; }

private:
    int Width_;
    int Height_;
    std::vector<std::uint16_t> Pixels_;
    int Brightness_ = 100;
};

} // namespace tavrel
