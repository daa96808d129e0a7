#include "IconArt.h"

namespace tavrel {

namespace {

enum : std::uint8_t {
    Night = 1,
    Dusk,
    Rose,
    Ember,
    Amber,
    Gold,
    Sun,
    Sea,
    DeepSea,
    Glint,
    Rock,
    RockLight,
    White,
    Red,
    Lamp,
    Border,
};

} // namespace

TIconArt DrawIcon() {
    TIconArt art;
    art.Palette = {0x000000, 0x1c1538, 0x46286a, 0x8c3770, 0xd8563f, 0xf08a3a, 0xf8c45a, 0xffe88a, 0x2a5c9a,
                   0x173869, 0xffcf6a, 0x2b2838, 0x45405a, 0xf4f0e8, 0xd23c3c, 0xfff4b0, 0x0e0b1e};
    TDemoCanvas& c = art.Canvas = TDemoCanvas(IconPixels, IconPixels, Night);

    // Sky in bands from night to gold above the horizon at row 19.
    const std::uint8_t bands[] = {Night, Night, Dusk,  Dusk,  Dusk, Rose, Rose, Rose, Ember, Ember,
                                  Ember, Amber, Amber, Amber, Gold, Gold, Gold, Gold, Gold};
    for (int y = 0; y < 19; ++y)
        c.HLine(0, y, IconPixels, bands[y]);
    // Dithered edges between the bands.
    for (int y = 1; y < 19; ++y)
        if (bands[y] != bands[y - 1])
            for (int x = (y % 2); x < IconPixels; x += 2)
                c.Set(x, y, bands[y - 1]);
    // Two stars.
    c.Set(5, 2, Sun);
    c.Set(26, 4, Sun);

    // The sun sinking into the sea.
    c.FillEllipse(21.5, 19.0, 6.5, 6.5, Sun);
    // The sea with the sun's glints.
    c.FillRect(0, 19, IconPixels, 13, Sea);
    for (int y = 21; y < 32; y += 3)
        for (int x = (y * 5) % 7; x < IconPixels; x += 7)
            c.HLine(x, y, 3, DeepSea);
    for (int y = 20; y < 31; y += 2) {
        const int half = 5 - (y - 20) / 3;
        c.HLine(21 - half + (y % 4 == 0 ? 1 : 0), y, half * 2 - 1, Glint);
    }

    // The cliff on the left, lit along its top.
    for (int y = 17; y < 32; ++y) {
        const int width = 9 + (y - 17) * 2 / 3 + (y > 26 ? (y - 26) : 0);
        c.HLine(0, y, width, Rock);
        c.Set(width - 1, y, RockLight);
    }
    c.HLine(0, 17, 9, RockLight);

    // The lighthouse: a striped tower, a gallery, the lamp and its cap.
    for (int y = 8; y < 17; ++y) {
        const int left = y < 12 ? 4 : 3;
        const int width = y < 12 ? 3 : 5;
        c.HLine(left, y, width, ((y / 2) % 2 == 0) ? White : Red);
    }
    c.HLine(2, 7, 7, Rock);
    c.FillRect(4, 5, 3, 2, Lamp);
    c.HLine(3, 4, 5, Red);
    c.Set(5, 3, Red);
    // Its beam across the sky.
    for (int x = 8; x < 15; ++x)
        c.Set(x, 5 - (x - 8) / 3, Lamp);

    c.FrameRect(0, 0, IconPixels, IconPixels, Border);
    return art;
}

TDemoCanvas ScaleIcon(const TDemoCanvas& icon, int factor) {
    TDemoCanvas big(icon.Width() * factor, icon.Height() * factor);
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x)
            big.Set(x, y, icon.At(x / factor, y / factor));
    return big;
}

} // namespace tavrel
