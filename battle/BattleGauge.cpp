/*
 * Turns agility into time: each battler's gauge grows by a share that depends on its agility
 * against the sum of all present battlers. AdvanceGauges takes that sum once, moves the actors and
 * then the monsters, and reports who is ready. Actors are only reported, while a monster is marked
 * as acting and emptied here. The gauges live in the battlers themselves, so each call continues
 * from the last one.
 */
#include "battle/BattleGauge.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/LGD_Monster.h"
#include "party/LGD_Player.h"
#include "party/LGD_Unit.h"

namespace tavrel {

int GaugeStep(std::int64_t totalAgility, int agility) {
    // With a sum of 200 and an agility of 49 this is 20000 / 50 = 400, and the step becomes 300000
    // / 400 = 750, so 400 steps fill an empty gauge. The + 1 keeps an agility of 0 from dividing
    // by zero.
    const std::int64_t inner = std::max<std::int64_t>(0, totalAgility) * 100 / (std::int64_t{agility} + 1);
    if (inner <= 0) return MaxGauge;
    return static_cast<int>(std::min<std::int64_t>(MaxGauge, MaxGauge / inner));
}

std::int64_t TotalAgility(const TBattleContext& battle) {
    std::int64_t total = 0;
    for (int i = 0; i < battle.PartySize(); ++i)
        if (const TLcfgPlayerItem* actor = battle.Member(i); actor && actor->Present)
            total += actor->EffectiveAgility();
    for (int i = 0; i < battle.MonsterCount(); ++i)
        if (const TLcfgUnitItem* monster = battle.MonsterUnit(i); monster && monster->Present)
            total += monster->EffectiveAgility();
    return total;
}

TGaugeTick AdvanceGauges(TBattleContext& battle, const std::vector<bool>& actorActing) {
    TGaugeTick tick;
    const std::int64_t total = TotalAgility(battle);
    for (int i = 0; i < battle.PartySize(); ++i) {
        TLcfgPlayerItem* actor = battle.Member(i);
        if (!actor || !actor->CanAct()) continue;
        // An index beyond the end of actorActing counts as not acting.
        if (i < static_cast<int>(actorActing.size()) && actorActing[static_cast<std::size_t>(i)]) continue;
        const std::int64_t gauge = std::int64_t{actor->Gauge} + GaugeStep(total, actor->EffectiveAgility());
        if (gauge >= MaxGauge) {
            actor->Gauge = MaxGauge;
            // A full actor stays at MaxGauge and is reported again in each later step until it is
            // acting or can no longer act, so the caller must expect repeats.
            tick.FilledActors.push_back(i);
        } else {
            actor->Gauge = static_cast<int>(gauge);
        }
    }
    for (int i = 0; i < battle.MonsterCount(); ++i) {
        auto* monster = static_cast<TLcfgMonsterItem*>(battle.MonsterUnit(i));
        if (!monster || !monster->IsAlive()) continue;
        // The gauge is tested before this step's gain is added and must be above full, so a
        // monster that passes the mark now acts in a later step at the earliest. When several are
        // ready the lowest index wins, and the others keep their gauges for the next steps.
        if (monster->Gauge > MaxGauge && battle.MonstersMayAct && tick.ActingMonster < 0 &&
            !monster->Acting) {
            monster->Gauge = 0;
            monster->Acting = 1;
            tick.ActingMonster = i;
        } else if (!monster->Acting) {
            // Kept below twice full: a gauge that waits for monsters to be allowed again never overflows.
            const std::int64_t gauge =
                std::int64_t{monster->Gauge} + GaugeStep(total, monster->EffectiveAgility());
            monster->Gauge = static_cast<int>(std::min<std::int64_t>(gauge, 2 * std::int64_t{MaxGauge}));
        }
    }
    return tick;
}

} // namespace tavrel
