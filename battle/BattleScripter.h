// The battle interpreter: runs the troop's battle event pages inside a battle. Pages are chosen at the
// battle's three trigger points by their conditions, each at most once between two clearing points.
#pragma once

#include <array>
#include <cstdint>

#include "script/LGD_Scripter.h"
#include "world/LGD_ScriptData.h"

namespace tavrel {

class TLcfMonGroupItem;
class TLcfBattleEventTrigger;
class TLcfgUnitItem;
class TLcfgMonster;
class TLcfgPartyInfo;
struct TBattleContext;

// Where the battle asks for pages: before a queued action, after an action, at the command phase's start.
enum TTriggerPoint : int { TriggerBeforeAction = 1, TriggerAfterAction = 2, TriggerCommandPhase = 3 };

// Page numbers a troop can carry; a page numbered outside 1..MaxBattlePages never starts.
inline constexpr int MaxBattlePages = 100;

// Whether the trigger's conditions hold at the point for the unit (nullptr: none given), tested in the
// point's order; the first failing condition rejects the page.
bool BattleTriggerHolds(const TLcfBattleEventTrigger& trigger, int point, const TLcfgUnitItem* unit,
                        const TBattleContext& battle);

// Holds the battle interpreter's state so that it exists before the interpreter that refers to it.
struct TBattleScriptStateHolder {
    TLcfgScriptState OwnState;
};

class TLcfgBattleScripter : private TBattleScriptStateHolder, public TLcfgBaseScripter {
public:
    TLcfgBattleScripter();

    // One byte for each page number 1..100 (index 0 unused); not saved.
    std::array<std::uint8_t, MaxBattlePages + 1> PageDone{};

    void Reset();
    void ClearPagesDone() { PageDone.fill(0); }
    // Starts the first page of the troop whose conditions hold; at most one a call.
    bool StartBattlePage(const TLcfMonGroupItem& troop, int point, const TLcfgUnitItem* unit,
                         const TBattleContext& battle);
    // One battle step: up to 10000 lines while no wait holds. Clears eventsMayRun when a line must wait;
    // no line runs while every monster is down.
    void UpdateBattle(const TBattleContext& battle, bool& eventsMayRun);
    void EndFrame() override;

    // What the commands work on, set by the battle scene before it runs pages; nullptr outside a battle,
    // where the battle commands do nothing. Scene-only commands (backdrop, animation, end) also need Scene.
    TBattleContext* Battle = nullptr;
    class TLcfBattleScene* Scene = nullptr;
    bool CanEscape = true;
};

// The battle interpreter of the running game, made on first use.
TLcfgBattleScripter& BattleScripter();

// The battle's event commands (BattleEventCommands.cpp), put into the interpreter's table once.
void InstallBattleEventCommands();

} // namespace tavrel
