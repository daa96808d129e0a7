// The map tree: every map of the game with the settings children inherit, the display order
// the game's author chose and the start positions of the party and the vehicles. Reached through MapTree().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LcfMusic.h"
#include "data/LookupMessages.h"

namespace tavrel {

inline constexpr const char* MapTreeHeader = "XRUDTRQGTL";
inline constexpr const char* MapTreeFileName = "Tavrel_RT.lmt";

enum TMapEntryKind : std::uint8_t { EntryRoot = 0, EntryMap = 1, EntryArea = 2 };

// The record id is the position in the list. A record without chunk 1 means troop 1. The
// chunk is left out on writing when it holds 1, the value a missing chunk reads as, so that
// troop 0 (none) survives a save and load instead of coming back as troop 1.
class TLcfEncountItem : public TCatalogItem {
public:
    std::int32_t EncounterTroop;
    TLcfEncountItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfEncount : public TCatalogOf<TLcfEncountItem> {};

class TXRUDTRQGTLItem : public TCatalogItem {
public:
    std::string MapName;
    std::int32_t ParentMap;
    std::int32_t TreeDepth;
    std::uint8_t EntryKind;
    std::int32_t EditorScrollX;
    std::int32_t EditorScrollY;
    std::uint8_t Expanded;
    std::uint8_t MusicKind;
    TLcfMusic MapMusic;
    std::uint8_t BackdropKind;
    std::string MapBackdrop;
    std::uint8_t TeleportPermission;
    std::uint8_t EscapePermission;
    std::uint8_t SavePermission;
    TLcfEncount Encounters;
    std::int32_t EncounterSteps;
    // Left, top, right, bottom in tiles.
    std::array<std::int32_t, 4> AreaRect;

    TXRUDTRQGTLItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    bool AreaContains(int x, int y) const;
};

class TLcfMapStartPosition : public TCatalogBaseItem {
public:
    std::int32_t PartyStartMap;
    std::int32_t PartyStartX;
    std::int32_t PartyStartY;
    std::int32_t Vehicle1StartMap;
    std::int32_t Vehicle1StartX;
    std::int32_t Vehicle1StartY;
    std::int32_t Vehicle2StartMap;
    std::int32_t Vehicle2StartX;
    std::int32_t Vehicle2StartY;
    std::int32_t Vehicle3StartMap;
    std::int32_t Vehicle3StartX;
    std::int32_t Vehicle3StartY;

    TLcfMapStartPosition() { Reset(); }
    const TChunkSchema& Schema() const override;
    // Kind 0 is the party, 1 to 3 the vehicle types; 0 for any other kind.
    std::int32_t StartMap(int kind) const;
    std::int32_t StartX(int kind) const;
    std::int32_t StartY(int kind) const;
};

enum class TPermission { Teleport, Escape, Save };

// What the music setting of a map's chain says.
struct TInheritedMusic {
    enum TKind { Unset, Keep, Play } Kind = Unset;
    const TLcfMusic* Music = nullptr;
};

// What the backdrop setting of a map's chain says: Terrain (kind 1) clears the runtime
// backdrop; Picture (kind 2) sets it to Name.
struct TInheritedBackdrop {
    enum TKind { Unset, Terrain, Picture } Kind = Unset;
    std::string Name;
};

// The table of entries (record id = map id, the root is id 0) with the rest of the file.
class TXRUDTRQGTL : public TCatalogOf<TXRUDTRQGTLItem> {
public:
    std::vector<std::int32_t> DisplayOrder;
    std::int32_t SelectedEntry = 0;
    TLcfMapStartPosition StartPosition;

    TXRUDTRQGTL() : TCatalogOf(LookupMessage::Map) {}

    // The whole file: header, table, display order, selected entry, start positions.
    // With a path, a read error names the file (see ReadNamedFile).
    void ReadFile(std::span<const std::uint8_t> bytes, std::string_view path = {});
    std::vector<std::uint8_t> WriteFile();
    void LoadMapTree();
    void LoadMapTreeFrom(const std::string& path);
    void ResetMapTree();

    // The chain of a map: the map, its parent and so on, up to but not including id 0. It stops
    // at a missing parent or an entry met before, so a damaged tree cannot loop.
    std::vector<const TXRUDTRQGTLItem*> Chain(std::int32_t mapId) const;
    TInheritedMusic InheritedMusic(std::int32_t mapId) const;
    // No value when every entry of the chain says "as the parent".
    std::optional<bool> InheritedPermission(std::int32_t mapId, TPermission which) const;
    TInheritedBackdrop InheritedBackdrop(std::int32_t mapId) const;
    // Troops that may be met at (x, y) of the map: its own list and those of its areas that
    // contain the position, each kept when mayAppear (the terrain test) allows it.
    std::vector<std::int32_t>
    EncounterCandidates(std::int32_t mapId, int x, int y,
                        const std::function<bool(std::int32_t troop)>& mayAppear) const;
    // A transfer to an area goes to the area's parent map.
    std::int32_t TransferTarget(std::int32_t mapId) const;
};

TXRUDTRQGTL& MapTree();

} // namespace tavrel
