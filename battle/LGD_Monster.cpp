/*
 * Builds a battle's troop from the database and picks what its monsters do. SetupTroop makes one
 * item per troop member, in the same order, and settles who appears, the formation, positions,
 * facings and starting gauges. Items reach the party, the actors and the picture finder through
 * their owner, or the global ones without an owner. ChooseAction weighs the database's actions and
 * passes the drawn one to FillAction, which writes it into Action; when nothing can be chosen
 * Action stays reset. Random choices share one generator, so adding or dropping a draw shifts the
 * results that follow.
 */
#include "battle/LGD_Monster.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattlePlacement.h"
#include "data/LD_Database.h"
#include "data/LookupMessages.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/Errors.h"
#include "platform/Random.h"

namespace tavrel {

namespace {

constexpr int IdleCounterRange = 64;
constexpr int MissMoreHitRate = 70;
constexpr int NormalHitRate = 90;
// Of the members after the first present one, 9 in 15 stay when the troop appears at random.
constexpr int AppearanceDraws = 15;
constexpr int AppearanceStays = 9;
// The best action weighs this much; one rated this much lower still weighs 1.
constexpr int BestWeight = 10;
// Draws for an ally on which a skill has an effect.
constexpr int AllyDraws = 100;
constexpr int HueTurn = 360;

// Both bounds are included; a low above the high matches nothing.
bool InRange(std::int64_t value, int low, int high) {
    return value >= low && value <= high;
}

// Percent of a maximum; 0 for a maximum of 0 or less.
std::int64_t PercentOf(int value, int maximum) {
    // Multiplied in 64 bits so that a large value cannot overflow, and cut to a whole number: 1 of
    // 300 is 0 percent, 299 of 300 is 99.
    return maximum > 0 ? std::int64_t{value} * 100 / maximum : 0;
}

} // namespace

// ---- one monster

TLcfgMonsterItem::TLcfgMonsterItem() {
    for (TVendelSheet* sheet : {&Sheet, &MirrorSheet}) {
        sheet->SetAutoSize(true);
        sheet->SetTransparent(true);
    }
}

void TLcfgMonsterItem::Clear() {
    TLcfgUnitItem::Clear();
    MonsterId = 0;
    Hp = Sp = Gauge = 0;
    Sheet.Release();
    MirrorSheet.Release();
    X = Y = Facing = 0;
    BlinkTimer = FadeTimer = 0;
    Flash.Clear();
    Acting = 0;
    // Takes a draw from the shared generator. SetupMonster runs this for each member, so setting
    // up a troop uses random numbers even when no member appears at random.
    IdleCounter = Random().R(IdleCounterRange);
}

const TLcfMonsterItem* TLcfgMonsterItem::Data() const {
    return MonsterId > 0 ? Database().Monsters.FindById(MonsterId) : nullptr;
}

const TPictureFinder& TLcfgMonsterItem::Finder() const {
    // Built once, on first use, and then shared by the items that have no owner.
    static const TPictureFinder game = GamePictureFinder();
    return Owner_ != nullptr ? Owner_->Finder() : game;
}

void TLcfgMonsterItem::LoadPictures() {
    // Released before the record is checked, so a monster without a picture ends with empty sheets
    // rather than the previous monster's.
    Sheet.Release();
    MirrorSheet.Release();
    const TLcfMonsterItem* data = Data();
    if (data == nullptr || data->MonsterGraphic.empty()) return;
    const std::string path = FindPicture(Finder(), data->MonsterGraphic, "Monster");
    // Hues from data of any size turn the picture by their remainder of a full turn.
    const int hue = ((data->MonsterHue % HueTurn) + HueTurn) % HueTurn;
    for (TVendelSheet* sheet : {&Sheet, &MirrorSheet}) {
        sheet->LoadFile(path, true);
        sheet->RotateHue(hue);
    }
    // Mirroring comes last, because loading the file again would replace the mirrored pixels.
    MirrorSheet.Mirror();
}

void TLcfgMonsterItem::SetupMonster(int monsterId) {
    Clear();
    // An unknown id leaves the item cleared with MonsterId 0, which SetupTroop tests to skip the
    // member.
    if (Database().Monsters.FindById(monsterId) == nullptr || monsterId < 1) {
        Present = 0;
        return;
    }
    MonsterId = monsterId;
    // MonsterId must be set by now: MaxHp and MaxSp look the record up through it and would
    // otherwise give 1 and 0.
    Hp = MaxHp();
    Sp = MaxSp();
    LoadPictures();
}

void TLcfgMonsterItem::Transform(int monsterId) {
    // Unlike SetupMonster, an unknown id changes nothing here. On success current HP carries over
    // up to the new maximum: 500 HP becomes 200 in a form with a maximum of 200, while 80 stays
    // 80.
    if (monsterId < 1 || Database().Monsters.FindById(monsterId) == nullptr) return;
    MonsterId = monsterId;
    Hp = std::min(Hp, MaxHp());
    Sp = std::max(Sp, MaxSp());
    LoadPictures();
}

std::string TLcfgMonsterItem::GetName() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterName : std::string();
}

