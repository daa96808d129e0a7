/*
 * Turns the whole game state into a save file and back. The file is a header string followed by
 * chunks of id, size and payload, and a table of slots, indexed by chunk id, holds the callbacks
 * that reset, write, check and read the live state. A load walks the file twice, first into
 * scratch records and then, after a reset, into the live ones; the AfterRead callbacks run once
 * all chunks are in. If such a callback fails for want of a resource, the state captured
 * beforehand is put back.
 */
#include "save/LGD_SaveData.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "data/LD_Database.h"
#include "data/LookupMessages.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/SystemMedia.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/RunLog.h"
#include "save/SaveClock.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_ScriptData.h"

namespace tavrel {

namespace {

// The id must already be known to lie between FirstSaveChunk and LastSaveChunk, since the result
// indexes Slots_ unchecked.
constexpr int SlotIndex(int chunkId) {
    return chunkId - FirstSaveChunk;
}

// The player character's chunks that decide validity, read from its payload on their own.
class TSavedCounts : public TCatalogBaseItem {
public:
    std::int32_t MapId;
    std::int32_t MapSaveCount;
    std::int32_t DatabaseSaveCount;
    TSavedCounts() { Reset(); }
    const TChunkSchema& Schema() const override {
        using Self = TSavedCounts;
        static const TChunkSchema schema{
            LCF_INT(11, MapId, 0),
            LCF_INT(131, MapSaveCount, 0),
            LCF_INT(132, DatabaseSaveCount, 0),
        };
        return schema;
    }
};

// The callbacks keep a reference to live, so the record has to outlive the slot. Validate parses
// the payload into a throwaway record of the same type: a malformed payload throws there, with the
// live record untouched.
template <class TRecord> TSaveRecordSlot RecordSlot(TRecord& live) {
    TSaveRecordSlot slot;
    slot.Reset = [&live] { live.Reset(); };
    slot.Write = [&live](TLcfWriter& out) { live.WriteChunks(out); };
    slot.Read = [&live](TLcfReader& in, const TSaveReadContext&) { live.ReadChunks(in); };
    slot.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        auto scratch = std::make_unique<TRecord>();
        scratch->ReadChunks(in);
    };
    return slot;
}

template <class TTable> TSaveRecordSlot TableSlot(TTable& live) {
    TSaveRecordSlot slot;
    slot.Reset = [&live] {
        live.Clear();
        // A table that has Fill gets its fixed records back straight after the clear; one without
        // it stays empty, and its slot has to complete it in another way.
        if constexpr (requires { live.Fill(); }) live.Fill();
    };
    slot.Write = [&live](TLcfWriter& out) { live.Write(out); };
    slot.Read = [&live](TLcfReader& in, const TSaveReadContext&) { live.Read(in); };
    slot.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        auto scratch = std::make_unique<TTable>();
        scratch->Read(in);
    };
    return slot;
}

// Walks the top-level chunks after the header string; visit gets each id with the reader
// narrowed to the chunk's payload and may leave part of it unread.
template <class TVisit> void WalkChunks(TLcfReader& in, TVisit&& visit) {
    while (!in.AtEnd()) {
        const std::int32_t id = ReadBerInt(in);
        const std::uint32_t size = ReadBerSize(in);
        // PushLimit returns the enclosing limit, which PopLimit puts back; in between, End is the
        // end of this chunk's payload.
        const std::size_t old = in.PushLimit(size);
        const std::size_t end = in.End();
        if (!visit(id, in)) {
            in.PopLimit(old);
            return;
        }
        // Jumps over whatever the visitor left unread, so an unknown id or a skipped payload does
        // not shift the start of the next chunk.
        in.Seek(end);
        in.PopLimit(old);
    }
}

// "Save%.2d.lsd" of the slot.
std::string SlotFileName(int slot) {
    char name[32];
    // The precision pads to two digits: slot 3 gives Save03.lsd, slot 12 gives Save12.lsd.
    std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
    return name;
}

} // namespace

// An id of 0 or below means no map and gives 0, while a map that fails to load gives no value.
// ReadPass needs the difference to set MapFileReadable.
std::optional<std::int32_t> ReadMapFileSaveCount(std::int32_t mapId) {
    if (mapId <= 0) return 0;
    try {
        TLcfMap map;
        map.LoadMap(mapId);
        return map.MapSaveCount;
    } catch (const ETavrelError&) {
        return std::nullopt;
    }
}

