/*
 * Picks an action for an actor without the player's input. Usable normal skills are rated by their
 * effect on the possible targets, the best one is weighed against a normal attack, and the winner
 * is written to the actor's Action. The value functions are free of chance; the random part is
 * added during the choice, so options of similar worth alternate. A skill's target is found in a
 * second pass with the same value function, which keeps rating and aim consistent. The battle is
 * only read.
 */
#include "battle/BattleActorChoice.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattleDamage.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/Random.h"

namespace tavrel {

namespace {

// A hit that takes the target's whole remaining HP would score 1; this lifts it above a hit that
// nearly kills.
constexpr double KillValue = 1.5;
// The most that SP cost can take off when a skill uses the full maximum SP: 0.125 for ally skills,
// 0.25 for enemy skills.
constexpr double AllyCostWeight = 0.125;
constexpr double EnemyCostWeight = 0.25;

// The skill's SP cost by its own rule, without the half-cost reduction.
double FullCost(const TLcfgUnitItem& unit, const TLcfSkillItem& skill) {
    // Integer division drops the fraction: 15 percent of 250 SP is 37. The product is formed in 64
    // bits so that it cannot overflow.
    if (skill.SkillSpPercent != 0)
        return static_cast<double>(std::int64_t{unit.MaxSp()} * skill.SkillSpCostPercent / 100);
    return skill.SkillSpCost;
}

double Random01() {
    // Gives 0.00 to 0.99 in steps of 0.01.
    return Random().R(100) / 100.0;
}

bool FirstLivingMonster(const TLcfgUnitItem& target, const TBattleContext& battle) {
    for (int i = 0; i < battle.MonsterCount(); ++i)
        if (const TLcfgUnitItem* monster = battle.MonsterUnit(i); monster->IsAlive())
            return monster == &target;
    return false;
}

std::vector<TLcfgUnitItem*> Monsters(const TBattleContext& battle) {
    std::vector<TLcfgUnitItem*> units;
    // Dead monsters are kept, so a position in the list can be stored as TargetIndex.
    for (int i = 0; i < battle.MonsterCount(); ++i)
        units.push_back(battle.MonsterUnit(i));
    return units;
}

std::vector<TLcfgUnitItem*> Party(const TBattleContext& battle) {
    std::vector<TLcfgUnitItem*> units;
    for (int i = 0; i < battle.PartySize(); ++i)
        units.push_back(battle.Member(i));
    return units;
}

int PartyIndex(const TLcfgUnitItem& actor, const TBattleContext& battle) {
    for (int i = 0; i < battle.PartySize(); ++i)
        if (battle.Member(i) == &actor) return i;
    // An actor not found in the party falls back to the first place.
    return 0;
}

// The index of the highest value (a later one must be strictly higher).
template <class F> int BestIndex(const std::vector<TLcfgUnitItem*>& units, F value) {
    int best = 0;
    double bestValue = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const double v = value(*units[i]);
        // The first unit sets the mark whatever its value. Values 0.4, 0.9, 0.9 give index 1, and
        // an empty list gives 0.
        if (i == 0 || v > bestValue) {
            best = static_cast<int>(i);
            bestValue = v;
        }
    }
    return best;
}

} // namespace

double SkillValue(const TLcfgPlayerItem& actor, const TLcfSkillItem& skill, const TLcfgUnitItem& target,
                  const TBattleContext& battle) {
    const int maxSp = actor.MaxSp();
    if (skill.SkillScope >= 2) {
        // A revival is worth at least 1 when SkillPower is not negative: power 200 gives 1.2,
        // while plain healing cannot exceed 1.
        if (target.Hp <= 0)
            return skill.HasState(DeathState) ? SkillPower(actor, skill, target) / 1000.0 + 1 : 0;
        if (skill.SkillAffectHp == 0 || !target.IsAlive()) return 0;
        const int maxHp = std::max(1, target.MaxHp());
        // Healing beyond the missing HP does not count: power 80 on a target at 70 of 100 HP
        // scores 0.3.
        double v = static_cast<double>(std::min(SkillPower(actor, skill, target), maxHp - target.Hp)) / maxHp;
        if (maxSp > 0) v -= AllyCostWeight * (FullCost(actor, skill) / maxSp);
        return std::max(0.0, v);
    }
    if (!target.IsAlive() || skill.SkillAffectHp == 0) return 0;
    double v = static_cast<double>(std::min(SkillPower(actor, skill, target), target.Hp)) / target.Hp;
    // The comparison is exact because min makes both sides of the division equal once the power
    // reaches the target's HP.
    if (v == 1) v = KillValue;
    if (maxSp > 0) v = std::max(0.0, v - EnemyCostWeight * (FullCost(actor, skill) / maxSp));
    // Added after the SP cost, so focus on the first living monster outweighs it: 0.25 becomes
    // 0.875, a kill at no cost 2.75, and even 0 becomes 0.5.
    if (FirstLivingMonster(target, battle)) v = v * 1.5 + 0.5;
    return v;
}