// The database's values; HP at least 1 and SP at least 0 so that no ratio divides by them unguarded.
int TLcfgMonsterItem::MaxHp() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? std::max(1, data->MonsterMaxHp) : 1;
}
int TLcfgMonsterItem::MaxSp() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? std::max(0, data->MonsterMaxSp) : 0;
}
int TLcfgMonsterItem::BaseAttack() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterAttack : 1;
}
int TLcfgMonsterItem::BaseDefence() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterDefence : 1;
}
int TLcfgMonsterItem::BaseSpirit() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterSpirit : 1;
}
int TLcfgMonsterItem::BaseAgility() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterAgility : 1;
}
int TLcfgMonsterItem::AttributeRank(int attrib) const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterAttribRank(attrib) : MonsterDefaultAttribRank;
}
int TLcfgMonsterItem::StateRank(int state) const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterStateRank(state) : MonsterDefaultStateRank;
}
int TLcfgMonsterItem::CriticalChance() const {
    const TLcfMonsterItem* data = Data();
    // A rate of 0 or below from data deals no critical hits.
    if (data == nullptr || data->MonsterCriticalEnabled == 0 || data->MonsterCriticalRate <= 0) return 0;
    // Whole division: a rate of 30 gives 3, and a rate above 100 gives 0.
    return 100 / data->MonsterCriticalRate;
}
int TLcfgMonsterItem::HitRate() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr && data->MonsterMissMore != 0 ? MissMoreHitRate : NormalHitRate;
}

int TLcfgMonsterItem::Exp() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterExp : 0;
}
int TLcfgMonsterItem::Gold() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterGold : 0;
}
int TLcfgMonsterItem::DropItem() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterDropItem : 0;
}
int TLcfgMonsterItem::DropChance() const {
    const TLcfMonsterItem* data = Data();
    return data != nullptr ? data->MonsterDropChance : 0;
}

TLcfgPartyInfo& TLcfgMonsterItem::Party() const {
    return Owner_ != nullptr ? Owner_->Party() : PartyInfo();
}

// ---- the action choice

int TLcfgMonsterItem::RandomLivingMember() const {
    TLcfgPartyInfo& party = Party();
    TLcfgPlayer& actors = Owner_ != nullptr ? Owner_->Actors() : tavrel::Actors();
    const int size = party.PartySize();
    auto alive = [&](int i) { return actors.ActorById(party.MemberIdAt(i)).IsAlive(); };
    bool any = false;
    for (int i = 0; i < size; ++i)
        any = any || alive(i);
    // With nobody alive (the end check normally comes first) the first member is named without drawing.
    if (!any) return 0;
    for (;;)
        if (const int i = Random().R(size); alive(i)) return i;
}

// An unknown condition number counts as not met, so such an action cannot be chosen. The HP and SP
// conditions compare whole percentages, so a monster with 1 of 300 HP meets a range of 0 to 0.
bool TLcfgMonsterItem::ConditionHolds(const TLcfMonsterActItem& action) const {
    const int a = action.ActionConditionA, b = action.ActionConditionB;
    switch (action.ActionCondition) {
    case 0:
        return true;
    case 1:
        return System().GetSwitch(action.ActionConditionSwitch);
    case 2:
        return Party().TurnMatches(a, b);
    case 3:
        return InRange(Owner_ != nullptr ? Owner_->AliveCount() : 0, a, b);
    case 4:
        return InRange(PercentOf(Hp, MaxHp()), a, b);
    case 5:
        return InRange(PercentOf(Sp, MaxSp()), a, b);
    case 6:
        return InRange(Party().AverageLevel(), a, b);
    case 7:
        return InRange(Party().Fatigue(), a, b);
    default:
        return false;
    }
}

