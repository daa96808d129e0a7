/*
 * Reads and writes the map tree file and answers which music, backdrop, permissions and encounter
 * troops apply to a map id. ReadFile takes the header, the records, the display order, the
 * selected entry and the start positions in that order, and WriteFile puts them out in the same
 * order, so a change to one needs the same change in the other. The Inherited functions walk the
 * list that Chain builds from the map towards the root, and the first entry with a setting of its
 * own decides. MapTree() hands out one shared tree, which has no records until a load fills it.
 */
#include "data/map/MapTree.h"

#include <algorithm>

#include "platform/AssetLookup.h"
#include "platform/FileIo.h"

namespace tavrel {

const TChunkSchema& TLcfEncountItem::Schema() const {
    using Self = TLcfEncountItem;
    static const TChunkSchema schema{LCF_INT(1, EncounterTroop, 1)};
    return schema;
}

const TChunkSchema& TXRUDTRQGTLItem::Schema() const {
    using Self = TXRUDTRQGTLItem;
    // The number before a field is its chunk id in the file, so renumbering one would lose that
    // field in trees already saved. A number after the field is the value a missing chunk reads
    // as: EncounterSteps comes back as 25.
    static const TChunkSchema schema{
        LCF_STRING(1, MapName, true),    LCF_INT(2, ParentMap, 0),          LCF_INT(3, TreeDepth, 0),
        LCF_FIXED(4, EntryKind),         LCF_INT(5, EditorScrollX, 0),      LCF_INT(6, EditorScrollY, 0),
        LCF_FLAG(7, Expanded, 0),        LCF_FIXED(11, MusicKind),          LCF_RECORD(12, MapMusic),
        LCF_FIXED(21, BackdropKind),     LCF_STRING(22, MapBackdrop, true), LCF_FIXED(31, TeleportPermission),
        LCF_FIXED(32, EscapePermission), LCF_FIXED(33, SavePermission),     LCF_TABLE(41, Encounters),
        LCF_INT(44, EncounterSteps, 25), LCF_FIXED(51, AreaRect),
    };
    return schema;
}

// Left and top belong to the area, right and bottom do not: a rectangle of 2, 3, 5, 6 holds
// columns 2 to 4 and rows 3 to 5. Equal left and right hold nothing.
bool TXRUDTRQGTLItem::AreaContains(int x, int y) const {
    return AreaRect[0] <= x && x < AreaRect[2] && AreaRect[1] <= y && y < AreaRect[3];
}

const TChunkSchema& TLcfMapStartPosition::Schema() const {
    using Self = TLcfMapStartPosition;
    static const TChunkSchema schema{
        LCF_INT(1, PartyStartMap, 0),     LCF_INT(2, PartyStartX, 0),     LCF_INT(3, PartyStartY, 0),
        LCF_INT(11, Vehicle1StartMap, 0), LCF_INT(12, Vehicle1StartX, 0), LCF_INT(13, Vehicle1StartY, 0),
        LCF_INT(21, Vehicle2StartMap, 0), LCF_INT(22, Vehicle2StartX, 0), LCF_INT(23, Vehicle2StartY, 0),
        LCF_INT(31, Vehicle3StartMap, 0), LCF_INT(32, Vehicle3StartX, 0), LCF_INT(33, Vehicle3StartY, 0),
    };
    return schema;
}

std::int32_t TLcfMapStartPosition::StartMap(int kind) const {
    switch (kind) {
    case 0:
        return PartyStartMap;
    case 1:
        return Vehicle1StartMap;
    case 2:
        return Vehicle2StartMap;
    case 3:
        return Vehicle3StartMap;
    default:
        return 0;
    }
}

// The 0 for an unknown kind is also a valid column, so it cannot tell a caller that the kind was
// wrong.
std::int32_t TLcfMapStartPosition::StartX(int kind) const {
    switch (kind) {
    case 0:
        return PartyStartX;
    case 1:
        return Vehicle1StartX;
    case 2:
        return Vehicle2StartX;
    case 3:
        return Vehicle3StartX;
    default:
        return 0;
    }
}

std::int32_t TLcfMapStartPosition::StartY(int kind) const {
    switch (kind) {
    case 0:
        return PartyStartY;
    case 1:
        return Vehicle1StartY;
    case 2:
        return Vehicle2StartY;
    case 3:
        return Vehicle3StartY;
    default:
        return 0;
    }
}

void TXRUDTRQGTL::ResetMapTree() {
    Clear();
    DisplayOrder.clear();
    SelectedEntry = 0;
    StartPosition.Reset();
}

void TXRUDTRQGTL::ReadFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    TLcfReader in(bytes);
    ReadNamedFile(in, path, [&] {
        CheckLcfHeader(in, MapTreeHeader);
        Read(in);
        DisplayOrder.clear();
        std::uint32_t count = ReadBerSize(in);
        // Each id takes at least one byte, so a count above the bytes left must be damaged.
        // Testing it here keeps such a count from reserving a huge amount of memory.
        if (count > in.Remaining()) throw EStreamReadError();
        DisplayOrder.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            DisplayOrder.push_back(GetById(ReadBerInt(in)).Id);
        SelectedEntry = ReadBerInt(in);
        StartPosition.ReadChunks(in);
    });
}

