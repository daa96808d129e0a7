// Actor parameters: every parameter of a four-member party holding ten states each in full equipment,
// recomputed per call as menus and battles ask for them, against reading stored values.
#include <benchmark/benchmark.h>

#include "tests/party/ActorFixture.h"

namespace tavrel {
namespace {

// Extends the shared actor fixture to the heaviest case, so that a parameter query has five
// equipment slots and ten states to go through. The constructor fills the database first and then
// starts the game.
class TFullParty : public test::TActorWorld {
public:
    TFullParty() {
        for (int id = 2; id <= 4; ++id)
            Database().Actors.FindOrCreate(id).ActorCurves = Database().Actors.GetById(1).ActorCurves;
        const int types[] = {ItemWeapon, ItemShield, ItemArmour, ItemHelmet, ItemAccessory};
        // Item id is slot + 1, so the weapon is item 1 and the accessory item 5. The equipping
        // loop below relies on this numbering, and types must have an entry for every slot.
        for (int slot = 0; slot < EquipSlots; ++slot) {
            TLcfItemItem& item = Item(slot + 1, types[slot]);
            item.ItemAttack = item.ItemDefence = item.ItemSpirit = item.ItemAgility = 3;
        }
        // States 2 to 11, each changing some parameter, spread over the state table.
        Database().States.Resize(40);
        // The ids run 2, 5, 8 up to 29, which fits the table of 40. The remainders mix the
        // effects: i = 4 gives state 14 with parameter change 1, acting on defence and agility but
        // not on attack or spirit.
        for (int i = 0; i < 10; ++i) {
            TLcfStatusItem& state = State(2 + i * 3, 50);
            state.StateParamChange = i % 3;
            state.StateAffectsAttack = i % 2;
            state.StateAffectsDefence = (i + 1) % 2;
            state.StateAffectsSpirit = i % 3 == 0;
            state.StateAffectsAgility = i % 3 == 1;
        }
        Players.NewGame();
        for (int id = 1; id <= 4; ++id) {
            TLcfgPlayerItem& actor = Players.ActorById(id);
            for (int slot = 0; slot < EquipSlots; ++slot)
                actor.SetEquipmentDirect(slot, slot + 1);
            // Must use the same id formula as the loop that defined the states.
            for (int i = 0; i < 10; ++i)
                actor.AddState(2 + i * 3);
            actor.LevelUp(30, false);
            Party.AddMember(id);
        }
    }
};

void BM_RecomputeParameters(benchmark::State& state) {
    TFullParty world;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < world.Party.PartySize(); ++i) {
            const TLcfgPlayerItem& actor = world.Players.ActorById(world.Party.MemberIdAt(i));
            // Six queries a member make 24 an iteration for the party of four.
            sum += actor.MaxHp() + actor.MaxSp() + actor.EffectiveAttack() + actor.EffectiveDefence() +
                   actor.EffectiveSpirit() + actor.EffectiveAgility();
        }
        // Using the sum keeps the compiler from dropping the queries as dead code.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RecomputeParameters);

void BM_ReadStoredValues(benchmark::State& state) {
    TFullParty world;
    struct TStored {
        int MaxHp, MaxSp, Attack, Defence, Spirit, Agility;
    };
    // Filled once before timing starts. Entry i belongs to party position i, so the party must not
    // change during the loop.
    std::vector<TStored> stored;
    for (int i = 0; i < world.Party.PartySize(); ++i) {
        const TLcfgPlayerItem& actor = world.Players.ActorById(world.Party.MemberIdAt(i));
        stored.push_back({actor.MaxHp(), actor.MaxSp(), actor.EffectiveAttack(), actor.EffectiveDefence(),
                          actor.EffectiveSpirit(), actor.EffectiveAgility()});
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < world.Party.PartySize(); ++i) {
            // Keeps the member lookup in the loop although its result is not needed, so this side
            // pays for it as BM_RecomputeParameters does.
            benchmark::DoNotOptimize(world.Party.MemberIdAt(i));
            const TStored& s = stored[static_cast<std::size_t>(i)];
            sum += s.MaxHp + s.MaxSp + s.Attack + s.Defence + s.Spirit + s.Agility;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadStoredValues);

// The level-up path: experience for every level and the highest level, as the status windows ask them.
void BM_ExperienceQueries(benchmark::State& state) {
    TFullParty world;
    const TLcfgPlayerItem& actor = world.Players.ActorById(1);
    for (auto _ : state) {
        std::int64_t sum = actor.MaxLevel();
        // Runs to MaxLevelLimit whatever the actor's own highest level is, so an iteration is one
        // MaxLevel call plus MaxLevelLimit experience queries.
        for (int level = 1; level <= MaxLevelLimit; ++level)
            sum += actor.ExpForLevel(level);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ExperienceQueries);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
