// The summary at the front of a save file that the slot list and the title read: when it was
// saved, the leader and the party's faces. Reset and refilled before every save.
#pragma once

#include <cstdint>
#include <string>

#include "data/CatalogItem.h"

namespace tavrel {

class TLcfgSaveHeader : public TCatalogBaseItem {
public:
    double SaveTime; // days since 30 December 1899, local time; 0: an empty slot
    std::string LeaderName;
    std::int32_t LeaderLevel;
    std::int32_t LeaderHp;
    std::string Face1Name;
    std::int32_t Face1Index;
    std::string Face2Name;
    std::int32_t Face2Index;
    std::string Face3Name;
    std::int32_t Face3Index;
    std::string Face4Name;
    std::int32_t Face4Index;

    TLcfgSaveHeader() { Reset(); }
    const TChunkSchema& Schema() const override;

    bool HoldsSave() const { return SaveTime > 0; }
    // Face of party position 0 to 3.
    const std::string& FaceName(int position) const;
    int FaceIndex(int position) const;
    void SetFace(int position, const std::string& name, int index);
};

} // namespace tavrel
