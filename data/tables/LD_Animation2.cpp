/*
 * Describes how battler animation sets and their nested pose and weapon tables map to numbered
 * chunks, and supplies the preset pose names. Each Schema() builds its static table on the first
 * call and returns that same table for every object of the type. The set's schema joins the parts:
 * its poses are filled by DefaultPoses, its weapon animations by lcf::Records.
 */
#include "data/tables/LD_Animation2.h"

#include <array>
#include <string_view>

namespace tavrel {

namespace {

constexpr std::array<std::string_view, 12> DefaultPoseNames{
    "Postawa",    "Prawa ręka", "Lewa ręka",    "Umiejętności",  "Śmierć",     "Atakowany",
    "Zły status", "Obrona",     "Idzie w lewo", "Idzie w prawo", "Zwycięstwo", "Przedmiot",
};

// Resize must come first, since GetAt then addresses indexes 0 to 11. Of the 32 entries, 12 to 31
// get no name here.
void DefaultPoses(TLcfBattleMyCharacter& poses) {
    poses.Resize(BattlerSetEntries);
    for (std::size_t i = 0; i < DefaultPoseNames.size(); ++i)
        poses.GetAt(static_cast<int>(i)).PoseName = DefaultPoseNames[i];
}

} // namespace

const TChunkSchema& TLcfBattleMyCharacterItem::Schema() const {
    using Self = TLcfBattleMyCharacterItem;
    static const TChunkSchema schema{
        LCF_STRING(1, PoseName, true), LCF_STRING(2, PoseGraphic, true), LCF_INT(3, PoseIndex, 0),
        LCF_INT(4, PoseKind, 0),       LCF_INT(5, PoseAnimation, 1),
    };
    return schema;
}

const TChunkSchema& TLcfCBAWeaponItem::Schema() const {
    using Self = TLcfCBAWeaponItem;
    static const TChunkSchema schema{
        LCF_STRING(1, WeaponPoseName, true),
        LCF_STRING(2, WeaponPoseGraphic, true),
        LCF_INT(3, WeaponPoseIndex, 0),
    };
    return schema;
}

const TChunkSchema& TLcfAnimation2Item::Schema() const {
    using Self = TLcfAnimation2Item;
    static const TChunkSchema schema{
        LCF_STRING(1, BattlerSetName, true),
        LCF_INT(2, BattlerSetSpeed, 20),
        LCF_TABLE(10, BattlerPoses, DefaultPoses),
        LCF_TABLE(11, BattlerWeapons, lcf::Records<BattlerSetEntries>),
    };
    return schema;
}

} // namespace tavrel
