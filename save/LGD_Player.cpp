/*
 * Maps the saved fields of an actor to chunks and settles which values come from the save and
 * which from the database. Reading repairs the counts of the two variable blocks, and the
 * Effective methods fall back to the database actor with the same id when the record has no value
 * of its own. The table's Complete matches the set of records to the database.
 */
#include "save/LGD_Player.h"

#include <algorithm>

#include "data/LD_Database.h"

namespace tavrel {

const TChunkSchema& TLcfgPlayerItem::Schema() const {
    using Self = TLcfgPlayerItem;
    static const TChunkSchema schema{
        LCF_STRING(1, Name, false),
        LCF_STRING(2, Title, false),
        LCF_STRING(11, CharSprite, true),
        LCF_INT(12, CharIndex, 0),
        LCF_INT(13, CharFlags, 0),
        LCF_STRING(21, FaceSprite, true),
        LCF_INT(22, FaceIndex, 0),
        LCF_INT(31, Level, 1).Always(),
        LCF_INT(32, Exp, 0).Always(),
        LCF_INT(33, HpMod, 0).Always(),
        LCF_INT(34, SpMod, 0).Always(),
        LCF_INT(41, AttackBonus, 0),
        LCF_INT(42, DefenceBonus, 0),
        LCF_INT(43, SpiritBonus, 0),
        LCF_INT(44, AgilityBonus, 0),
        LCF_INT(51, SkillCount, 0).Always(),
        LCF_SIZED(52, Skills, SkillCount),
        LCF_FIXED(61, Equipment),
        LCF_INT(71, Hp, 0).Always(),
        LCF_INT(72, Sp, 0).Always(),
        LCF_FIXED(80, Commands),
        LCF_INT(81, StateCount, 0),
        LCF_SIZED(82, States, StateCount),
        LCF_FLAG(83, CustomCommands, 0),
        LCF_INT(90, ClassOverride, -1),
        LCF_INT(91, Row, 0),
        LCF_FLAG(92, TwoWeapons, 0),
        LCF_FLAG(93, LockEquipment, 0),
        LCF_FLAG(94, AutoBattle, 0),
        LCF_FLAG(95, StrongGuard, 0),
        LCF_INT(96, BattlerAnimationOverride, 0),
    };
    return schema;
}

void TLcfgPlayerItem::Reset() {
    TCatalogItem::Reset();
    // Set after the base reset, so an actor whose file gives no name or title keeps the marker and
    // shows the database's text.
    Name = UseDatabaseText;
    Title = UseDatabaseText;
}

void TLcfgPlayerItem::ReadChunks(TLcfReader& in) {
    TCatalogItem::ReadChunks(in);
    // The count is cut to the entries present, then the block to the count. A count of 5 with 3
    // skills ends as 3 and 3, a count of 2 with 3 skills as 2 and 2, and a negative count empties
    // the block.
    SkillCount = std::clamp<std::int32_t>(SkillCount, 0, static_cast<std::int32_t>(Skills.size()));
    Skills.resize(static_cast<std::size_t>(SkillCount));
    StateCount = std::clamp<std::int32_t>(StateCount, 0, static_cast<std::int32_t>(States.size()));
    States.resize(static_cast<std::size_t>(StateCount));
}

namespace {
const TLcfPlayerItem* DatabaseActor(int id) {
    return Database().Actors.FindById(id);
}
} // namespace

std::string TLcfgPlayerItem::EffectiveName() const {
    // Only the marker selects the database's name; an empty Name is the actor's own and is
    // returned as it is.
    if (Name != UseDatabaseText) return Name;
    const TLcfPlayerItem* actor = DatabaseActor(Id);
    return actor ? actor->ActorName : std::string();
}

std::string TLcfgPlayerItem::EffectiveFaceName() const {
    if (!FaceSprite.empty()) return FaceSprite;
    const TLcfPlayerItem* actor = DatabaseActor(Id);
    return actor ? actor->ActorFaceSet : std::string();
}

int TLcfgPlayerItem::EffectiveFaceIndex() const {
    // Tests FaceSprite, not the index, so that sheet and index come from the same source as in
    // EffectiveFaceName.
    if (!FaceSprite.empty()) return FaceIndex;
    const TLcfPlayerItem* actor = DatabaseActor(Id);
    return actor ? actor->ActorFaceIndex : 0;
}

void TLcfgPlayer::Complete(int actorCount) {
    for (int id = 1; id <= actorCount; ++id)
        FindOrCreate(id);
    // Trimming at the two ends relies on Items being in ascending id order: ids above the count
    // sit at the back and ids below 1 at the front.
    while (!Items.empty() && (Items.back()->Id > actorCount))
        Items.pop_back();
    while (!Items.empty() && Items.front()->Id < 1)
        Items.erase(Items.begin());
}

TLcfgPlayer& Actors() {
    static TLcfgPlayer actors;
    return actors;
}

} // namespace tavrel
