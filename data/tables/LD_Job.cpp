/*
 * Maps a class to its chunks, resets it, looks up its state and attribute ranks and trims those
 * rank lists. DefaultRank links the last two: it is both the answer for an id beyond a list and
 * the value TrimList is given.
 */
#include "data/tables/LD_Job.h"

#include <limits>

#include "data/tables/IdByteList.h"

namespace tavrel {

const TChunkSchema& TLcfJobItem::Schema() const {
    using Self = TLcfJobItem;
    // The battle command fill puts -1 in the first six ids and 0 in the rest.
    static const TChunkSchema schema{
        LCF_STRING(1, ClassName, true),
        LCF_STRING(2, ClassOption1, true),
        LCF_FLAG(21, ClassTwoWeapons, 0),
        LCF_FLAG(22, ClassLockEquipment, 0),
        LCF_FLAG(23, ClassAutoBattle, 0),
        LCF_FLAG(24, ClassStrongGuard, 0),
        LCF_FIXED(31, ClassCurves, LcfFill(1)),
        LCF_INT(41, ClassExpBase, 300),
        LCF_INT(42, ClassExpInflation, 300),
        LCF_INT(43, ClassExpCorrection, 0),
        LCF_INT(62, ClassBattlerAnimation, 1),
        LCF_TABLE(63, ClassLearning),
        LCF_INT(71, ClassStateRankCount, 0),
        LCF_SIZED(72, ClassStateRanks, ClassStateRankCount),
        LCF_INT(73, ClassAttribRankCount, 0),
        LCF_SIZED(74, ClassAttribRanks, ClassAttribRankCount),
        LCF_FIXED(80, ClassBattleCommands, LcfFill(0, {-1, -1, -1, -1, -1, -1})),
    };
    return schema;
}

// The base reset comes first because the schema fills ClassCurves with 1; in the other order it
// would overwrite what ResetCurves sets.
void TLcfJobItem::Reset() {
    TCatalogItem::Reset();
    ResetCurves(ClassCurves);
}

// The rank lists are trimmed in place before the base call writes them, so saving can shorten the
// lists held in memory.
void TLcfJobItem::WriteChunks(TLcfWriter& out) {
    CutLists(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    TCatalogItem::WriteChunks(out);
}

int TLcfJobItem::StateRank(int state) const {
    return ListEntry(ClassStateRankCount, ClassStateRanks, state, DefaultRank);
}

int TLcfJobItem::AttribRank(int attrib) const {
    return ListEntry(ClassAttribRankCount, ClassAttribRanks, attrib, DefaultRank);
}

void TLcfJobItem::CutLists(int stateCount, int attribCount) {
    TrimList(ClassStateRankCount, ClassStateRanks, stateCount, DefaultRank);
    TrimList(ClassAttribRankCount, ClassAttribRanks, attribCount, DefaultRank);
}

void TLcfJob::CutLists(int stateCount, int attribCount) {
    for (auto& job : *this)
        job.CutLists(stateCount, attribCount);
}

} // namespace tavrel
