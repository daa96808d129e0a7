// The tiles a map frame visits, sorted into the pass below the characters and the pass above them, with
// the ids that draw nothing left out; looked up again only when something they come from changed.
#pragma once

#include <array>
#include <cstdint>

#include "data/LD_ChipSet.h"
#include "world/FieldTileCache.h"

namespace tavrel {

class TLcfgMap;
class TLcfChipSetGraphic;

class TFieldTileGather {
public:
    // Tile columns -1..20 and rows -1..15 around the first visible tile cover the screen at any pixel
    // offset.
    static constexpr int Columns = 22;
    static constexpr int Rows = 17;
    using TPass = std::array<TTilePair, Columns * Rows>;

    // The visited positions start at map tile (firstColumn - 1, firstRow - 1). True when the passes
    // may differ from the last gather's; fresh looks every tile up again whatever changed.
    bool Gather(const TLcfgMap& map, const TLcfChipSetGraphic& tiles, int firstColumn, int firstRow,
                bool fresh = false);

    const TPass& Below() const { return Below_; }
    const TPass& Above() const { return Above_; }

private:
    // Everything the passes are made from: the layers' ids at the visited positions as stored, the
    // substitutions, the star flags and what decides that an id draws nothing.
    struct TSource {
        std::array<int, Columns * Rows> Lower{};
        std::array<int, Columns * Rows> Upper{};
        std::array<std::uint8_t, 144> LowerSubst{};
        std::array<std::uint8_t, 144> UpperSubst{};
        const TLcfChipSetItem* TileSet = nullptr;
        std::array<std::uint8_t, LowerTileSlots> LowerPassage{};
        std::array<std::uint8_t, UpperTileSlots> UpperPassage{};
        const TLcfChipSetGraphic* Graphic = nullptr;
        std::uint64_t Generation = 0;
        bool Transparent = false;
        bool operator==(const TSource&) const = default;
    };

    void Read(const TLcfgMap& map, const TLcfChipSetGraphic& tiles, int firstColumn, int firstRow,
              TSource& source) const;
    void Sort(const TLcfgMap& map, const TLcfChipSetGraphic& tiles);

    TSource Source_;
    TSource Reading_;
    bool Gathered_ = false;
    TPass Below_{};
    TPass Above_{};
};

} // namespace tavrel
