/*
 * Decides whether the condition on a script line holds. ConditionHolds picks the test by p0 and
 * reads the switches, variables, party, actors or player as they are at that moment, changing
 * nothing itself. Unknown condition kinds count as false. ValueByKind and CompareValues also serve
 * code outside the branch conditions.
 */
#include "script/ScriptConditions.h"

#include "audio/Sonmere.h"
#include "data/map/CompareOperator.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptActors.h"
#include "world/LGD_Party.h"

namespace tavrel {

namespace {

enum TConditionKind : int {
    OnSwitch = 0,
    OnVariable = 1,
    OnTimer1 = 2,
    OnGold = 3,
    OnItem = 4,
    OnActor = 5,
    OnFacing = 6,
    OnVehicle = 7,
    OnStartedByKey = 8,
    OnMusicLooped = 9,
    OnTimer2 = 10,
};

bool TimerCondition(int timer, const TLcfEventScriptLine& line) {
    const int seconds = PartyInfo().TimerSeconds(timer);
    // p2 0 asks for at least p1 seconds, other values for at most p1. Both include equality: at
    // exactly 30 seconds, either form with p1 30 holds.
    return line.ParamAt(2) == 0 ? seconds >= line.ParamAt(1) : seconds <= line.ParamAt(1);
}

bool ActorCondition(const TLcfEventScriptLine& line) {
    const int actor = line.ParamAt(1);
    const int value = line.ParamAt(3);
    switch (line.ParamAt(2)) {
    case 0:
        return PartyInfo().IsMember(actor);
    case 1:
        // The existence test matters because ActorName gives an empty string for a missing actor,
        // which would equal an empty name on the line.
        return ActorExists(actor) && ActorName(actor) == line.String;
    case 2:
        return ActorExists(actor) && ActorFigure(actor, TActorFigure::Level) >= value;
    case 3:
        return ActorExists(actor) && ActorFigure(actor, TActorFigure::Hp) >= value;
    case 4:
        return ActorKnowsSkill(actor, value);
    case 5:
        return ActorHasEquipped(actor, value);
    case 6:
        return ActorHasState(actor, value);
    default:
        return false;
    }
}

} // namespace

bool CompareValues(std::int64_t value, std::int64_t target, int op) {
    // An operator that CompareByOperator does not know yields no value, and the comparison then
    // counts as false.
    return CompareByOperator(value, target, op).value_or(false);
}

int ValueByKind(int kind, int x) {
    if (kind == 0) return x;
    if (kind == 1) return System().GetVariable(x);
    return 0;
}

bool ConditionHolds(TLcfgBaseScripter& scripter, const TLcfEventScriptLine& line) {
    switch (line.ParamAt(0)) {
    case OnSwitch:
        // p2 0 asks for the switch to be on, other values for it to be off, so an off switch with
        // p2 1 compares false with false and holds.
        return System().GetSwitch(line.ParamAt(1)) == (line.ParamAt(2) == 0);
    case OnVariable:
        return CompareValues(System().GetVariable(line.ParamAt(1)),
                             ValueByKind(line.ParamAt(2), line.ParamAt(3)), line.ParamAt(4));
    case OnTimer1:
        return TimerCondition(0, line);
    case OnGold:
        return line.ParamAt(2) == 0 ? PartyInfo().Gold() >= line.ParamAt(1)
                                    : PartyInfo().Gold() <= line.ParamAt(1);
    case OnItem:
        return PartyInfo().HasItem(line.ParamAt(1)) == (line.ParamAt(2) == 0);
    case OnActor:
        return ActorCondition(line);
    case OnFacing: {
        const int direction = line.ParamAt(2);
        if (direction < 0 || direction > 3) return false;
        return scripter.ResolveCharacter(line.ParamAt(1)).Facing == direction;
    }
    case OnVehicle: {
        const TLcfgParty& player = PlayerCharacter();
        // p1 counts vehicles from 0 and VehicleKind from 1. InVehicle is tested as well, so the
        // kind alone does not satisfy the condition.
        return player.InVehicle() && player.VehicleKind == line.ParamAt(1) + 1;
    }
    case OnStartedByKey:
        return scripter.Top().StartedByKey != 0;
    case OnMusicLooped:
        return HasMusicLooped();
    case OnTimer2:
        return TimerCondition(1, line);
    default:
        return false;
    }
}

} // namespace tavrel
