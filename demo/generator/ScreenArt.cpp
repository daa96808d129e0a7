/*
 * Paints screen pictures, battle backdrops, panoramas and the region map from code alone. Each
 * drawing function makes its own canvas, paints from back to front and returns it, so the order of
 * calls inside it decides what hides what; the title's sea, for example, cuts off the lower half
 * of the sun. Skies and seas come from Gradient, clouds from Cloud, and grain and scatter from
 * Noise. Pictures that repeat sideways need shapes that meet again at column 320.
 */
#include "demo/generator/ScreenArt.h"
#include "demo/generator/DemoPalette.h"
#include "demo/generator/PixelFont.h"

#include <cmath>

namespace tavrel {

namespace {

using namespace Pal;

// Horizontal bands from top to bottom with a two-row checker where neighbouring bands meet.
void Gradient(TDemoCanvas& c, int y0, int y1, std::span<const std::uint8_t> bands) {
    // At least one band is required, since the index is clamped to n - 1. The whole part of t
    // picks the band and the rest tells how far down it the row lies; seven bands over 240 rows
    // get about 34 rows each.
    const int n = static_cast<int>(bands.size());
    for (int y = y0; y < y1; ++y) {
        const double t = static_cast<double>(y - y0) / (y1 - y0) * n;
        const int band = std::min(n - 1, static_cast<int>(t));
        const double frac = t - band;
        for (int x = 0; x < c.Width(); ++x) {
            std::uint8_t col = bands[static_cast<std::size_t>(band)];
            // Odd pixels take the neighbour's colour in the last quarter of one band and the first
            // quarter of the next, so the mixed zone grows with the band height.
            if (band + 1 < n && frac > 0.75 && ((x + y) & 1)) col = bands[static_cast<std::size_t>(band + 1)];
            if (band > 0 && frac < 0.25 && ((x + y) & 1)) col = bands[static_cast<std::size_t>(band - 1)];
            c.Set(x, y, col);
        }
    }
}

// With wrap, a second copy is painted one canvas width to the left, so what runs off the right
// edge comes back on the left. Nothing does the same for the left edge, so x should be at least
// 1.6 times size.
void Cloud(TDemoCanvas& c, double x, double y, double size, bool wrap) {
    for (int k = 0; k < (wrap ? 2 : 1); ++k) {
        const double ox = x - k * c.Width();
        c.FillEllipse(ox, y + size * 0.3, size * 1.6, size * 0.5, Sky3);
        c.FillEllipse(ox - size * 0.6, y, size * 0.7, size * 0.6, White);
        c.FillEllipse(ox + size * 0.3, y - size * 0.2, size * 0.9, size * 0.8, White);
        c.FillEllipse(ox + size * 1.0, y + size * 0.1, size * 0.6, size * 0.5, White);
        c.FillEllipse(ox, y + size * 0.45, size * 1.5, size * 0.25, Sky4);
    }
}

void House(TDemoCanvas& c, int x, int baseY, int w, int h, std::uint8_t body, std::uint8_t roof, bool lit) {
    c.FillRect(x, baseY - h, w, h, body);
    // Each roof row is two pixels wider than the one above. For w = 16 rise is 10, so the lowest
    // row is 20 wide and overhangs the wall by two on either side.
    const int rise = w / 2 + 2;
    for (int i = 0; i <= rise; ++i)
        c.HLine(x + w / 2 - i, baseY - h - rise + i, 2 * i, roof);
    if (lit) {
        c.FillRect(x + 2, baseY - h + 3, 3, 3, Gold2);
        if (w > 10) c.FillRect(x + w - 5, baseY - h + 3, 3, 3, Gold3);
    }
}

} // namespace

TDemoCanvas DrawTitlePicture() {
    TDemoCanvas c(320, 240);
    const std::uint8_t sky[] = {Night1, Night2, Purple1, Purple2, Pink0, Rust2, Fire2, Fire3};
    Gradient(c, 0, 150, sky);
    for (int i = 0; i < 40; ++i) {
        const int x = Noise(i, 1, 9) * 320 / 256, y = Noise(i, 2, 9) * 60 / 256;
        c.Set(x, y, i % 5 == 0 ? White : Sky3);
    }
    c.FillEllipse(222, 150, 30, 30, Fire3);
    c.FillEllipse(222, 150, 24, 24, Fire4);
    Cloud(c, 70, 70, 12, false);
    Cloud(c, 270, 96, 9, false);
    // Cloud paints in daylight colours, which are swapped for sunset ones here. The swap also
    // recolours the stars, and it must come before the subtitle, whose white letters lie in the
    // same rows.
    c.Replace(0, 0, 320, 150, White, Pink1);
    c.Replace(0, 0, 320, 150, Sky3, Pink0);
    c.Replace(0, 0, 320, 150, Sky4, Rust2);
    const std::uint8_t sea[] = {Water2, Water1, Water1, Water0};
    Gradient(c, 150, 240, sea);
    for (int y = 152; y < 240; y += 3)
        for (int k = 0; k < 6; ++k) {
            const int spread = (y - 150) / 2 + 8;
            const int x = 222 - spread + Noise(k, y, 4) * (2 * spread) / 256;
            c.HLine(x, y, 3 + (Noise(k, y, 5) & 3), (y < 190) ? Fire3 : Fire2);
        }
    for (int y = 156; y < 240; y += 7)
        for (int x = (y * 13) % 40; x < 320; x += 40)
            c.HLine(x, y, 6, Water3);
    // The town on its cliff, black against the sunset, with lit windows and a lighthouse.
    for (int x = 0; x < 150; ++x) {
        // Past column 110 the cliff falls two rows per column, 78 rows in all by column 149.
        const int top = 128 + static_cast<int>(6 * std::sin(x * 0.07)) + (x > 110 ? (x - 110) * 2 : 0);
        c.VLine(x, top, 240 - top, Cave1);
        c.VLine(x, top, 2, Cave2);
    }
    House(c, 8, 132, 16, 14, Cave0, Ink, true);
    House(c, 30, 128, 12, 12, Cave0, Ink, true);
    House(c, 48, 134, 18, 16, Cave0, Ink, true);
    House(c, 72, 130, 12, 10, Cave0, Ink, false);
    c.FillRect(100, 84, 10, 48, Grey5);
    for (int y = 88; y < 132; y += 8)
        c.FillRect(100, y, 10, 4, Red2);
    c.FillRect(98, 78, 14, 6, Cave0);
    c.FillRect(101, 72, 8, 6, Gold3);
    c.FillRect(99, 68, 12, 4, Ink);
    const std::uint8_t gold[] = {Gold3, Gold3, Gold2, Gold2, Gold1, Fire2};
    const int titleWidth = WordWidth("TAVREL", 6);
    PaintWord(c, (320 - titleWidth) / 2, 22, "TAVREL", 6, gold, Ink);
    const std::uint8_t white[] = {White, Grey5, Grey4};
    // The font leaves a gap for a character without a glyph, so the words keep to plain capitals
    // without Polish accents.
    PaintWord(c, (320 - WordWidth("OPOWIESC Z WYBRZEZA", 2)) / 2, 74, "OPOWIESC Z WYBRZEZA", 2, white, Ink);
    return c;
}

TDemoCanvas DrawGameOverPicture() {
    TDemoCanvas c(320, 240);
    const std::uint8_t bands[] = {Ink, Ink, Night0, Red0, Red0, Night0, Ink};
    Gradient(c, 0, 240, bands);
    // A broken sword stuck in the ground.
    c.FillRect(155, 120, 10, 70, Grey3);
    c.VLine(155, 120, 70, Grey5);
    c.VLine(164, 120, 70, Grey1);
    c.Line(155, 120, 165, 112, Grey3);
    c.FillRect(140, 110, 40, 6, Gold1);
    c.HLine(140, 110, 40, Gold2);
    c.FillRect(156, 92, 8, 18, Brown1);
    c.FillEllipse(160, 90, 5, 5, Gold1);
    // Painted after the blade, so the mound hides its lowest rows.
    c.FillEllipse(160, 196, 60, 8, Cave1);
    c.Outline(0, 80, 320, 130, Ink);
    const std::uint8_t red[] = {Red3, Red2, Red2, Red1, Red0};
    PaintWord(c, (320 - WordWidth("KONIEC GRY", 5)) / 2, 30, "KONIEC GRY", 5, red, Ink);
    return c;
}

TDemoCanvas DrawFieldBackdrop() {
    TDemoCanvas c(320, 160);
    const std::uint8_t sky[] = {Sky1, Sky2, Sky3, Sky4};
    Gradient(c, 0, 100, sky);
    Cloud(c, 60, 30, 10, false);
    Cloud(c, 220, 20, 14, false);
    Cloud(c, 300, 50, 7, false);
    for (int x = 0; x < 320; ++x) {
        // Both hill lines are filled to the bottom, far before near, so the nearer covers the
        // farther. The far line starts no lower than row 95, which leaves no gap under the sky
        // that ends at row 100.
        const int far = 80 + static_cast<int>(10 * std::sin(x * 0.03) + 5 * std::sin(x * 0.11));
        c.VLine(x, far, 160 - far, Slate2);
        const int near = 96 + static_cast<int>(8 * std::sin(x * 0.02 + 1.5) + 3 * std::sin(x * 0.09));
        c.VLine(x, near, 160 - near, Grass2);
        c.Set(x, near, Grass3);
    }
    for (int y = 110; y < 160; ++y)
        for (int x = 0; x < 320; ++x) {
            // Halving x makes the grains two pixels wide. Rows 110 to 117 ignore the noise and
            // stay Grass2, the colour of the near hill they join.
            const int n = Noise(x / 2, y, 8);
            c.Set(x, y, y < 118 ? Grass2 : (n < 40 ? Grass2 : (n > 230 ? Grass4 : Grass3)));
        }
    for (int i = 0; i < 30; ++i) {
        const int x = Noise(i, 3, 2) * 320 / 256, y = 120 + Noise(i, 4, 2) * 38 / 256;
        c.Set(x, y, Grass5);
        c.Set(x - 1, y + 1, Grass4);
        c.Set(x + 1, y + 1, Grass4);
    }
    return c;
}

TDemoCanvas DrawCaveBackdrop() {
    TDemoCanvas c(320, 160);
    const std::uint8_t dark[] = {Ink, Cave0, Cave1, Cave1};
    Gradient(c, 0, 110, dark);
    for (int x = 0; x < 320; x += 23) {
        const int len = 10 + Noise(x, 0, 6) % 25;
        // Each spike narrows as it hangs: with len 20 the top row is 11 wide from x - 5, and the
        // last row is a single pixel at x.
        for (int y = 0; y < len; ++y)
            c.HLine(x - (len - y) / 4, y, 1 + (len - y) / 2, y < 3 ? Cave2 : Cave1);
    }
    for (int x = 0; x < 320; ++x)
        if (x < 60 || x > 260) {
            const int edge = x < 60 ? 60 - x : x - 260;
            c.VLine(x, 110 - edge, edge, Cave2);
        }
    for (int y = 110; y < 160; ++y)
        for (int x = 0; x < 320; ++x) {
            const int n = Noise(x / 3, y / 2, 12);
            c.Set(x, y, n < 50 ? Cave2 : (n > 220 ? Cave4 : Cave3));
        }
    // Painted after the floor, which starts on this row and would cover it.
    c.HLine(0, 110, 320, Cave4);
    for (int t = 0; t < 2; ++t) {
        const int x = t == 0 ? 40 : 280;
        c.FillEllipse(x, 70, 18, 18, Cave2);
        c.FillRect(x - 1, 70, 3, 14, Wood1);
        c.FillEllipse(x, 66, 3, 5, Fire3);
        c.FillEllipse(x, 67, 1.5, 3, Fire4);
    }
    return c;
}

TDemoCanvas DrawShoreBackdrop() {
    TDemoCanvas c(320, 160);
    const std::uint8_t sky[] = {Sky1, Sky2, Sky3, Sky4};
    Gradient(c, 0, 80, sky);
    Cloud(c, 100, 28, 11, false);
    Cloud(c, 250, 40, 8, false);
    const std::uint8_t sea[] = {Water3, Water2, Water3, Water4};
    Gradient(c, 80, 120, sea);
    for (int y = 84; y < 120; y += 4)
        for (int x = (y * 7) % 30; x < 320; x += 30)
            c.HLine(x, y, 5, Water5);
    for (int y = 120; y < 160; ++y)
        for (int x = 0; x < 320; ++x) {
            const int n = Noise(x / 2, y, 14);
            c.Set(x, y, n < 40 ? Sand1 : (n > 230 ? Sand3 : Sand2));
        }
    // The foam crosses the border at row 120, so it goes on after both sea and sand.
    for (int x = 0; x < 320; ++x) {
        const int foam = 120 + static_cast<int>(2 * std::sin(x * 0.1));
        c.VLine(x, foam - 1, 2, Water6);
    }
    return c;
}

// The sand's layered backdrop, as high as the screen since a layer repeats downwards too: the sea and the
// beach, which repeat every 320 pixels so that they can drift sideways, and the clouds over them on a
// see-through layer of their own.
TDemoCanvas DrawShoreSeaLayer() {
    TDemoCanvas c(320, 240);
    const std::uint8_t sky[] = {Sky1, Sky2, Sky3, Sky4};
    Gradient(c, 0, 80, sky);
    const std::uint8_t sea[] = {Water3, Water2, Water3, Water4};
    Gradient(c, 80, 120, sea);
    // Dashes stand 32 apart because 32 divides 320, which keeps their spacing across the join; a
    // step of 30 would leave a shorter gap there.
    for (int y = 84; y < 120; y += 4)
        for (int x = (y * 8) % 32; x < 320; x += 32)
            c.HLine(x, y, 6, Water5);
    for (int y = 120; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int n = Noise(x / 2, y, 15);
            c.Set(x, y, n < 40 ? Sand1 : (n > 230 ? Sand3 : Sand2));
        }
    for (int x = 0; x < 320; ++x) {
        // Exactly five waves fit into 320 columns, so column 319 leads back to column 0 without a
        // jump.
        const int foam = 120 + static_cast<int>(std::lround(2 * std::sin(x * 6.283185307 * 5 / 320)));
        c.VLine(x, foam - 1, 2, Water6);
    }
    return c;
}

// Nothing but clouds is painted, so the rest of the canvas keeps its initial value and stays
// see-through. The last cloud reaches past column 320 and needs the wrapping.
TDemoCanvas DrawShoreCloudLayer() {
    TDemoCanvas c(320, 240);
    Cloud(c, 40, 24, 11, true);
    Cloud(c, 150, 44, 7, true);
    Cloud(c, 250, 30, 13, true);
    Cloud(c, 315, 56, 6, true);
    return c;
}

TDemoCanvas DrawStarPanorama() {
    TDemoCanvas c(320, 240, Night0);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (Noise(x / 8, y / 8, 30) > 200 && ((x + y) & 1)) c.Set(x, y, Night1);
    for (int i = 0; i < 160; ++i) {
        // Scaling 256 values to 320 columns skips some, such as column 4; adding i & 1 lets
        // odd-numbered stars land on those too.
        const int x = Noise(i, 5, 31) * 320 / 256 + (i & 1), y = Noise(i, 6, 31) * 240 / 256 + (i & 2) / 2;
        const std::uint8_t col = i % 7 == 0 ? Gold3 : (i % 3 == 0 ? White : Sky3);
        c.Set(x, y, col);
        if (i % 11 == 0) {
            c.Set((x + 1) % 320, y, Sky2);
            // Adding 319 modulo 320 steps one column left without going negative: 0 becomes 319.
            // The glow therefore carries on across the edges when the picture repeats.
            c.Set((x + 319) % 320, y, Sky2);
            c.Set(x, (y + 1) % 240, Sky2);
            c.Set(x, (y + 239) % 240, Sky2);
        }
    }
    return c;
}

// Clouds wrap sideways only, and the sky runs from Sky1 down to Sky3, so the top and bottom edges
// do not match.
TDemoCanvas DrawCloudPanorama() {
    TDemoCanvas c(320, 240);
    const std::uint8_t sky[] = {Sky1, Sky1, Sky2, Sky2, Sky3};
    Gradient(c, 0, 240, sky);
    Cloud(c, 50, 40, 14, true);
    Cloud(c, 200, 90, 10, true);
    Cloud(c, 310, 160, 16, true);
    Cloud(c, 120, 200, 9, true);
    return c;
}

TDemoCanvas DrawRegionMap() {
    TDemoCanvas c(160, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const int n = Noise(x / 3, y / 3, 44);
            c.Set(x, y, n < 30 ? Sand2 : (n > 235 ? Sand1 : Sand3));
        }
    // The sea along the south and west, the coast drawn in ink.
    for (int x = 0; x < 160; ++x) {
        // West of column 40 the coast climbs, by 13 rows at column 0, which gives the sea its
        // western part.
        const int coast = 92 + static_cast<int>(6 * std::sin(x * 0.08)) - (x < 40 ? (40 - x) / 3 : 0);
        for (int y = coast; y < 120; ++y)
            c.Set(x, y, (x + y) % 4 == 0 ? Water4 : Water5);
        c.Set(x, coast, Water2);
    }
    for (int k = 0; k < 5; ++k) {
        // Peaks stand 10 columns apart but are 13 wide at the foot, so each overlaps the one
        // before it.
        const int px = 104 + k * 10, py = 22 + (k % 2) * 6;
        for (int i = 0; i < 7; ++i) {
            c.HLine(px - i, py + i, 2 * i + 1, i < 2 ? White : Dirt2);
            c.Set(px - i, py + i, Dirt0);
            c.Set(px + i, py + i, Dirt0);
        }
    }
    for (int k = 0; k < 6; ++k)
        c.FrameEllipse(22 + (k % 3) * 8, 24 + (k / 3) * 7, 3.5, 3, Green1);
    // The dotted road is level up to column 100, then rises a row every two columns; at 128 it is
    // 14 rows higher, just below the mark at 130, 40.
    for (int x = 24; x < 132; x += 4)
        c.HLine(x, 60 + (x > 100 ? (100 - x) / 2 : 0), 2, Red1);
    c.FillRect(20, 62, 8, 6, Red2);
    c.FrameRect(20, 62, 8, 6, Ink);
    c.FillRect(130, 40, 6, 5, Ink);
    c.FrameEllipse(80, 58, 7, 5, Water2);
    c.FrameRect(0, 0, 160, 120, Dirt1);
    c.FrameRect(2, 2, 156, 116, Dirt2);
    const std::uint8_t ink[] = {Dirt0, Dirt0, Dirt1};
    PaintWord(c, 8, 8, "MAPA", 2, ink, 0);
    PaintWord(c, 12, 72, "PRZYSTAN", 1, ink, 0);
    PaintWord(c, 114, 48, "GROTA", 1, ink, 0);
    return c;
}

} // namespace tavrel