// For callers to whom a map that cannot be read is the same as a count of 0.
std::int32_t MapFileSaveCount(std::int32_t mapId) {
    return ReadMapFileSaveCount(mapId).value_or(0);
}

// Compares the count stored in the save with that of the map file as ReadPass found it. Script
// states are taken from the save only when the two agree.
bool TSaveReadContext::MapStatesValid() const {
    return MapSaveCount == CurrentMapSaveCount;
}

bool TSaveReadContext::DatabaseStatesValid() const {
    return DatabaseSaveCount == Database().System.SaveCount;
}

TLcfgSaveData::TLcfgSaveData() : Slots_(LastSaveChunk - FirstSaveChunk + 1) {
    SetSlot(ChunkSaveHeader, RecordSlot(Header));

    // Built by hand because the scratch system in Validate takes SilentMedia() as an argument,
    // which the default-made scratch of RecordSlot could not pass.
    TSaveRecordSlot system;
    system.Reset = [] { System().Reset(); };
    system.Write = [](TLcfWriter& out) { System().WriteChunks(out); };
    system.Read = [](TLcfReader& in, const TSaveReadContext&) { System().ReadChunks(in); };
    system.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        TLcfgSystem scratch(SilentMedia());
        scratch.ReadChunks(in);
    };
    SetSlot(ChunkSystem, std::move(system));

    TSaveRecordSlot screen = RecordSlot(Screen());
    screen.AfterRead = [](const TSaveReadContext&) { Screen().RestoreMapAnimation(); };
    SetSlot(ChunkScreen, std::move(screen));

    TSaveRecordSlot pictures = TableSlot(Pictures());
    // Each picture's file again; the weather's colours are not saved: they follow from the kind and
    // strength read before.
    pictures.AfterRead = [](const TSaveReadContext&) {
        Pictures().LoadAll();
        Screen().ApplyWeatherPalette();
    };
    SetSlot(ChunkPictures, std::move(pictures));

    TSaveRecordSlot actors = TableSlot(Actors());
    // Replaces the plain clear from TableSlot, so a reset leaves the actors as a new game has
    // them.
    actors.Reset = [] { Actors().NewGame(); };
    actors.AfterRead = [](const TSaveReadContext&) { Actors().Complete(); };
    SetSlot(ChunkActors, std::move(actors));

    // Done here once, so making the save data is also what connects the party to the actor table.
    PartyInfo().SetActorRoster(&Actors());
    TSaveRecordSlot party;
    party.Reset = [] { PartyInfo().Reset(); };
    party.Write = [](TLcfWriter& out) { PartyInfo().WriteChunks(out); };
    party.Read = [](TLcfReader& in, const TSaveReadContext&) { PartyInfo().ReadChunks(in); };
    // After the actors' slot completed the actor table (slots finish in id order).
    party.AfterRead = [](const TSaveReadContext&) { PartyInfo().ReloadAllFaces(); };
    party.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        TLcfgPartyInfo scratch;
        scratch.ReadChunks(in);
    };
    SetSlot(ChunkParty, std::move(party));

    // Rebuilt from the map state once the map is in; a file without the chunk leaves it without a picture.
    TSaveRecordSlot panorama = RecordSlot(Panorama());
    // A picture that cannot be loaded leaves it without one, as a file without the chunk does: a save read
    // without the chunk writes it, and that save must read again.
    panorama.AfterRead = [](const TSaveReadContext&) {
        // A count still at 0 after the commit pass means the file had no panorama chunk.
        if (Panorama().RebuildCount == 0) return;
        GameMap().SetupPanorama();
        try {
            Panorama().LoadPicture();
        } catch (const ETavrelError& failure) {
            LogRunEvent(std::string("panorama not loaded: ") + failure.what());
        }
    };
    SetSlot(ChunkPanorama, std::move(panorama));

    TSaveRecordSlot foreground = RecordSlot(ForegroundScript());
    foreground.Read = [](TLcfReader& in, const TSaveReadContext& context) {
        // The reset comes before the test, so no earlier script survives. When the map counts
        // differ the payload stays unread and WalkChunks steps over it.
        ForegroundScript().Reset();
        if (context.MapStatesValid()) ForegroundScript().ReadChunks(in);
    };
    SetSlot(ChunkForegroundScript, std::move(foreground));

    TSaveRecordSlot common = TableSlot(CommonEventStates());
    // Leaves one fresh record for each common event, so the database has to be loaded before any
    // reset runs.
    common.Reset = [] {
        CommonEventStates().Clear();
        CommonEventStates().Complete(Database().CommonEvents.Count());
    };
    common.Read = [](TLcfReader& in, const TSaveReadContext& context) {
        // On a differing database the chunk is passed over, and the fresh records made by Reset
        // stay in place.
        if (!context.DatabaseStatesValid()) return;
        CommonEventStates().Read(in);
        // Their interpreters are valid only on the map file the save was made with, like every other one.
        if (!context.MapStatesValid())
            for (TLcfgCommonEventItem& common : CommonEventStates())
                common.Parallel.Reset();
    };
    // Runs whether or not the chunk was read, and supplies the records for ids the file did not
    // hold.
    common.AfterRead = [](const TSaveReadContext&) {
        CommonEventStates().Complete(Database().CommonEvents.Count());
    };
    SetSlot(ChunkCommonEvents, std::move(common));

    // When built through SaveData() this runs while that function's static is still under
    // construction, so the installer has to use the reference it is given and must not call
    // SaveData(). A slot it sets for an id set above replaces the earlier one.
    InstallWorldSaveSlots(*this);
}

