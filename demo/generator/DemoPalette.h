// The one palette every picture of the demo game is drawn with, and its named shades.
#pragma once

#include <cstdint>
#include <span>

namespace tavrel {

// Shades run dark to light within each ramp. Index 0 is the transparent key of every sheet.
#define TAVREL_DEMO_PALETTE(X)                                                                                     \
    X(Clear, 0x000000)                                                                                             \
    X(Ink, 0x1a1424)                                                                                               \
    X(Grey0, 0x34323e)                                                                                             \
    X(Grey1, 0x4e4c5a)                                                                                             \
    X(Grey2, 0x6c6a78)                                                                                             \
    X(Grey3, 0x8e8c98)                                                                                             \
    X(Grey4, 0xb2b0ba)                                                                                             \
    X(Grey5, 0xd4d2da) X(White, 0xf6f4f8) X(Skin0, 0x6b3e2e) X(Skin1, 0xa8684a) X(Skin2, 0xdc9a70) X(              \
        Skin3, 0xf4c8a0) X(Skin4, 0xffe6cc) X(Brown0, 0x3a2418) X(Brown1, 0x5e3a22) X(Brown2, 0x8a5a34)            \
        X(Brown3, 0xb07e4c) X(Blond0, 0x8a6424) X(Blond1, 0xc49a3a) X(Blond2, 0xecd070) X(                         \
            Blond3, 0xfff0b8) X(Rust0, 0x6a1e1a) X(Rust1, 0xa0342a) X(Rust2, 0xd0583a) X(Rust3, 0xf08a5a)          \
            X(Navy0, 0x1e2238) X(Navy1, 0x343a5a) X(Navy2, 0x505a80) X(Red0, 0x5a1420) X(Red1, 0x8e2030) X(        \
                Red2, 0xc23a3e) X(Red3, 0xe8685a) X(Blue0, 0x1c2450) X(Blue1, 0x2a3c80) X(Blue2, 0x3e5cb4)         \
                X(Blue3, 0x6a8ee0) X(Green0, 0x1e3e24) X(Green1, 0x2e6236) X(Green2, 0x4a8a46) X(                  \
                    Green3,                                                                                        \
                    0x78b45e) X(Purple0, 0x34204e)                                                                 \
                    X(Purple1, 0x54347a) X(Purple2, 0x7a54a8) X(Purple3, 0xa282d0) X(Gold0, 0x7a5414) X(           \
                        Gold1, 0xb88a20) X(Gold2, 0xe8c040)                                                        \
                        X(Gold3, 0xfff08a) X(Grass0,                                                               \
                                             0x24401e) X(Grass1,                                                   \
                                                         0x36602a) X(Grass2,                                       \
                                                                     0x4e8034) X(Grass3,                           \
                                                                                 0x6aa044) X(Grass4,               \
                                                                                             0x8cc05a) X(Grass5,   \
                                                                                                         0xb0d87a) \
                            X(Dirt0, 0x4a3020) X(Dirt1, 0x6e4a30) X(Dirt2, 0x94683e) X(Dirt3, 0xb88a54) X(         \
                                Dirt4, 0xd4ac70) X(Sand0, 0xa88a54)                                                \
                                X(Sand1, 0xc8aa6a) X(Sand2, 0xe2c888) X(                                           \
                                    Sand3, 0xf4e2ae) X(Water0,                                                     \
                                                       0x142a5a) X(Water1,                                         \
                                                                   0x1e3e7c) X(Water2,                             \
                                                                               0x2a5aa0) X(Water3, 0x3c7cc0)       \
                                    X(Water4,                                                                      \
                                      0x5ea2dc) X(Water5, 0x92ccf0)                                                \
                                        X(Water6,                                                                  \
                                          0xd8f0ff) X(Wood0, 0x3e2414) X(Wood1, 0x5e3a1e)                          \
                                            X(Wood2, 0x82542c) X(Wood3, 0xa8743e) X(Wood4, 0xc89658) X(            \
                                                Roof0, 0x5a1a1a) X(Roof1, 0x8a2a24)                                \
                                                X(Roof2, 0xb84434) X(Roof3, 0xdc6a4c) X(Slate0, 0x1e2a4a) X(       \
                                                    Slate1,                                                        \
                                                    0x2c4270) X(Slate2, 0x40609a)                                  \
                                                    X(Slate3,                                                      \
                                                      0x6486c0) X(Cave0, 0x1c1826) X(Cave1, 0x2e2840)              \
                                                        X(Cave2, 0x443c58) X(Cave3, 0x5c5272) X(                   \
                                                            Cave4, 0x786e8e) X(Cave5, 0x988eac)                    \
                                                            X(Fire0, 0x7a1a0a) X(Fire1, 0xc03a10) X(               \
                                                                Fire2, 0xf07820) X(Fire3, 0xffb840)                \
                                                                X(Fire4, 0xffe890) X(Sky0, 0x3a5aa0) X(            \
                                                                    Sky1,                                          \
                                                                    0x5a82c4) X(Sky2, 0x84aae0)                    \
                                                                    X(Sky3, 0xb4d0f0) X(Sky4, 0xe4f0fa) X(         \
                                                                        Night0,                                    \
                                                                        0x0c0c1e) X(Night1, 0x16183a)              \
                                                                        X(Night2,                                  \
                                                                          0x242858) X(Night3, 0x383e78)            \
                                                                            X(Pink0, 0xb85a7a) X(                  \
                                                                                Pink1,                             \
                                                                                0xe8a0b0) X(Pink2, 0xf8d0dc)       \
                                                                                X(Cyan0, 0x1e6a7a) X(              \
                                                                                    Cyan1, 0x3aa4b0)               \
                                                                                    X(Cyan2, 0x7ae0e0) X(          \
                                                                                        Cyan3, 0xc8fff8)           \
                                                                                        X(Moss0, 0x2c3a1e) X(      \
                                                                                            Moss1, 0x44582a)       \
                                                                                            X(Moss2,               \
                                                                                              0x64783a)            \
                                                                                                X(Shadow,          \
                                                                                                  0x22202c)

namespace PalIndex {
// Expands one palette entry to its bare name and a comma, dropping the colour, so the order of
// entries alone sets the numbers. Clear comes first and gets 0, then Ink 1, Grey0 2, Grey5 7,
// White 8 and Skin0 9. A shade inserted in the middle moves each later one up: a new entry right
// after Grey5 would make White 9 and Skin0 10, and pixels stored with the old numbers would then
// show a neighbouring colour until drawn again. Appending after Shadow leaves the existing numbers
// as they are.
#define TAVREL_DEMO_PAL_ENUM(name, rgb) name,
// Count follows the last shade without a value of its own, so it equals the number of entries:
// Shadow is 114 and Count is 115. The underlying type is one byte, and Count has to fit in it
// along with the shades, so the list can hold at most 255 entries; one more would make Count 256
// and stop the build. The enum is unscoped, so its names land in PalIndex, which keeps them apart
// from the constants of the same names in Pal. No shade can be called Count, since that name is
// taken here.
enum : std::uint8_t { TAVREL_DEMO_PALETTE(TAVREL_DEMO_PAL_ENUM) Count };
#undef TAVREL_DEMO_PAL_ENUM
} // namespace PalIndex

// Plain byte constants, so shades mix freely with computed indices.
namespace Pal {
// Turns an entry into a constant that reads its value from the enumerator of the same name, so the
// two sets cannot drift apart. The PalIndex qualifier is needed: a new name is already in scope in
// its own initialiser, so a bare name on the right would mean the constant being defined and would
// not compile. Being inline lets several source files include this header and still share one
// definition of each constant; being constexpr lets a shade serve as a case label or an array
// index checked during compilation.
#define TAVREL_DEMO_PAL_CONST(name, rgb) inline constexpr std::uint8_t name = PalIndex::name;
// Shades of a ramp get adjacent numbers, so adding a step picks a lighter one: Grass0 is 49, and
// Grass0 + 2 is 51, which is Grass2. That ramp has six shades, so the step has to stay within 0 to
// 5; 49 + 6 is 55, which is already Dirt0, and nothing reports the slip. The sum is an int,
// because bytes are promoted before arithmetic, so storing it in a byte again narrows it, and a
// result below 0 or above 255 would wrap round to an unrelated shade.
TAVREL_DEMO_PALETTE(TAVREL_DEMO_PAL_CONST)
#undef TAVREL_DEMO_PAL_CONST
inline constexpr int Count = PalIndex::Count;
} // namespace Pal

// 256 entries of 0xRRGGBB; entries past the named shades are black.
std::span<const std::uint32_t> DemoPalette();

} // namespace tavrel
