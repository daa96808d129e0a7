// Names of the tiles on the demo's two tile sheets, shared by the art, the tile-set records and the maps.
#pragma once

namespace tavrel {

// Town and field sheet: lower tiles (k of lower tile id 5000 + k).
namespace TownLower {
enum : int {
    Grass,
    GrassFlowers,
    GrassTufts,
    Sand,
    Cobble,
    Dirt,
    WoodFloor,
    StoneFloor,
    Carpet,
    DockH,
    DockV,
    Stairs,
    RedRoofTopL,
    RedRoofTop,
    RedRoofTopR,
    RedRoofL,
    RedRoof,
    RedRoofR,
    BlueRoofTopL,
    BlueRoofTop,
    BlueRoofTopR,
    BlueRoofL,
    BlueRoof,
    BlueRoofR,
    WallL,
    Wall,
    WallWindow,
    WallDoor,
    WallR,
    WallSign,
    StoneWallL,
    StoneWall,
    StoneWallWindow,
    StoneWallDoor,
    StoneWallR,
    StoneWallBanner,
    InnerWallTop,
    InnerWall,
    InnerWallBase,
    Void,
    Crops,
    Soil,
    Sky, // nothing: the map's panorama shows through
    Count
};
}

// Town and field sheet: upper tiles (k of upper tile id 10000 + k). Two-cell objects use k and k + 6.
namespace TownUpper {
enum : int {
    Blank = 0,
    TreeTop = 1,
    PineTop = 2,
    LampTop = 3,
    BedTop = 4,
    ShelfTop = 5,
    Bush = 6,
    PineBottom = 8,
    LampBottom = 9,
    BedBottom = 10,
    ShelfBottom = 11,
    TreeBottom = 7,
    Rock = 12,
    FlowersRed = 13,
    FlowersYellow = 14,
    Signpost = 15,
    Barrel = 16,
    Crate = 17,
    Pot = 18,
    Well = 19,
    FenceH = 20,
    FenceL = 21,
    FenceR = 22,
    FenceV = 23,
    Table = 24,
    Chair = 25,
    Counter = 26,
    Stump = 27,
    Haystack = 28,
    Grave = 29,
    Reeds = 30,
    LilyPad = 31,
    Anchor = 32,
    Rope = 33,
    Mushroom = 34,
    Boulder = 35,
    StatueTop = 36,
    StatueBottom = 42,
    Count = 48
};
}

// Town and field sheet: autotile blocks (tile id 4000 + 50 × block + shape).
namespace TownAuto {
enum : int {
    TallGrass,
    Path,
    SandPatch,
    Forest,
    CobblePatch,
    Farmland,
    Hedge,
    Flowerbed,
    Mud,
    Mountain,
    Snow,
    Moss
};
}

// Town and field sheet: animated tiles (tile id 3000 + 50 × tile).
namespace TownAnimated {
enum : int { Flowers, Brazier, Glint };
}

// Dungeon sheet.
namespace CaveLower {
enum : int {
    Floor,
    FloorCracked,
    FloorMossy,
    Pit,
    WallTop,
    WallFace,
    WallFaceL,
    WallFaceR,
    WallFaceTorch,
    StairsDown,
    StairsUp,
    Grate,
    Bridge,
    Altar,
    Doorway,
    // The generated caves' floor, its two variants, the rock wall and the rock above it.
    RoughFloor,
    RoughFloorPebbles,
    RoughFloorCracks,
    RockWall,
    RockWallUpper,
    Count
};
}

namespace CaveUpper {
enum : int {
    Blank = 0,
    PillarTop = 1,
    BannerTop = 2,
    Stalagmite = 3,
    Rubble = 4,
    Bones = 5,
    Skull = 6,
    PillarBottom = 7,
    BannerBottom = 8,
    Barrel = 9,
    Crate = 10,
    Cobweb = 11,
    Crystal = 12,
    Pot = 13,
    Chains = 14,
    Bars = 15,
    Candles = 16,
    Urn = 17,
    // The generated caves' 2 x 2 objects (k, k + 1 above k + 6, k + 7) and their way out.
    GenBoulder = 18,
    GenCrystals = 20,
    GenSpires = 22,
    Ladder = 30,
    Count = 31
};
}

namespace CaveAuto {
enum : int {
    Rubble,
    MossFloor,
    Chasm,
    Carpet,
    Earth,
    WallTop,
    CrystalFloor,
    BonePile,
    Gravel,
    Ash,
    Puddle,
    Tiles
};
}

namespace CaveAnimated {
enum : int { Torch, Lava, Sparkle };
}

} // namespace tavrel
