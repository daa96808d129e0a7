/*
 * Maps an actor and its skill-learning records to numbered chunks and adds the rules that the
 * schema table cannot express. Each schema entry pairs a chunk id with a field and its default,
 * and Reset and WriteChunks wrap the base class's versions with the actor's own steps. The rank
 * getters and CutLists share DefaultRank, so an entry missing from a list reads as rank C.
 */
#include "data/tables/LD_Player.h"

#include <limits>

#include "data/tables/IdByteList.h"

namespace tavrel {

const TChunkSchema& TLcfPlayerLearningItem::Schema() const {
    using Self = TLcfPlayerLearningItem;
    static const TChunkSchema schema{
        LCF_INT(1, LearnLevel, 1),
        LCF_INT(2, LearnSkill, 1),
    };
    return schema;
}

const TChunkSchema& TLcfPlayerItem::Schema() const {
    using Self = TLcfPlayerItem;
    static const TChunkSchema schema{
        LCF_STRING(1, ActorName, true),
        LCF_STRING(2, ActorTitle, true),
        LCF_STRING(3, ActorCharSet, true),
        LCF_INT(4, ActorCharIndex, 0),
        LCF_FLAG(5, ActorCharTransparent, 0),
        LCF_INT(7, ActorInitialLevel, 1),
        LCF_INT(8, ActorFinalLevel, 99),
        LCF_FLAG(9, ActorCriticalEnabled, 1),
        LCF_INT(10, ActorCriticalRate, 30),
        LCF_STRING(15, ActorFaceSet, true),
        LCF_INT(16, ActorFaceIndex, 0),
        LCF_FLAG(21, ActorTwoWeapons, 0),
        LCF_FLAG(22, ActorLockEquipment, 0),
        LCF_FLAG(23, ActorAutoBattle, 0),
        LCF_FLAG(24, ActorStrongGuard, 0),
        LCF_FIXED(31, ActorCurves, LcfFill(1)),
        LCF_INT(41, ActorExpBase, 300),
        LCF_INT(42, ActorExpInflation, 300),
        LCF_INT(43, ActorExpCorrection, 0),
        LCF_FIXED(51, ActorInitialEquipment),
        LCF_INT(56, ActorUnarmedAnimation, 1),
        LCF_INT(57, ActorClass, 0),
        LCF_INT(58, ActorOption1, 0),
        LCF_INT(59, ActorBattleX, 220),
        LCF_INT(60, ActorBattleY, 120),
        LCF_INT(62, ActorBattlerAnimation, 1),
        LCF_TABLE(63, ActorLearning),
        LCF_INT(64, ActorOption2, 0),
        LCF_FLAG(66, ActorOption3, 0),
        LCF_STRING(67, ActorOption4, true),
        LCF_INT(71, ActorStateRankCount, 0),
        LCF_SIZED(72, ActorStateRanks, ActorStateRankCount),
        LCF_INT(73, ActorAttribRankCount, 0),
        LCF_SIZED(74, ActorAttribRanks, ActorAttribRankCount),
        LCF_FIXED(80, ActorBattleCommands, LcfFill(-1)),
    };
    return schema;
}

void TLcfPlayerItem::Reset() {
    TCatalogItem::Reset();
    // The schema's fill gives the whole curve array one value, 1, but maximum SP has to start at
    // 0, so the curves are set after the base reset; the other way round the fill would overwrite
    // them.
    ResetCurves(ActorCurves);
}

void TLcfPlayerItem::WriteChunks(TLcfWriter& out) {
    // The database's counts are not at hand here, so the largest int sets no limit from them.
    // Trimming has to come before the base class writes the count and rank chunks.
    CutLists(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    TCatalogItem::WriteChunks(out);
}

int TLcfPlayerItem::InitialEquipment(int slot) const {
    // Tested before the cast, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= static_cast<int>(ActorInitialEquipment.size())) return 0;
    return ActorInitialEquipment[static_cast<std::size_t>(slot)];
}

int TLcfPlayerItem::StateRank(int state) const {
    // With three ranks stored, state 5 gives DefaultRank, 2.
    return ListEntry(ActorStateRankCount, ActorStateRanks, state, DefaultRank);
}

int TLcfPlayerItem::AttribRank(int attrib) const {
    return ListEntry(ActorAttribRankCount, ActorAttribRanks, attrib, DefaultRank);
}

void TLcfPlayerItem::CutLists(int stateCount, int attribCount) {
    TrimList(ActorStateRankCount, ActorStateRanks, stateCount, DefaultRank);
    TrimList(ActorAttribRankCount, ActorAttribRanks, attribCount, DefaultRank);
}

void TLcfPlayer::CutLists(int stateCount, int attribCount) {
    for (auto& actor : *this)
        actor.CutLists(stateCount, attribCount);
}

} // namespace tavrel