void TLcfgMonsterItem::ChooseAction() {
    Action.Reset();
    if (!CanAct()) return;
    // A state that forces attacks on enemies, or a charge, overrides the database's action list.
    // It is tested before the attack on allies, so it wins when both apply. Seen from a monster,
    // the enemies are the party's members.
    if (AttacksRandomEnemies() || Charged != 0) {
        Action.Kind = ActBasic;
        Action.SubKind = BasicAttack;
        Action.TargetKind = TargetOneMember;
        Action.TargetIndex = RandomLivingMember();
        return;
    }
    if (AttacksRandomAllies()) {
        Action.Kind = ActBasic;
        Action.SubKind = BasicAttack;
        Action.TargetKind = TargetOneMonster;
        // A troop index this time, drawn over the full troop, this monster included.
        Action.TargetIndex = Owner_ != nullptr ? Random().R(Owner_->Count()) : 0;
        return;
    }
    const TLcfMonsterItem* data = Data();
    if (data == nullptr) return;

    // The first pass keeps the rating of each action whose condition holds and, for a skill, which
    // can be used now; the others get 0. The list stays parallel to MonsterActions, as the later
    // passes match the two by position.
    std::vector<int> weights;
    weights.reserve(static_cast<std::size_t>(data->MonsterActions.Count()));
    int best = 0;
    for (const TLcfMonsterActItem& action : data->MonsterActions) {
        bool eligible = ConditionHolds(action);
        if (eligible && action.ActionKind == ActionKindSkill) eligible = CanUseSkill(action.ActionSkill);
        const int weight = eligible ? action.ActionRating : 0;
        weights.push_back(weight);
        best = std::max(best, weight);
    }
    if (best <= 0) return;

    std::int64_t sum = 0;
    int index = 0;
    for (const TLcfMonsterActItem& action : data->MonsterActions) {
        int& weight = weights[static_cast<std::size_t>(index++)];
        // Ratings turn into weights relative to the best one: 50, 47 and 40 become 10, 7 and 0.
        // Ineligible actions are already 0 and must not be lifted by the added 10.
        if (weight > 0) weight = std::max(0, weight + BestWeight - best);
        if (weight > 0 && action.ActionKind == ActionKindSkill) {
            const TLcfSkillItem* skill = Database().Skills.FindById(action.ActionSkill);
            if (skill != nullptr && skill->IsNormalSkill()) {
                bool effect = true;
                // A skill on the monster itself must have an effect on it, and one for allies on
                // at least one present ally. The best rating is not worked out again when a skill
                // drops out here: with a useless skill rated 50 and an attack rated 35 both weigh
                // 0, and no action is chosen.
                if (skill->SkillScope == 2) effect = SkillHasEffectOn(*skill);
                if (skill->SkillScope == 3 || skill->SkillScope == 4) {
                    effect = false;
                    if (Owner_ != nullptr)
                        for (const TLcfgMonsterItem& ally : *Owner_)
                            effect = effect || (ally.Present != 0 && ally.SkillHasEffectOn(*skill));
                }
                if (!effect) weight = 0;
            }
        }
        sum += weight;
    }
    if (sum <= 0) return;
    // Weights are at most 10 each, so the sum of any list a reader accepts stays far below the int range.
    const int draw = Random().R(static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX)));
    std::int64_t reached = 0;
    index = 0;
    // Walks the running total until it passes the draw. With weights 10, 7 and 0, draws 0 to 9
    // take the first action and 10 to 16 the second; a weight of 0 adds nothing and cannot be hit.
    // The draw lies below the sum, so the loop returns before its end.
    for (const TLcfMonsterActItem& action : data->MonsterActions) {
        reached += weights[static_cast<std::size_t>(index++)];
        if (draw < reached) {
            FillAction(action);
            return;
        }
    }
    AssertionFailure("LGD_Monster", __LINE__);
}

