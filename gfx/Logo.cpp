/*
 * Paints a 320 by 240 palette picture in code and hands it out either as palette and indices or as
 * encoded XYZ bytes. A painter owns the one picture being built: its constructor fills the
 * palette, then background with stars, emblem and the two words go on in that order, later pixels
 * replacing earlier ones without blending. The picture is painted on first request and kept, and
 * the byte form is encoded once from it. Callers get a reference or span into static storage, not
 * a copy.
 */
#include "gfx/Logo.h"

#include "gfx/ImageWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tavrel {

namespace {

// Palette plan: 0 black, 1..64 the night-blue background ramp, 65..96 the gold ramp of the
// emblem and the word, 97 white, 98 the shadow of the letters.
constexpr int BackgroundRamp = 1, GoldRamp = 65, White = 97, Shadow = 98;

// 5 by 7 capitals for the letters the logo spells.
struct TLetter {
    char Letter;
    std::string_view Rows[7];
};
constexpr TLetter Letters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
};

// A character without an entry comes back as the first letter, A, so a new word needs its letters
// added to the table.
const TLetter& LetterOf(char c) {
    for (const auto& letter : Letters)
        if (letter.Letter == c) return letter;
    return Letters[0];
}

class TLogoPainter {
public:
    TLogoPicture Picture;

    TLogoPainter() {
        Picture.Palette.assign(256, 0);
        Picture.Indices.assign(static_cast<std::size_t>(LogoWidth) * LogoHeight, 0);
        for (int k = 0; k < 64; ++k) {
            // From deep navy at the top towards a violet glow at the bottom.
            const int r = 8 + k * 40 / 63, g = 10 + k * 14 / 63, b = 40 + k * 70 / 63;
            Picture.Palette[BackgroundRamp + k] = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
        }
        for (int k = 0; k < 32; ++k) {
            const int r = 150 + k * 105 / 31, g = 100 + k * 110 / 31, b = 20 + k * 100 / 31;
            Picture.Palette[GoldRamp + k] = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
        }
        Picture.Palette[White] = 0xFFFFFF;
        Picture.Palette[Shadow] = 0x05060F;
    }

    void Set(int x, int y, int index) {
        if (x >= 0 && x < LogoWidth && y >= 0 && y < LogoHeight)
            Picture.Indices[static_cast<std::size_t>(y) * LogoWidth + x] = static_cast<std::uint8_t>(index);
    }

    void Background() {
        for (int y = 0; y < LogoHeight; ++y)
            for (int x = 0; x < LogoWidth; ++x) {
                // A soft radial glow under the emblem over a vertical ramp; the ordered dither
                // hides the steps of the 64-entry ramp.
                const double dx = (x - 160) / 160.0, dy = (y - 150) / 120.0;
                const double glow = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
                const double level = y / 240.0 * 0.55 + glow * 0.45;
                static constexpr int Bayer[4][4] = {
                    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
                // Counts in sixteenths of a ramp step, and the dither adds 0 to 15 before the
                // division. A level worth 10.5 steps is 168 sixteenths, so matrix values of 8 and
                // above give entry 11 and the rest 10, half the pixels each.
                int k = static_cast<int>(level * 63 * 16 + Bayer[y % 4][x % 4]) / 16;
                Set(x, y, BackgroundRamp + std::clamp(k, 0, 63));
            }
        // A few fixed stars.
        for (int i = 0; i < 60; ++i) {
            // Multiplying and wrapping scatters the points identically on each run: i = 0 gives
            // (13, 7) and i = 1 gives (110, 60).
            const int x = (i * 97 + 13) % LogoWidth, y = (i * 53 + 7) % 110;
            Set(x, y, White);
        }
    }

    void Emblem(int cx, int cy) {
        // A ring crossed by a four-pointed star: a compass for a wandering party.
        for (int y = cy - 40; y <= cy + 40; ++y)
            for (int x = cx - 40; x <= cx + 40; ++x) {
                const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
                const bool ring = d >= 24 && d <= 29;
                const double ax = std::abs(dx), ay = std::abs(dy);
                // Each half is a thin diamond: the first reaches 38 pixels up and down but only
                // about 6 sideways, the second is the same lying flat.
                const bool star = (ax * 6 + ay <= 38 && ax <= 38) || (ay * 6 + ax <= 38 && ay <= 38);
                if (ring || star) {
                    // The gold darkens from 31 at the top of the square to 11 at its bottom. The
                    // star is 6 steps brighter than the ring, and the clamp keeps that inside the
                    // 32 gold entries.
                    const int shade =
                        std::clamp(static_cast<int>(31 - (dy + 40) * 20 / 80 + (star ? 6 : 0)), 0, 31);
                    Set(x, y, GoldRamp + shade);
                }
            }
    }

    void Word(std::string_view word, int scale, int gap, int top, bool shadow) {
        // No gap follows the last letter: six letters at scale 6 and gap 6 take 6 * 36 - 6 = 210
        // pixels, so that word starts at 55.
        const int width = static_cast<int>(word.size()) * (5 * scale + gap) - gap;
        int left = (LogoWidth - width) / 2;
        for (char c : word) {
            const TLetter& letter = LetterOf(c);
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column) {
                    if (letter.Rows[row][column] != '#') continue;
                    for (int y = 0; y < scale; ++y)
                        for (int x = 0; x < scale; ++x) {
                            const int px = left + column * scale + x, py = top + row * scale + y;
                            // The shadow lands two pixels right and down, where the scan arrives
                            // later, so face pixels of the same letter overwrite it and it shows
                            // only beside the strokes.
                            if (shadow) Set(px + 2, py + 2, Shadow);
                            const int shade = 31 - (row * scale + y) * 24 / (7 * scale);
                            // Written without the range test in Set, so the whole word must fit
                            // inside the picture.
                            Picture.Indices[static_cast<std::size_t>(py) * LogoWidth + px] =
                                static_cast<std::uint8_t>(shadow ? GoldRamp + shade : White);
                        }
                }
            left += 5 * scale + gap;
        }
    }
};

TLogoPicture Paint() {
    TLogoPainter painter;
    painter.Background();
    painter.Emblem(160, 70);
    painter.Word("TAVREL", 6, 6, 124, true);
    painter.Word("KESTRINE", 2, 4, 190, false);
    return std::move(painter.Picture);
}

} // namespace

const TLogoPicture& LogoPicture() {
    static const TLogoPicture picture = Paint();
    return picture;
}

std::span<const std::uint8_t> LogoXyz() {
    static const std::vector<std::uint8_t> bytes = [] {
        const TLogoPicture& logo = LogoPicture();
        return EncodeXyz(logo.Width, logo.Height, logo.Palette, logo.Indices);
    }();
    return bytes;
}

} // namespace tavrel
