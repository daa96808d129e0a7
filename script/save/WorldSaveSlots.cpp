#include "script/save/LGD_SaveData.h"

namespace tavrel {

// The player character, the vehicles, the teleport targets and the map state keep their chunk
// ids empty until the world's records are wired here.
void InstallWorldSaveSlots(TLcfgSaveData&) {}

} // namespace tavrel
