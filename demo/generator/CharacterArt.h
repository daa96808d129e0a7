// People, vehicles and objects on 288 by 256 character sheets, and the faces of the cast.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <cstdint>
#include <vector>

namespace tavrel {

enum class THairStyle { Short, Long, Spiky, Bald, Helmet, Hood, Bun };

// How one person of the cast looks; the same look draws the walking sprite and the face.
struct TPersonLook {
    std::uint8_t HairDark, HairMid, HairLight;
    std::uint8_t ClothDark, ClothMid, ClothLight;
    std::uint8_t LegsDark, LegsMid;
    THairStyle Hair = THairStyle::Short;
    bool Dress = false;
    bool Beard = false;
    bool Cape = false;
    std::uint8_t SkinDark = 0, SkinMid = 0, SkinLight = 0; // 0: the default skin tones
};

// The sheets, each holding eight characters (four across, two down).
TDemoCanvas DrawPeopleSheet(const std::vector<TPersonLook>& looks);
TDemoCanvas DrawVehicleSheet();
TDemoCanvas DrawObjectSheet();
// 192 by 192: sixteen 48 by 48 faces, four across.
TDemoCanvas DrawFaceSheet(const std::vector<TPersonLook>& looks);

// The looks of the demo's cast: the four heroes first, then townsfolk.
const std::vector<TPersonLook>& HeroLooks();
const std::vector<TPersonLook>& TownsfolkLooks();

} // namespace tavrel