std::vector<std::uint8_t> TXRUDTRQGTL::WriteFile() {
    TLcfWriter out;
    WriteLcfString(out, MapTreeHeader);
    Write(out);
    WriteBerInt(out, static_cast<std::int32_t>(DisplayOrder.size()));
    for (std::int32_t id : DisplayOrder)
        WriteBerInt(out, id);
    WriteBerInt(out, SelectedEntry);
    StartPosition.WriteChunks(out);
    return std::move(out.Bytes());
}

void TXRUDTRQGTL::LoadMapTreeFrom(const std::string& path) {
    ReadFile(ReadWholeFile(path), path);
}

void TXRUDTRQGTL::LoadMapTree() {
    std::optional<std::string> path = FindGameFile(MapTreeFileName);
    // Without a found file the plain path in the game folder is used, so the load still runs with
    // a full path to name.
    LoadMapTreeFrom(path ? *path : GameFolder() + MapTreeFileName);
}

// Map 7 under map 3 under the root gives 7, 3. The pointers lead into the table's own records, so
// use them before the table changes.
std::vector<const TXRUDTRQGTLItem*> TXRUDTRQGTL::Chain(std::int32_t mapId) const {
    std::vector<const TXRUDTRQGTLItem*> chain;
    std::int32_t id = mapId;
    while (id != 0) {
        const TXRUDTRQGTLItem* entry = FindById(id);
        // If 3 named 7 as its parent, the walk would meet 7 again and end with 7, 3.
        if (!entry || std::find(chain.begin(), chain.end(), entry) != chain.end()) break;
        chain.push_back(entry);
        id = entry->ParentMap;
    }
    return chain;
}

// Kind 0 defers to the parent and 2 plays the entry's music; another value keeps what is playing
// and ends the search, so a parent's music cannot come through. The Music pointer refers to the
// record itself.
TInheritedMusic TXRUDTRQGTL::InheritedMusic(std::int32_t mapId) const {
    for (const TXRUDTRQGTLItem* entry : Chain(mapId)) {
        if (entry->MusicKind == 0) continue;
        if (entry->MusicKind == 2) return {TInheritedMusic::Play, &entry->MapMusic};
        return {TInheritedMusic::Keep, nullptr};
    }
    return {};
}

// A stored 0 defers to the parent, 1 allows, and another value forbids.
std::optional<bool> TXRUDTRQGTL::InheritedPermission(std::int32_t mapId, TPermission which) const {
    for (const TXRUDTRQGTLItem* entry : Chain(mapId)) {
        std::uint8_t value = which == TPermission::Teleport ? entry->TeleportPermission
                             : which == TPermission::Escape ? entry->EscapePermission
                                                            : entry->SavePermission;
        if (value != 0) return value == 1;
    }
    return std::nullopt;
}

TInheritedBackdrop TXRUDTRQGTL::InheritedBackdrop(std::int32_t mapId) const {
    for (const TXRUDTRQGTLItem* entry : Chain(mapId)) {
        if (entry->BackdropKind == 0) continue;
        if (entry->BackdropKind == 2) return {TInheritedBackdrop::Picture, entry->MapBackdrop};
        return {TInheritedBackdrop::Terrain, {}};
    }
    return {};
}

// A troop listed by both the map and an area appears twice, as no duplicates are removed. An empty
// mayAppear lets every troop through.
std::vector<std::int32_t>
TXRUDTRQGTL::EncounterCandidates(std::int32_t mapId, int x, int y,
                                 const std::function<bool(std::int32_t troop)>& mayAppear) const {
    std::vector<std::int32_t> troops;
    auto take = [&](const TXRUDTRQGTLItem& entry) {
        for (const auto& encounter : entry.Encounters)
            if (!mayAppear || mayAppear(encounter.EncounterTroop)) troops.push_back(encounter.EncounterTroop);
    };
    if (const TXRUDTRQGTLItem* map = FindById(mapId)) take(*map);
    // Only areas directly below the map count. The id test keeps an area that names itself as its
    // parent from being taken a second time, after its own list was added above.
    for (const auto& entry : *this)
        if (entry.EntryKind == EntryArea && entry.ParentMap == mapId && entry.Id != mapId &&
            entry.AreaContains(x, y))
            take(entry);
    return troops;
}

// Goes up one step and does not look at the parent's kind. An id without a record comes back
// unchanged.
std::int32_t TXRUDTRQGTL::TransferTarget(std::int32_t mapId) const {
    const TXRUDTRQGTLItem* entry = FindById(mapId);
    if (entry && entry->EntryKind == EntryArea) return entry->ParentMap;
    return mapId;
}

TXRUDTRQGTL& MapTree() {
    static TXRUDTRQGTL tree;
    return tree;
}

} // namespace tavrel
