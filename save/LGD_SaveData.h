// The save-data root: every runtime record of the game state under its top-level id, the new
// game, and the 15 save slots with their writing, reading and headers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/LcfStream.h"
#include "platform/Errors.h"
#include "save/LGD_SaveHeader.h"

namespace tavrel {

inline constexpr const char* SaveFileHeader = "LcfSaveData";
inline constexpr int SaveSlotCount = 15;
inline constexpr int FirstSaveChunk = 100;
inline constexpr int LastSaveChunk = 114;
inline constexpr std::uintmax_t MaxSaveFileBytes = 64u << 20;

// Top-level ids of the save file.
enum TSaveChunk : int {
    ChunkSaveHeader = 100,
    ChunkSystem = 101,
    ChunkScreen = 102,
    ChunkPictures = 103,
    ChunkPlayer = 104,
    ChunkVehicle1 = 105,
    ChunkVehicle2 = 106,
    ChunkVehicle3 = 107,
    ChunkActors = 108,
    ChunkParty = 109,
    ChunkTeleport = 110,
    ChunkMap = 111,
    ChunkPanorama = 112,
    ChunkForegroundScript = 113,
    ChunkCommonEvents = 114,
};

// A save file that could not be read whole. The game state is left as it was.
class EDamagedSave : public ETavrelError {
public:
    using ETavrelError::ETavrelError;
};

// What the reader learned from the chunks read before the one it is reading: the player
// character's two save counts decide which map- and database-dependent states are still valid.
struct TSaveReadContext {
    bool HavePlayer = false;
    std::int32_t MapId = 0;
    std::int32_t MapSaveCount = 0;
    std::int32_t DatabaseSaveCount = 0;
    // Of the map file the saved player stands on, as it is now (0 without one).
    std::int32_t CurrentMapSaveCount = 0;
    // The saved player stands on no map, or on one whose file reads.
    bool MapFileReadable = true;
    // The saved map events and interpreters fit the map file as it is now.
    bool MapStatesValid() const;
    // The saved common-event states fit the database as it is now.
    bool DatabaseStatesValid() const;
};

// The edit count of a map file as it is now; 0 when it cannot be read.
std::int32_t MapFileSaveCount(std::int32_t mapId);
// The same, or nothing when the file cannot be read.
std::optional<std::int32_t> ReadMapFileSaveCount(std::int32_t mapId);

// How one top-level record is kept: its reset, its writer, and a reader into the live record.
// Read may consult the context; it is also run on a scratch record first (Validate), so a file
// that cannot be read whole never reaches the live state.
struct TSaveRecordSlot {
    std::function<void()> Reset;
    std::function<void(TLcfWriter&)> Write;
    std::function<void(TLcfReader&, const TSaveReadContext&)> Read;
    std::function<void(TLcfReader&, const TSaveReadContext&)> Validate;
    // After every chunk is in: tables completed, pictures and faces reloaded.
    std::function<void(const TSaveReadContext&)> AfterRead;
};

class TLcfgSaveData {
public:
    TLcfgSaveData();

    TLcfgSaveHeader Header;

    // Puts a record under a top-level id (100 to 114), replacing what was there.
    void SetSlot(int chunkId, TSaveRecordSlot slot);
    bool HasSlot(int chunkId) const;

    // Every runtime record as for a new game, without entering a map.
    void ResetAll();
    // Fresh state, the party at the map tree's start position, the map entered.
    void NewGame();
    // Set by the world: places the player at (map, x, y) and enters the map.
    std::function<void(int map, int x, int y)> EnterStartMap;

    // The whole state as the bytes of a save file.
    std::vector<std::uint8_t> WriteSave();
    // Reads a whole save file image. The file is read whole into scratch records first; only
    // then is the state reset and replaced. Raises EDamagedSave, the state untouched, when any
    // part cannot be read.
    void ReadSave(std::span<const std::uint8_t> bytes);
    // Reads the image into scratch records only; EDamagedSave when it cannot be read whole.
    void CheckSave(std::span<const std::uint8_t> bytes) const;
    // The bytes of the slot's file; EDamagedSave when it cannot be read.
    static std::vector<std::uint8_t> ReadSaveFile(int slot);

    static std::string SaveFileName(int slot);
    // False when the slot's file does not exist; EDamagedSave when it cannot be read.
    bool LoadGame(int slot);
    // Writes beside the old file and then replaces it; a failure leaves the old file and
    // raises ETavrelError.
    void SaveGame(int slot);
    // Saving from the slot list: the slot becomes the last one saved into and the save count
    // grows, then the game is saved. A failure puts both counts back and returns false with the
    // reason, the old file untouched.
    bool SaveIntoSlot(int slot, std::string* reason = nullptr);
    // Resets header and reads only the header; false for a missing or damaged file.
    bool ReadSaveHeader(int slot);
    static bool ReadSaveHeaderFrom(std::span<const std::uint8_t> bytes, TLcfgSaveHeader& header);

private:
    void FillHeader();
    // The records as they are, the header not refilled.
    std::vector<std::uint8_t> WriteState();
    // One walk over the file: into scratch records (commit false) or into the live ones.
    TSaveReadContext ReadPass(std::span<const std::uint8_t> bytes, bool commit) const;
    std::vector<TSaveRecordSlot> Slots_;
};

TLcfgSaveData& SaveData();

// Parts of the save that belong to the world (player, vehicles, teleport targets, map state):
// defined where those records live; each installs its slots on the root.
void InstallWorldSaveSlots(TLcfgSaveData& data);

} // namespace tavrel
