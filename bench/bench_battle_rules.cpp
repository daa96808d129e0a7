// Battle rules without the scene: a whole battle of four automatic actors against eight monsters fought
// by actions run at once (set-up, choices, hits, skills, state turns), and the eight monsters' choices of
// one turn. Counters give actions per second of processor time.
#include <benchmark/benchmark.h>

#include "battle/BattleAction.h"
#include "battle/BattleActorChoice.h"
#include "battle/BattlePlacement.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel {
namespace {

using test::SetCurve;
using test::SetMembers;

// Holds one small database and party that Fight reuses for battle after battle, so whatever a
// battle changes has to be restored at the start of the next.
class TBenchBattle : public test::TBattleWorld {
public:
    TBenchBattle() {
        // The curve functions ignore the level, so these two values are the same at all levels.
        SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 900; });
        SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveAttack, [](int) { return 120; });
        TLcfStatusItem& poison = State(2, 20, "Poison");
        poison.StateHpChangeKind = 0;
        poison.StateHpPercent = 2;
        poison.StateChanceB = poison.StateChanceC = 60;
        TLcfSkillItem& fire = BattleSkill(1, "Fire");
        fire.SkillScope = 1;
        fire.SkillAffectHp = 1;
        fire.SkillBaseEffect = 40;
        fire.SkillSpCost = 3;
        TLcfSkillItem& heal = BattleSkill(2, "Heal");
        heal.SkillScope = 3;
        heal.SkillAffectHp = 1;
        heal.SkillBaseEffect = 200;
        heal.SkillSpCost = 2;
        TLcfSkillItem& bite = BattleSkill(3, "Bite");
        bite.SkillScope = 0;
        bite.SkillAffectHp = 1;
        bite.SkillBaseEffect = 30;
        // Ties the bite to state 2, the poison defined above, so state turns are part of the
        // measured work.
        SetMembers(bite.SkillStateCount, bite.SkillStates, {2});
        TLcfMonsterItem& wolf = DbMonster(1, 400, 30, 90, 40, 30, 60);
        // The wolf gets three actions to choose from: this one stays as Act creates it, the second
        // becomes skill 3 and the third a defence.
        Act(wolf, 50);
        TLcfMonsterActItem& biting = Act(wolf, 45);
        biting.ActionKind = ActionKindSkill;
        biting.ActionSkill = 3;
        TLcfMonsterActItem& guard = Act(wolf, 42);
        guard.ActionBasic = BasicDefend;
        DbTroop(1, {1, 1, 1, 1, 1, 1, 1, 1}).TroopAutoAlign = 1;
        PartyOf(4);
        for (int i = 0; i < 4; ++i) {
            // The actors learn the fire and the heal, which gives their automatic choice an
            // attacking and a healing skill. The bite is left to the wolves.
            Member(i).LearnSkill(1);
            Member(i).LearnSkill(2);
        }
    }

    // One battle to its end; returns the actions taken.
    int Fight() {
        // The previous battle may have left members hurt or fallen, and a fallen member would be
        // skipped below.
        for (int i = 0; i < Party.PartySize(); ++i)
            Member(i).RecoverAll();
        SetupBattle(1);
        PlaceParty(Battle, Battle.Formation, false, false, TPlacementGround{});
        Battle.EscapeChance = InitialEscapeChance(Battle);
        TBattleActions actions(Battle);
        int count = 0;
        // A battle ends when the troop is dead, when no actor is alive at the start of a round, or
        // after 200 rounds. With 4 actors and 8 monsters, that bounds the count at 200 * 12 =
        // 2400.
        for (int round = 0; round < 200 && Troop.AliveCount() > 0; ++round) {
            bool alive = false;
            for (int i = 0; i < Party.PartySize(); ++i) {
                // Checked at the member's own turn, because an earlier action can have changed who
                // is alive. The flag stays false if the whole party is down.
                if (!Member(i).IsAlive()) continue;
                alive = true;
                ChooseActorAction(Member(i), Battle);
                actions.PerformActionAtOnce(Member(i));
                ++count;
            }
            if (!alive) break;
            // If the last actor falls during this loop, the remaining monsters still act and are
            // counted; the next round then stops at the check above.
            for (TLcfgMonsterItem& monster : Troop) {
                if (!monster.IsAlive()) continue;
                monster.ChooseAction();
                actions.PerformActionAtOnce(monster);
                ++count;
            }
        }
        return count;
    }
};

void BM_AutoBattleFourAgainstEight(benchmark::State& state) {
    TBenchBattle world;
    std::int64_t actions = 0;
    for (auto _ : state)
        actions += world.Fight();
    // A rate counter is divided by the measured time: 3000 actions in 0.5 seconds show as 6000.
    // Recovery and battle set-up happen inside Fight, so their time is included.
    state.counters["actions/s"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
    state.counters["actions/battle"] = static_cast<double>(actions) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoBattleFourAgainstEight);

void BM_EightMonstersChoose(benchmark::State& state) {
    TBenchBattle world;
    world.SetupBattle(1);
    for (auto _ : state)
        for (TLcfgMonsterItem& monster : world.Troop) {
            // The choice is never carried out, so no action changes the battle between iterations.
            monster.ChooseAction();
            benchmark::DoNotOptimize(monster.Action.Kind);
        }
    // The 8 is the number of members given to troop 1 in TBenchBattle and must change with it.
    state.counters["choices/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 8), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EightMonstersChoose);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