void TLcfgSaveData::SetSlot(int chunkId, TSaveRecordSlot slot) {
    if (chunkId < FirstSaveChunk || chunkId > LastSaveChunk) AssertionFailure("LGD_SaveData", __LINE__);
    Slots_[static_cast<std::size_t>(SlotIndex(chunkId))] = std::move(slot);
}

// Write is the test for presence: a slot that was given only other callbacks does not count.
bool TLcfgSaveData::HasSlot(int chunkId) const {
    return chunkId >= FirstSaveChunk && chunkId <= LastSaveChunk &&
           static_cast<bool>(Slots_[static_cast<std::size_t>(SlotIndex(chunkId))].Write);
}

// Goes in ascending chunk id order and passes over ids without a Reset.
void TLcfgSaveData::ResetAll() {
    for (auto& slot : Slots_)
        if (slot.Reset) slot.Reset();
}

void TLcfgSaveData::NewGame() {
    ResetAll();
    const TLcfMapStartPosition& start = MapTree().StartPosition;
    // Thrown after the reset, so the caller is left with a cleared game and not the one before.
    if (start.PartyStartMap == 0) throw ETavrelError("Musisz ustawić start drużyny!");
    if (EnterStartMap) EnterStartMap(start.PartyStartMap, start.PartyStartX, start.PartyStartY);
}

void TLcfgSaveData::FillHeader() {
    Header.Reset();
    Header.SaveTime = SaveTimeNow();
    TLcfgPartyInfo& party = PartyInfo();
    // With an empty party, or a leader the actor table does not hold, the leader fields keep their
    // reset values.
    if (party.PartySize() > 0) {
        if (TLcfgPlayerItem* leader = Actors().FindById(party.MemberIdAt(0))) {
            Header.LeaderName = leader->GetName();
            Header.LeaderLevel = leader->Level;
            Header.LeaderHp = leader->Hp;
        }
    }
    for (int position = 0; position < std::min(party.PartySize(), MaxPartySize); ++position) {
        if (TLcfgPlayerItem* member = Actors().FindById(party.MemberIdAt(position)))
            Header.SetFace(position, member->FaceName(), member->FaceCellIndex());
    }
}

std::vector<std::uint8_t> TLcfgSaveData::WriteSave() {
    FillHeader();
    return WriteState();
}