void TLcfgMonsterItem::FillAction(const TLcfMonsterActItem& action) {
    switch (action.ActionKind) {
    case ActionKindBasic:
        Action.Kind = ActBasic;
        Action.SubKind = action.ActionBasic;
        // Attacks pick their target now, and self-destruction takes the whole party; other basic
        // actions leave the target as Reset set it.
        if (action.ActionBasic == BasicAttack || action.ActionBasic == BasicDoubleAttack) {
            Action.TargetKind = TargetOneMember;
            Action.TargetIndex = RandomLivingMember();
        } else if (action.ActionBasic == BasicSelfDestruct) {
            Action.TargetKind = TargetParty;
        }
        break;
    case ActionKindSkill: {
        Action.Kind = ActSkill;
        Action.SkillId = action.ActionSkill;
        const TLcfSkillItem* skill = Database().Skills.FindById(action.ActionSkill);
        // Leaves only the switch statement: the skill id is kept without a target, and the game
        // switches below are still copied.
        if (skill == nullptr || !skill->IsNormalSkill()) break;
        switch (skill->SkillScope) {
        case 0:
            Action.TargetKind = TargetOneMember;
            Action.TargetIndex = RandomLivingMember();
            break;
        case 1:
            Action.TargetKind = TargetParty;
            break;
        case 2:
            Action.TargetKind = TargetOneMonster;
            // Ids count from 1 and troop indexes from 0, so this is the monster itself.
            Action.TargetIndex = Id - 1;
            break;
        case 3:
            Action.TargetKind = TargetOneMonster;
            // The first member is the fallback if none of the 100 draws finds an ally the skill
            // would affect. The limit keeps the search finite when there is no such ally.
            Action.TargetIndex = 0;
            if (Owner_ != nullptr && Owner_->Count() > 0)
                for (int draw = 0; draw < AllyDraws; ++draw) {
                    const int i = Random().R(Owner_->Count());
                    if (Owner_->ItemAt(i)->SkillHasEffectOn(*skill)) {
                        Action.TargetIndex = i;
                        break;
                    }
                }
            break;
        case 4:
            Action.TargetKind = TargetMonsters;
            break;
        default:
            break;
        }
        break;
    }
    case ActionKindTransform:
        Action.Kind = ActTransform;
        Action.TransformInto = action.ActionTransform;
        break;
    default:
        break;
    }
    // Applies to every action kind. The ids are only noted in Action here; no switch changes yet.
    if (action.ActionSwitchOn != 0) Action.SwitchOn = action.ActionSwitchOnId;
    if (action.ActionSwitchOff != 0) Action.SwitchOff = action.ActionSwitchOffId;
}

// ---- the troop

TLcfgMonster::TLcfgMonster() : TCatalogOf(LookupMessage::Monster), Finder_(GamePictureFinder()) {}

std::unique_ptr<TCatalogItem> TLcfgMonster::CreateItem(std::int32_t id) const {
    auto item = TCatalogOf::CreateItem(id);
    // The method is const, but items need a changeable owner for its party and actors, hence the
    // cast. Items point back at this object, so it must outlive them and stay in place.
    static_cast<TLcfgMonsterItem&>(*item).Owner_ = const_cast<TLcfgMonster*>(this);
    return item;
}

TLcfgPartyInfo& TLcfgMonster::Party() const {
    return Party_ != nullptr ? *Party_ : PartyInfo();
}

TLcfgPlayer& TLcfgMonster::Actors() const {
    return Actors_ != nullptr ? *Actors_ : tavrel::Actors();
}

TLcfgMonsterItem& TLcfgMonster::MonsterAt(int index) const {
    return GetAt(index);
}

int TLcfgMonster::AliveCount() const {
    int count = 0;
    for (const TLcfgMonsterItem& monster : *this)
        if (monster.IsAlive()) ++count;
    return count;
}

int TLcfgMonster::AverageAgility() const {
    if (Count() == 0) return 1;
    // Covers every item of the troop, present or not. The sum is 64-bit and the division drops the
    // fraction, so 10 and 15 give 12; the result is at least 1.
    std::int64_t sum = 0;
    for (const TLcfgMonsterItem& monster : *this)
        sum += monster.EffectiveAgility();
    return static_cast<int>(std::max<std::int64_t>(1, sum / Count()));
}

void TLcfgMonster::ClearTurnCounters() {
    for (TLcfgMonsterItem& monster : *this)
        monster.TurnsTaken = 0;
}

// One actor on the deciding side is enough. A monster at 100 with actors at 60 and 200 gets 1 in a
// back attack, because of the actor at 60, and 0 in the ordinary case, because of the one at 200.
// Surround and pincer ignore positions and alternate 1, 0, 1 over the present monsters; a hidden
// one gets the value of the next present one without using up a number.
void TLcfgMonster::UpdateFacings(int formation, const std::vector<int>& actorX) {
    int k = 0;
    for (TLcfgMonsterItem& monster : *this) {
        if (formation == FormationBackAttack) {
            monster.Facing = 0;
            for (int x : actorX)
                if (monster.X >= x) monster.Facing = 1;
        } else if (formation == FormationSurround || formation == FormationPincer) {
            monster.Facing = (k + 1) % 2;
        } else {
            monster.Facing = 1;
            for (int x : actorX)
                if (x >= monster.X) monster.Facing = 0;
        }
        if (monster.Present != 0) ++k;
    }
}

