// Battle event pages and commands on battles built from the bytes: troop pages with any trigger flags and
// values, scripts of the battle's own commands (and a few others) with any parameters, started at random
// trigger points for random battlers and stepped for a bounded number of rounds. No page choice or command
// may crash, hang or index outside the troop, the party or the done table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "battle/BattleAction.h"
#include "battle/BattleContext.h"
#include "battle/BattlePlacement.h"
#include "battle/BattleScripter.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "fuzz/BattleFuzzRecords.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/Errors.h"
#include "platform/Random.h"

namespace {

using namespace tavrel;
using namespace tavrel::battlefuzz;

constexpr int Rounds = 40;
// Else and branch-end codes are drawn like the others, so scripts can hold them without a matching
// branch.
constexpr int Codes[] = {Cmd::CallCommonEventInBattle,
                         Cmd::ForceEscape,
                         Cmd::ChangeCombo,
                         Cmd::ChangeMonsterHp,
                         Cmd::ChangeMonsterSp,
                         Cmd::ChangeMonsterState,
                         Cmd::ShowHiddenMonster,
                         Cmd::ChangeBattleBackdrop,
                         Cmd::ShowBattleAnimation,
                         Cmd::BattleConditionalBranch,
                         Cmd::BattleElse,
                         Cmd::BranchEnd,
                         Cmd::EndBattle,
                         Cmd::ChangeVariables,
                         Cmd::Wait};

// Draws up to seven lines with indents 0 to 2 and up to seven parameters, whatever the command
// expects. A first byte of 10 gives 10 % 8 = 2 drawn lines, and the closing default line makes
// three.
TLcfEventScriptList RandomScript(TBytes& in) {
    TLcfEventScriptList script;
    script.Clear();
    const int lines = in.Byte() % 8;
    for (int i = 0; i < lines; ++i) {
        TLcfEventScriptLine line;
        // The remainder keeps the index inside the 15 codes: byte 17 picks index 2, ChangeCombo.
        line.Code = Codes[in.Byte() % std::size(Codes)];
        line.Indent = in.Byte() % 3;
        const int params = in.Byte() % 8;
        for (int p = 0; p < params; ++p)
            line.Params.push_back(in.Int());
        script.AppendLine(line);
    }
    script.AppendLine(TLcfEventScriptLine{});
    return script;
}

// Replaces the troop's pages with at most four new ones; fewer remain when a drawn number is
// refused.
void RandomPages(TBytes& in, TLcfMonGroupItem& troop) {
    troop.TroopEventPages.Clear();
    const int pages = in.Byte() % 5;
    for (int k = 0; k < pages; ++k) {
        // Page numbers around and outside 1..100.
        const int id = in.Byte() % 4 == 0 ? in.Int() : 1 + in.Byte() % 8;
        // A number already used is skipped, because FindOrCreate would hand back the earlier page
        // and its trigger and script would be overwritten.
        if (id <= 0 || troop.TroopEventPages.FindById(id)) continue;
        TLcfBattleEventPageItem& page = troop.TroopEventPages.FindOrCreate(id);
        TLcfBattleEventTrigger& t = page.PageTrigger;
        // Ten flag bits: eight from one byte and the low two of another moved to bits 8 and 9.
        // Bytes 0xFF and 0x07 give 0x3FF.
        t.TriggerFlags = static_cast<std::uint16_t>(in.Byte() | (in.Byte() & 3) << 8);
        // Every value is drawn whether or not its flag is set, so the flags do not shift how later
        // bytes are used.
        for (std::int32_t* value :
             {&t.TriggerSwitchA,      &t.TriggerSwitchB,      &t.TriggerVariable,     &t.TriggerVariableValue,
              &t.TriggerTurnA,        &t.TriggerTurnB,        &t.TriggerFatigueMin,   &t.TriggerFatigueMax,
              &t.TriggerMonster,      &t.TriggerMonsterHpMin, &t.TriggerMonsterHpMax, &t.TriggerActor,
              &t.TriggerActorHpMin,   &t.TriggerActorHpMax,   &t.TriggerTurnMonster,  &t.TriggerTurnMonsterA,
              &t.TriggerTurnMonsterB, &t.TriggerTurnActor,    &t.TriggerTurnActorA,   &t.TriggerTurnActorB,
              &t.TriggerCommandActor, &t.TriggerCommand})
            *value = in.Int();
        page.Script = RandomScript(in);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TBytes in(std::span<const std::uint8_t>(data, size));
    FillDatabase(in);
    // The seed comes from the input, so the same bytes replay the same random draws.
    Random().Seed(in.Byte());
    TLcfgSystem& system = System();
    // Only eight switches and variables exist, while triggers and parameters may name any number.
    system.ResizeSwitches(8);
    system.ResizeVariables(8);
    system.ActiveScene = SceneBattle;

    static TBattleSides sides;
    SetupSides(in, sides);
    TLcfgPlayer& actors = sides.Actors;
    TLcfgPartyInfo& party = sides.Party;
    TLcfgMonster& troop = sides.Troop;

    TBattleContext battle;
    battle.Monsters = &troop;
    battle.Party = &party;
    battle.Actors = &actors;
    battle.FirstStrike = in.Flag();
    int formation = in.Byte() % 6;
    const int troopId = 1 + in.Byte() % TroopCount;
    TLcfMonGroupItem& troopData = Database().Troops.GetById(troopId);
    // Writes into the database's own troop record; troopData refers to that record and is what
    // StartBattlePage gets in each round.
    RandomPages(in, troopData);
    troop.SetupTroop(troopId, formation, battle.FirstStrike, PlacementGroundFor(0, 1));
    battle.Formation = formation;
    PlaceParty(battle, formation, battle.FirstStrike, Database().BattleSettings.AutoPlacement != 0,
               PlacementGroundFor(0, in.Byte() % 3));
    battle.EscapeChance = InitialEscapeChance(battle);
    TLcfgBattleScripter& events = BattleScripter();
    // The scripter is shared between inputs, so it is reset before it is tied to this battle.
    events.Reset();
    events.Battle = &battle;
    events.Scene = nullptr;
    events.CanEscape = in.Flag();
    for (int round = 0; round < Rounds; ++round) {
        const int point = 1 + in.Byte() % 3;
        const std::uint8_t who = in.Byte();
        // The command phase has no acting unit. Otherwise even bytes choose a party slot 0 to 4
        // and odd ones a monster slot 0 to 8: 8 gives member 4, 9 gives monster 4. The slot may
        // lie past the real party or troop.
        const TLcfgUnitItem* unit = point == TriggerCommandPhase ? nullptr
                                    : who % 2 == 0               ? battle.Member(who / 2 % 5)
                                                                 : battle.MonsterUnit(who / 2 % 9);
        try {
            // A script still running, for example in a wait, goes on in later rounds; a new page
            // is looked for only once it has ended.
            if (!events.IsRunning()) events.StartBattlePage(troopData, point, unit, battle);
            bool eventsMayRun = true;
            events.UpdateBattle(battle, eventsMayRun);
        } catch (const ETavrelError&) {
            // A common event the data lacks or the call-stack limit fails the game's data; the round goes on.
        }
        // Forgets now and then which pages have run, so that a page can start again within the
        // same battle.
        if (in.Byte() % 5 == 0) events.ClearPagesDone();
        for (int i = 0; i < troop.Count(); ++i) {
            const TLcfgMonsterItem& monster = troop.MonsterAt(i);
            // The limit is at least 1, so a monster whose maximum is 0 may still have 1 HP, but
            // not 2.
            if (monster.Hp < 0 || monster.Hp > std::max(1, monster.MaxHp())) std::abort();
        }
    }
    events.Reset();
    // The battle is a local object and the scripter outlives it, so the pointer must not remain
    // after the return.
    events.Battle = nullptr;
    for (int i = 0; i < party.PartySize(); ++i)
        if (TLcfgPlayerItem* actor = battle.Member(i)) actor->ClearAfterBattle();
    system.ActiveScene = SceneMap;
    return 0;
}
