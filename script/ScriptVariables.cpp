// Switches, variables and timers, each followed by a page refresh.
#include <algorithm>

#include "audio/Sonmere.h"
#include "data/map/CommandCodes.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/GameServices.h"
#include "platform/Random.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptActors.h"
#include "script/ScriptCommands.h"
#include "script/ScriptConditions.h"
#include "world/LGD_Character.h"

namespace tavrel {

namespace {

// 64-bit, so that Applied can clamp its 64-bit result to plus or minus this value before narrowing
// it.
constexpr std::int64_t VariableLimit = 9999999;

// The process-wide state, fetched once: these commands run in scripts' tightest loops.
TLcfgSystem& Sys() {
    // Bound on the first call and kept for the rest of the run, so System() has to go on meaning
    // the same object.
    static TLcfgSystem& system = System();
    return system;
}

// The ids a switch or variable command changes, in increasing order: p0 0 id p1, 1 ids p1 to p2, 2 the id in
// variable p1. Only ids that can exist are visited.

struct TTargets {
    // The default, 1 to 0, is an empty range: a loop from First to Last makes no pass.
    int First = 1;
    int Last = 0;
};

TTargets TargetsOf(const TLcfEventScriptLine& line, int maxId) {
    // An unknown p0 keeps this reversed pair, which goes to ExistingIds as it is.
    int first = 0, last = -1;
    switch (line.ParamAt(0)) {
    case 0:
        first = last = line.ParamAt(1);
        break;
    case 1:
        first = line.ParamAt(1);
        last = line.ParamAt(2);
        break;
    case 2:
        // The variable is read once, before the command changes anything.
        first = last = Sys().GetVariable(line.ParamAt(1));
        break;
    default:
        break;
    }
    const TIdRange range = ExistingIds(first, last, maxId);
    return {range.First, range.Last};
}

void ChangeSwitches(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgSystem& system = Sys();
    const TTargets targets = TargetsOf(line, MaxSwitchId);
    // 0 turns on, 1 turns off and 2 flips each switch by its own state, so on, off, on becomes
    // off, on, off. Another number changes no switch, but the pages are still refreshed.
    const int operation = line.ParamAt(3);
    for (int id = targets.First; id <= targets.Last; ++id) {
        if (operation == 0)
            system.SetSwitch(id, true);
        else if (operation == 1)
            system.SetSwitch(id, false);
        else if (operation == 2)
            system.SetSwitch(id, !system.GetSwitch(id));
    }
    // Once, after the loop, so that the refresh sees the whole range changed and a long range
    // costs one refresh.
    TLcfgBaseScripter::RefreshPages();
}

// Scripts get the direction as its place on a numeric keypad, not as the Dir constant; a facing
// outside the four gives 0.
int KeypadFacing(int facing) {
    switch (facing) {
    case DirUp:
        return 8;
    case DirRight:
        return 6;
    case DirDown:
        return 2;
    case DirLeft:
        return 4;
    default:
        return 0;
    }
}

int CharacterOperand(TLcfgBaseScripter& s, int reference, int which) {
    // An unknown selector leaves before the character is resolved, so the default case below can
    // only mean 5.
    if (which < 0 || which > 5) return 0;
    TLcfgCharacter& character = s.ResolveCharacter(reference);
    switch (which) {
    case 0:
        return character.MapId;
    case 1:
        return character.X;
    case 2:
        return character.Y;
    case 3:
        return KeypadFacing(character.Facing);
    case 4:
        return character.ScreenX();
    default:
        return character.ScreenY();
    }
}

int ActorOperand(int actor, int which) {
    // The selector is the index into this table, so the order of the entries is part of the script
    // format.
    static constexpr TActorFigure Figures[] = {
        TActorFigure::Level,  TActorFigure::Exp,    TActorFigure::Hp,     TActorFigure::Sp,
        TActorFigure::MaxHp,  TActorFigure::MaxSp,  TActorFigure::Attack, TActorFigure::Defence,
        TActorFigure::Spirit, TActorFigure::Agility};
    if (which >= 0 && which <= 9) return ActorFigure(actor, Figures[which]);
    // Selectors 10 to 14 become equipment places 0 to 4: 12 asks for place 2.
    if (which >= 10 && which <= 14) return ActorEquipment(actor, which - 10);
    return 0;
}

int OtherOperand(int which) {
    TLcfgPartyInfo& party = PartyInfo();
    switch (which) {
    case 0:
        return party.Gold();
    case 1:
        return party.TimerSeconds(0);
    case 2:
        return party.PartySize();
    case 3:
        return Sys().SaveCount;
    case 4:
        return party.BattleCount();
    case 5:
        return party.VictoryCount();
    case 6:
        return party.DefeatCount();
    case 7:
        return party.EscapeCount();
    case 8:
        // Converting a double outside the range of int is undefined, so it is bounded first.
        // Applied later cuts the value to the tighter variable limit.
        return static_cast<int>(std::clamp(MusicPosition(), -1e9, 1e9));
    case 9:
        return party.TimerSeconds(1);
    default:
        return 0;
    }
}

int RandomBetween(int a, int b) {
    // The bounds may come in either order: 5 and 2 give low 2 and a span of 4, both ends counted.
    // The arithmetic is 64-bit because the distance between two ints can exceed an int; such a
    // span is capped at INT32_MAX.
    const std::int64_t low = std::min(a, b), high = std::max(a, b);
    const std::int64_t span = std::min<std::int64_t>(high - low + 1, INT32_MAX);
    return static_cast<int>(low + Random().R(static_cast<int>(span)));
}

// The seven parameters of a variable command, missing ones read as 0. A line with all of them (every line an
// editor writes) is read in place; the per-command copy is only for short lines.
class TVariableParams {
public:
    explicit TVariableParams(const TLcfEventScriptLine& line) {
        if (line.Params.size() >= Count) {
            P_ = line.Params.data();
            return;
        }
        for (int i = 0; i < Count; ++i)
            Padded_[i] = line.ParamAt(i);
        P_ = Padded_;
    }
    std::int32_t operator[](int index) const { return P_[index]; }

private:
    static constexpr int Count = 7;
    std::int32_t Padded_[Count];
    // Points into the line's own parameters or at this object's Padded_, so the line must outlive
    // the object, and the object is used where it was made.
    const std::int32_t* P_;
};

// p[4] chooses the source and with it the meaning of a and b; a source or selector not handled
// here gives 0.
std::int64_t Operand(TLcfgBaseScripter& s, const TVariableParams& p) {
    const int a = p[5], b = p[6];
    switch (p[4]) {
    case 0:
        return a;
    case 1:
        return Sys().GetVariable(a);
    case 2:
        // Two steps: with a = 5 and variable 5 holding 12, the operand is the value of variable
        // 12.
        return Sys().GetVariable(Sys().GetVariable(a));
    case 3:
        return RandomBetween(a, b);
    case 4:
        return b == 0 ? PartyInfo().ItemCount(a) : (b == 1 ? PartyInfo().EquippedCount(a) : 0);
    case 5:
        return ActorOperand(a, b);
    case 6:
        return CharacterOperand(s, a, b);
    case 7:
        return OtherOperand(a);
    case 8:
        // The monster hook is optional; while none is installed the operand is 0.
        if (const auto& figure = Services().MonsterFigure) return figure(a, b);
        return 0;
    default:
        return 0;
    }
}

// One operation on a value; dividing by 0 divides by 1. An unknown operation leaves the value as it is.
std::int32_t Applied(std::int64_t value, int operation, std::int64_t operand) {
    // Limited to division and remainder, since setting to 0 or multiplying by 0 must keep its 0.
    // With value 7 and operand 0, division leaves 7 and remainder gives 0.
    if ((operation == 4 || operation == 5) && operand == 0) operand = 1;
    switch (operation) {
    case 0:
        value = operand;
        break;
    case 1:
        value += operand;
        break;
    case 2:
        value -= operand;
        break;
    case 3:
        value *= operand;
        break;
    case 4:
        // Rounds toward zero, and the remainder below takes the sign of the value: -7 by 2 gives
        // -3 and -1.
        value /= operand;
        break;
    case 5:
        value %= operand;
        break;
    default:
        break;
    }
    // The product of two 32-bit values fits in 64 bits, so nothing is lost before the clamp:
    // 5000000 times 3 is 15000000 and is stored as 9999999.
    return static_cast<std::int32_t>(std::clamp(value, -VariableLimit, VariableLimit));
}

// Takes what the short way in ChangeVariables turns down: ranges, targets named by a variable,
// short lines and the other operand sources. Kept out of line so that its code does not weigh on
// the common path.
[[gnu::noinline]] void ChangeVariablesInGeneral(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgSystem& system = Sys();
    const TVariableParams p(line);
    int first = 0, last = -1;
    switch (p[0]) {
    case 0:
        first = last = p[1];
        break;
    case 1:
        first = p[1];
        last = p[2];
        break;
    case 2:
        first = last = system.GetVariable(p[1]);
        break;
    default:
        break;
    }
    const TIdRange targets = ExistingIds(first, last, MaxVariableId);
    const int operation = p[3];
    // The operand is worked out anew for each target. A random operand is drawn per variable, and
    // an operand variable inside the range is read after its own change: with variables 1 to 3
    // holding 1, 2, 3, adding variable 1 gives 2, 4, 5.
    for (int id = targets.First; id <= targets.Last; ++id)
        system.SetVariable(id, Applied(system.GetVariable(id), operation, Operand(s, p)));
    TLcfgBaseScripter::RefreshPages();
}

void ChangeVariables(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // Most variable commands change one variable by a number or another variable; they take the short way.
    const std::int32_t* p = line.Params.data();
    // The size test must come first, as p is indexed without further checks. The target is checked
    // here because this path does not go through ExistingIds.
    if (line.Params.size() >= 7 && p[0] == 0 && p[1] >= 1 && p[1] <= MaxVariableId &&
        (p[4] == 0 || p[4] == 1)) {
        TLcfgSystem& system = Sys();
        const std::int64_t operand = p[4] == 0 ? p[5] : system.GetVariable(p[5]);
        system.SetVariable(p[1], Applied(system.GetVariable(p[1]), p[3], operand));
        TLcfgBaseScripter::RefreshPages();
        return;
    }
    ChangeVariablesInGeneral(s, line);
}

void Timer(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgPartyInfo& party = PartyInfo();
    const int timer = line.ParamAt(5);
    switch (line.ParamAt(0)) {
    case 0:
        party.SetTimer(timer, ValueByKind(line.ParamAt(1), line.ParamAt(2)));
        break;
    case 1:
        party.StartTimer(timer, line.ParamAt(3) != 0, line.ParamAt(4) != 0);
        break;
    case 2:
        party.StopTimer(timer);
        break;
    default:
        break;
    }
    // Runs for an unknown operation too, like the refresh after switches and variables.
    TLcfgBaseScripter::RefreshPages();
}

} // namespace

void AddVariableCommands(TCommandTable& table) {
    table.Set(Cmd::ChangeSwitches, ChangeSwitches);
    table.Set(Cmd::ChangeVariables, ChangeVariables);
    table.Set(Cmd::Timer, Timer);
}

} // namespace tavrel
