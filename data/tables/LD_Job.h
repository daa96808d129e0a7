// Classes of the database (top-level table 30): settings that replace an actor's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/tables/LD_Player.h"
#include "data/tables/ParamCurves.h"

namespace tavrel {

// Reset and WriteChunks are overridden to add a step for the curves and the rank lists; both still
// call the TCatalogItem version for the schema's fields.
class TLcfJobItem : public TCatalogItem {
public:
    std::string ClassName;
    std::string ClassOption1; // read and kept, not used
    std::uint8_t ClassTwoWeapons;
    std::uint8_t ClassLockEquipment;
    std::uint8_t ClassAutoBattle;
    std::uint8_t ClassStrongGuard;
    TParamCurves ClassCurves;
    std::int32_t ClassExpBase;
    std::int32_t ClassExpInflation;
    std::int32_t ClassExpCorrection;
    std::int32_t ClassBattlerAnimation;
    TLcfJobLearning ClassLearning;
    // Kept apart from the size of ClassStateRanks, so code that changes one must change the other;
    // CutLists passes both to TrimList together.
    std::int32_t ClassStateRankCount;
    std::vector<std::uint8_t> ClassStateRanks;
    std::int32_t ClassAttribRankCount;
    std::vector<std::uint8_t> ClassAttribRanks;
    // Unlike an actor's, the seventh id resets to 0.
    TBattleCommandIds ClassBattleCommands;

    // During construction a virtual call reaches this class's own override, so the curves are set
    // up too.
    TLcfJobItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    void WriteChunks(TLcfWriter& out) override;

    // The tavrel:: prefix is needed: the member of the same name hides the free function.
    int CurveValue(int curve, int level) const { return tavrel::CurveValue(ClassCurves, curve, level); }
    std::int32_t BattleCommandAt(int index) const {
        return tavrel::BattleCommandAt(ClassBattleCommands, index);
    }
    // Gives DefaultRank for a state beyond the list.
    int StateRank(int state) const;
    int AttribRank(int attrib) const;
    void CutLists(int stateCount, int attribCount);
};

class TLcfJob : public TCatalogOf<TLcfJobItem> {
public:
    TLcfJob() : TCatalogOf(LookupMessage::Class) {}
    void CutLists(int stateCount, int attribCount);
};

} // namespace tavrel
