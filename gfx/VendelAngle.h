// Byte angles (256 units per turn) and their sine and cosine tables.
#pragma once

namespace tavrel {

// Reduces any integer angle to 0-255 with a floor modulo, so negative angles turn the other way.
constexpr int WrapAngle(int angle) {
    return ((angle % 256) + 256) % 256;
}

// Entry k = sin(k * pi / 128) and cos(k * pi / 128); the argument is wrapped first.
double SinOfAngle(int angle);
double CosOfAngle(int angle);

} // namespace tavrel
