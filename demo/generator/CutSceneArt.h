// The pictures of the guest rooms' chronicle cut scene: its title card, a compass rose that turns and a
// banner that waves.
#pragma once

#include "demo/generator/DemoCanvas.h"

namespace tavrel {

TDemoCanvas DrawChronicleCard(); // 224 by 48
TDemoCanvas DrawCompassRose();   // 64 by 64, colour 0 around it
TDemoCanvas DrawHarbourBanner(); // 96 by 48

} // namespace tavrel
