/*
 * Answers small yes-or-no questions for a battle and adds up its rewards, from the arguments and
 * the database records alone. Nothing is remembered between calls, but SumRewards draws random
 * numbers through DropsItem, so calling it twice can give different items. A skill or item id
 * without a record counts as a plain no.
 */
#include "battle/BattleFlow.h"

#include <algorithm>
#include <cstdint>

#include "battle/BattleContext.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/Random.h"

namespace tavrel {

bool EventsRunAfterAction(const TLcfgUnitItem& unit) {
    if (!unit.IsActor()) return true;
    // Only the kind that was used has its id looked up; an actor's action of another kind, such as
    // a plain attack, ends at the final false.
    if (unit.Action.Kind == ActSkill) {
        const TLcfSkillItem* skill = Database().Skills.FindById(unit.Action.SkillId);
        return skill != nullptr && skill->SkillType == SkillSwitchOn;
    }
    if (unit.Action.Kind == ActItem) {
        const TLcfItemItem* item = Database().Items.FindById(unit.Action.ItemId);
        return item != nullptr && item->ItemType == ItemSwitchOn;
    }
    return false;
}

bool GaugesMove(int inputState, bool waitMode, bool choiceWindowOpen) {
    constexpr int PartyCommand = 0, Running = 1, Escaping = 4;
    if (inputState == PartyCommand || inputState == Escaping) return false;
    // Outside the wait mode an open choice window does not stop the gauges.
    return !waitMode || (inputState == Running && !choiceWindowOpen);
}

bool PartyCommandEscapes(bool canEscape, int turnCount, bool firstStrike, int formation) {
    const bool initiative =
        firstStrike || formation == FormationFirstStrike || formation == FormationSurround;
    return canEscape && turnCount == 0 && initiative;
}

bool DropsItem(int chance) {
    return Random().R(100) <= chance;
}

TBattleRewards SumRewards(const TLcfgMonster& monsters) {
    // The sums are 64-bit so that the caps below are applied before the values are narrowed to
    // int.
    std::int64_t exp = 0, gold = 0;
    TBattleRewards rewards;
    for (int i = 0; i < monsters.Count(); ++i) {
        const TLcfgMonsterItem& monster = monsters.MonsterAt(i);
        if (!monster.Present) continue;
        // A negative value from the record counts as 0 and cannot reduce what the other monsters
        // give.
        exp += std::max(0, monster.Exp());
        gold += std::max(0, monster.Gold());
        const int item = monster.DropItem();
        // The draw comes last, so a random number is used up only for a monster whose item has a
        // record.
        if (item > 0 && Database().Items.FindById(item) && DropsItem(monster.DropChance()))
            rewards.Items.push_back(item);
    }
    rewards.Exp = static_cast<int>(std::min<std::int64_t>(exp, MaxExp));
    rewards.Gold = static_cast<int>(std::min<std::int64_t>(gold, MaxGold));
    return rewards;
}

} // namespace tavrel