// The formation is read and written: one that cannot be laid out is replaced, and the caller sees
// the result. Members are created first, since the number present decides both the formation and
// the spacing.
void TLcfgMonster::SetupTroop(int troopId, int& formation, bool firstStrike, const TPlacementGround& ground) {
    Clear();
    TroopId = troopId;
    const TLcfMonGroupItem& troop = Database().Troops.GetById(troopId);

    bool firstPresent = true;
    for (const TLcfMonGroupMonsterItem& member : troop.TroopMembers) {
        TLcfgMonsterItem& monster = AddNext();
        monster.SetupMonster(member.MemberMonster);
        // The empty item stays in the troop, so that item and member indexes still agree in the
        // layout loop.
        if (monster.MonsterId == 0) continue;
        monster.Present = member.MemberHidden == 0 ? 1 : 0;
        if (monster.Present == 0 || troop.TroopRandomAppearance == 0) {
            firstPresent = firstPresent && monster.Present == 0;
            continue;
        }
        // The first present member stays without a draw, so a troop with any visible, known member
        // is never left empty by chance. Hidden members use no draw either.
        if (!firstPresent && Random().R(AppearanceDraws) >= AppearanceStays) monster.Present = 0;
        firstPresent = false;
    }

    int present = 0;
    for (const TLcfgMonsterItem& monster : *this)
        if (monster.Present != 0) ++present;
    // Surround needs automatic placement and two party members, pincer automatic placement and two
    // present monsters. Otherwise they become a first strike and a back attack, before anything
    // below reads the formation.
    const bool autoPlacement = Database().BattleSettings.AutoPlacement != 0;
    if (formation == FormationSurround && (!autoPlacement || Party().PartySize() < 2))
        formation = FormationFirstStrike;
    if (formation == FormationPincer && (!autoPlacement || present < 2)) formation = FormationBackAttack;
    Formation_ = formation;

    // Formations numbered above the back attack are placed automatically even if the troop does
    // not ask for it, so the numeric order of the formation constants matters here.
    const bool automatic = troop.TroopAutoAlign != 0 || formation > FormationBackAttack;
    const bool hasTerrain = ground.FromTerrain;
    int k = 0, l = 0;
    for (TLcfgMonsterItem& monster : *this) {
        const TLcfMonGroupMonsterItem& member = *troop.TroopMembers.ItemAt(l);
        // With four members and the second hidden, the places are 0 of 3, 1 of 4, 1 of 3 and 2 of
        // 3.
        const bool shown = monster.Present != 0;
        // A hidden member takes its place in the layout of the whole troop.
        const int index = shown ? k : l;
        const int n = shown ? present : troop.TroopMembers.Count();
        const int h = monster.PictureHeight() / 2;
        // A back attack mirrors the database's position: 100 becomes 220. Automatic placement,
        // where a place exists, then overwrites both coordinates.
        monster.X = formation == FormationBackAttack ? 320 - member.MemberX : member.MemberX;
        monster.Y = member.MemberY;
        if (automatic && HasPlacement(index, n)) {
            monster.X = MonsterX(formation, index, n, monster.PictureWidth() / 2, ground);
            monster.Y = MonsterY(formation, index, n, ground, hasTerrain) - h;
        }
        monster.Y = ClampMonsterY(monster.Y, h);

        if (formation == FormationPincer)
            monster.Facing = (index + 1) % 2;
        else
            monster.Facing = formation >= FormationFirstStrike && formation <= FormationSurround ? 1 : 0;

        // The order of the tests matters: a hidden monster starts at 0 even in a back attack,
        // where those present start full. An ordinary fight starts at half, or at 0 when the party
        // strikes first.
        if (!shown || formation == FormationFirstStrike || formation == FormationSurround ||
            (formation == FormationNormal && firstStrike))
            monster.Gauge = 0;
        else if (formation == FormationBackAttack || formation == FormationPincer)
            monster.Gauge = MaxGauge;
        else
            monster.Gauge = MaxGauge / 2;
        if (shown) ++k;
        ++l;
    }
}

TLcfgMonster& Monsters() {
    // The program's shared troop, built on the first call; each SetupTroop on it replaces the
    // previous one, so references to its monsters should not be kept across battles.
    static TLcfgMonster monsters;
    return monsters;
}

} // namespace tavrel