double AttackValue(const TLcfgPlayerItem& actor, const TLcfgUnitItem& monster, const TBattleContext& battle) {
    if (!monster.IsAlive()) return 0;
    double v = static_cast<double>(std::min(AttackDamage(actor, monster, battle.Formation), monster.Hp)) /
               monster.Hp;
    if (v == 1) v = KillValue;
    if (FirstLivingMonster(monster, battle)) v = v * 1.5 + 0.5;
    return v;
}

void ChooseActorAction(TLcfgPlayerItem& actor, const TBattleContext& battle) {
    TLcfgUnitActItem& action = actor.Action;
    // Cleared first, so an actor who cannot act is left with an empty action.
    action.Reset();
    if (!actor.CanAct()) return;
    if (actor.AttacksRandomEnemies() || actor.AttacksRandomAllies()) {
        action.Kind = ActBasic;
        action.SubKind = BasicAttack;
        const bool enemies = actor.AttacksRandomEnemies();
        action.TargetKind = enemies ? TargetOneMonster : TargetOneMember;
        // The index may name a dead unit; ResolveTarget replaces it when the attack is carried
        // out.
        action.TargetIndex = Random().R(enemies ? battle.MonsterCount() : battle.PartySize());
        return;
    }
    const std::vector<TLcfgUnitItem*> monsters = Monsters(battle);
    const std::vector<TLcfgUnitItem*> party = Party(battle);

    double bestRating = 0;
    const TLcfSkillItem* bestSkill = nullptr;
    for (int skillId : actor.Skills) {
        const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
        if (skill == nullptr || !skill->IsNormalSkill() || !actor.CanUseSkill(skillId)) continue;
        double rating = 0;
        auto value = [&](const TLcfgUnitItem& t) { return SkillValue(actor, *skill, t, battle); };
        switch (skill->SkillScope) {
        case 0:
            for (const TLcfgUnitItem* m : monsters)
                rating = std::max(rating, value(*m));
            break;
        case 1:
            // Group skills add up their values: three monsters at 0.3 make 0.9, where a
            // single-target skill would rate 0.3.
            for (const TLcfgUnitItem* m : monsters)
                rating += value(*m);
            break;
        case 2:
            rating = value(actor);
            break;
        case 3:
            for (const TLcfgUnitItem* p : party)
                rating = std::max(rating, value(*p));
            break;
        case 4:
            for (const TLcfgUnitItem* p : party)
                rating += value(*p);
            break;
        default:
            break;
        }
        // A useless skill gets no random bonus, so it stays at 0 and cannot be chosen.
        if (rating > 0) rating += Random01();
        if (rating > bestRating) {
            bestRating = rating;
            bestSkill = skill;
        }
    }

    double attack = 0;
    for (const TLcfgUnitItem* m : monsters) {
        double v = AttackValue(actor, *m, battle);
        // The attack value is scaled by 1.5 before a separate roll for each monster, so 0.4 ends
        // between 0.6 and 1.59.
        if (v > 0) v = Random01() + v * 1.5;
        attack = std::max(attack, v);
    }

    // On a tie the normal attack wins and saves the SP.
    if (bestSkill != nullptr && attack < bestRating) {
        action.Kind = ActSkill;
        action.SkillId = bestSkill->Id;
        auto value = [&](const TLcfgUnitItem& t) { return SkillValue(actor, *bestSkill, t, battle); };
        switch (bestSkill->SkillScope) {
        case 0:
            action.TargetKind = TargetOneMonster;
            action.TargetIndex = BestIndex(monsters, value);
            break;
        case 1:
            action.TargetKind = TargetMonsters;
            break;
        case 2:
            action.TargetKind = TargetOneMember;
            action.TargetIndex = PartyIndex(actor, battle);
            break;
        case 3:
            action.TargetKind = TargetOneMember;
            action.TargetIndex = BestIndex(party, value);
            break;
        // Scope 4 ends here; scopes unknown to the rating above scored 0 and cannot be the best
        // skill.
        default:
            action.TargetKind = TargetParty;
            break;
        }
        return;
    }
    action.Kind = ActBasic;
    action.SubKind = BasicAttack;
    if (actor.AttacksAll()) {
        action.TargetKind = TargetMonsters;
        return;
    }
    action.TargetKind = TargetOneMonster;
    // The rolls are made anew, so the target may differ from the monster that gave the best attack
    // rating. If no monster has a value above 0, the index is 0.
    action.TargetIndex = BestIndex(monsters, [&](const TLcfgUnitItem& m) {
        const double v = AttackValue(actor, m, battle);
        return v > 0 ? Random01() + v * 1.5 : 0.0;
    });
}

void ChooseActorActionInBattle(TLcfgUnitItem& actor) {
    // Guards the cast to a player below; a monster's action is left unchanged.
    if (!actor.IsActor()) return;
    TBattleContext battle;
    battle.Monsters = &tavrel::Monsters();
    battle.Formation = battle.Monsters->Formation();
    ChooseActorAction(static_cast<TLcfgPlayerItem&>(actor), battle);
}

} // namespace tavrel
