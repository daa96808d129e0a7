// Save files: any bytes are refused whole with the damaged-save error or read; what reads
// writes back, and that file reads again to the same bytes. The header reader never fails.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "data/LD_Database.h"
#include "platform/AssetLookup.h"
#include "platform/GameServices.h"
#include "save/LGD_SaveData.h"
#include "save/SaveClock.h"

namespace {

using namespace tavrel;

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    // No game folder: map files and pictures are not found, as for a game without them.
    const auto folder = std::filesystem::temp_directory_path() / "tavrel-fuzz-save";
    std::filesystem::create_directories(folder);
    SetGameFolder(folder.string() + "/");
    Database().Actors.Resize(4);
    Database().CommonEvents.Resize(3);
    Services().SaveClock = [] { return 45000.5; };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetUpOnce();
    const std::span<const std::uint8_t> bytes(data, size);
    TLcfgSaveHeader header;
    TLcfgSaveData::ReadSaveHeaderFrom(bytes, header);
    TLcfgSaveData& save = SaveData();
    try {
        save.ReadSave(bytes);
    } catch (const EDamagedSave&) {
        return 0;
    }
    const std::vector<std::uint8_t> first = save.WriteSave();
    save.ReadSave(first);
    if (save.WriteSave() != first) std::abort();
    return 0;
}