// Leaves Header as it stands, unlike WriteSave, so ReadSave can capture the current state without
// putting a new time and new faces into it.
std::vector<std::uint8_t> TLcfgSaveData::WriteState() {
    TLcfWriter out;
    WriteLcfString(out, SaveFileHeader);
    TLcfWriter scratch;
    // Each id in the range gets a chunk, in ascending order, whether or not it has a slot.
    // ReadPass visits chunks in file order, so this order also decides what has been read when a
    // slot's turn comes.
    for (int id = FirstSaveChunk; id <= LastSaveChunk; ++id) {
        scratch.Clear();
        const TSaveRecordSlot& slot = Slots_[static_cast<std::size_t>(SlotIndex(id))];
        if (slot.Write)
            slot.Write(scratch);
        else
            scratch.WriteByte(0); // a record not kept yet: an empty chunk list
        WriteBerInt(out, id);
        // The size stands before the payload, which is why the payload is first built in scratch.
        WriteBerInt(out, static_cast<std::int32_t>(scratch.Size()));
        out.WriteBytes(scratch.Bytes());
    }
    return std::move(out.Bytes());
}

// One walk serves both passes, so checking and committing see the same chunks and the same
// context: without commit a payload goes to Validate, with it to Read.
TSaveReadContext TLcfgSaveData::ReadPass(std::span<const std::uint8_t> bytes, bool commit) const {
    TSaveReadContext context;
    TLcfReader in(bytes);
    CheckLcfHeader(in, SaveFileHeader);
    WalkChunks(in, [&](std::int32_t id, TLcfReader& payload) {
        // Slots visited before this chunk see a context without the counts, so it has to come
        // ahead of the chunks whose slots ask MapStatesValid or DatabaseStatesValid.
        if (id == ChunkPlayer) {
            const std::size_t start = payload.Position();
            TSavedCounts counts;
            counts.ReadChunks(payload);
            // The counts were only a first look; the player chunk's own slot must find the payload
            // from its start.
            payload.Seek(start);
            context.HavePlayer = true;
            context.MapId = counts.MapId;
            context.MapSaveCount = counts.MapSaveCount;
            context.DatabaseSaveCount = counts.DatabaseSaveCount;
            const std::optional<std::int32_t> current = ReadMapFileSaveCount(counts.MapId);
            context.CurrentMapSaveCount = current.value_or(0);
            context.MapFileReadable = current.has_value();
        }
        // Ids outside the range are ignored and the walk goes on.
        if (id < FirstSaveChunk || id > LastSaveChunk) return true;
        const TSaveRecordSlot& slot = Slots_[static_cast<std::size_t>(SlotIndex(id))];
        if (commit) {
            if (slot.Read) slot.Read(payload, context);
        } else if (slot.Validate) {
            slot.Validate(payload, context);
        }
        return true;
    });
    return context;
}

void TLcfgSaveData::CheckSave(std::span<const std::uint8_t> bytes) const {
    // A wrong size in the file can surface as a failed allocation or an excessive container
    // length, so those two are reported as damage as well.
    try {
        // A save on a map whose file is gone cannot be shown: refused like a damaged file.
        if (!ReadPass(bytes, false).MapFileReadable) throw EDamagedSave(std::string(LookupMessage::Map));
    } catch (const std::bad_alloc&) {
        throw EDamagedSave(EStreamReadError::StreamReadErrorMessage);
    } catch (const std::length_error&) {
        throw EDamagedSave(EStreamReadError::StreamReadErrorMessage);
    } catch (const EDamagedSave&) {
        // Caught ahead of ETavrelError so that it passes on unchanged and is not wrapped a second
        // time.
        throw;
    } catch (const ETavrelError& failure) {
        throw EDamagedSave(failure.what());
    }
}

void TLcfgSaveData::ReadSave(std::span<const std::uint8_t> bytes) {
    // Comes before the reset, so a file that fails the check is refused while the current game is
    // still in place.
    CheckSave(bytes);
    // What the file cannot show until it is in (a tile set picture gone, say) must not leave a
    // half-read game: the state before comes back whole.
    const std::vector<std::uint8_t> before = WriteState();
    auto commit = [this](std::span<const std::uint8_t> image) {
        // Records whose chunk is absent from the image must start fresh and not keep the previous
        // game's values. AfterRead waits for the whole walk because some callbacks use other
        // slots' records, as the pictures' one does with the screen.
        ResetAll();
        const TSaveReadContext context = ReadPass(image, true);
        for (auto& slot : Slots_)
            if (slot.AfterRead) slot.AfterRead(context);
    };
    try {
        commit(bytes);
    } catch (const EDamagedSave&) {
        throw;
    } catch (const ETavrelError& failure) {
        // Putting the old state back runs the same callbacks and can fail in the same way; a
        // cleared game is then left in place of a mixture.
        try {
            commit(before);
        } catch (const ETavrelError&) {
            ResetAll();
        }
        throw EDamagedSave(failure.what());
    }
}

