/*
 * Draws the three pictures of the cut scene from plain shapes and one painted word, each on a
 * canvas of its own that is returned by value, with no shared state.
 */
#include "demo/generator/CutSceneArt.h"

#include <cmath>

#include "demo/generator/DemoPalette.h"
#include "demo/generator/PixelFont.h"

namespace tavrel {

using namespace Pal;

TDemoCanvas DrawChronicleCard() {
    TDemoCanvas c(224, 48, Purple0);
    c.FrameRect(0, 0, 224, 48, Gold1);
    c.FrameRect(2, 2, 220, 44, Gold0);
    const std::uint8_t gold[] = {Gold3, Gold3, Gold2, Gold2, Gold1, Gold1, Fire2};
    PaintWord(c, (224 - WordWidth("KRONIKA WYBRZEZA", 2)) / 2, 17, "KRONIKA WYBRZEZA", 2, gold, Ink);
    return c;
}

TDemoCanvas DrawCompassRose() {
    TDemoCanvas c(64, 64, 0);
    c.FillEllipse(32, 32, 29, 29, Blue1);
    c.FrameEllipse(32, 32, 29, 29, Gold2);
    // Four long points and four short ones.
    for (int k = 0; k < 8; ++k) {
        // The angle grows clockwise on screen because y points down: k 0 points right and k 6, the
        // red one, straight up.
        const double a = k * 3.14159265 / 4;
        const double r = k % 2 == 0 ? 27 : 16;
        for (double t = 0; t <= r; t += 0.5) {
            // Half the width at distance t: 5.94 at the hub of a long point, 0 at its tip. Steps
            // of half a pixel leave no holes.
            const double w = (r - t) * 0.22;
            for (double s = -w; s <= w; s += 0.5)
                c.Set(static_cast<int>(32 + std::cos(a) * t - std::sin(a) * s),
                      static_cast<int>(32 + std::sin(a) * t + std::cos(a) * s), k == 6 ? Red2 : White);
        }
    }
    c.FillEllipse(32, 32, 3, 3, Gold3);
    return c;
}

TDemoCanvas DrawHarbourBanner() {
    TDemoCanvas c(96, 48, Red2);
    for (int y = 0; y < 48; y += 12)
        c.FillRect(0, y, 96, 4, Gold2);
    c.FillEllipse(48, 24, 12, 12, White);
    c.FillEllipse(48, 24, 6, 6, Blue1);
    c.FrameRect(0, 0, 96, 48, Ink);
    return c;
}

} // namespace tavrel