std::vector<std::uint8_t> TLcfgSaveData::ReadSaveFile(int slot) {
    const std::string path = SaveFileName(slot);
    std::error_code error;
    // With an error code a missing file does not throw here; the read below reports it, and that
    // becomes EDamagedSave.
    const auto size = std::filesystem::file_size(path, error);
    // Far beyond any game's state: such a file is not a save, and is not read into memory.
    if (!error && size > MaxSaveFileBytes) throw EDamagedSave(EStreamReadError::StreamReadErrorMessage);
    try {
        return ReadWholeFile(path);
    } catch (const ETavrelError& failure) {
        throw EDamagedSave(failure.what());
    }
}

std::string TLcfgSaveData::SaveFileName(int slot) {
    return SaveFolder() + SlotFileName(slot);
}

bool TLcfgSaveData::LoadGame(int slot) {
    const std::string path = SaveFileName(slot);
    // A slot without a file is an ordinary false, while a file that cannot be read or is damaged
    // throws EDamagedSave.
    if (!FileExists(path)) return false;
    ReadSave(ReadSaveFile(slot));
    return true;
}

void TLcfgSaveData::SaveGame(int slot) {
    // The bytes are complete before the folder is touched, so a failure while collecting the state
    // leaves the files as they were.
    const std::vector<std::uint8_t> bytes = WriteSave();
    // A run killed while saving leaves its new file beside the slot's; the next save clears them away.
    std::vector<std::string> slotNames;
    for (int k = 1; k <= SaveSlotCount; ++k)
        slotNames.push_back(SlotFileName(k));
    RemoveLeftOverNewFiles(SaveFolder(), slotNames);
    WriteFileAtomically(SaveFileName(slot), bytes);
}

bool TLcfgSaveData::SaveIntoSlot(int slot, std::string* reason) {
    TLcfgSystem& system = System();
    const std::int32_t lastSlot = system.LastSaveSlot;
    const std::int32_t count = system.SaveCount;
    // Set before SaveGame, so the state being written already has the new values. A SaveCount of 4
    // becomes 5 for the write and goes back to 4 if the write fails with ETavrelError.
    system.LastSaveSlot = slot;
    system.SaveCount = count + 1;
    try {
        SaveGame(slot);
        return true;
    } catch (const ETavrelError& failure) {
        system.LastSaveSlot = lastSlot;
        system.SaveCount = count;
        if (reason) *reason = failure.what();
        return false;
    }
}

bool TLcfgSaveData::ReadSaveHeaderFrom(std::span<const std::uint8_t> bytes, TLcfgSaveHeader& header) {
    header.Reset();
    try {
        TLcfReader in(bytes);
        CheckLcfHeader(in, SaveFileHeader);
        // Filled apart from the caller's header and assigned only after the walk, so a failure
        // midway cannot leave header partly filled.
        TLcfgSaveHeader read;
        bool found = false;
        WalkChunks(in, [&](std::int32_t id, TLcfReader& payload) {
            if (id != ChunkSaveHeader) return true;
            read.ReadChunks(payload);
            found = true;
            // Ends the walk at the first header chunk. Later chunks are neither read nor checked,
            // so success here does not mean that the save will load.
            return false;
        });
        header.Assign(read);
        (void)found;
        return true;
    } catch (const ETavrelError&) {
        header.Reset();
        return false;
    } catch (const std::bad_alloc&) {
        header.Reset();
        return false;
    }
}

bool TLcfgSaveData::ReadSaveHeader(int slot) {
    // Header is replaced even on failure: a missing, damaged or oversized file gives false and
    // leaves it at its reset values.
    Header.Reset();
    const std::string path = SaveFileName(slot);
    if (!FileExists(path)) return false;
    try {
        return ReadSaveHeaderFrom(ReadSaveFile(slot), Header);
    } catch (const ETavrelError&) {
        Header.Reset();
        return false;
    }
}

TLcfgSaveData& SaveData() {
    static TLcfgSaveData data;
    return data;
}

} // namespace tavrel
