#include "script/ScriptActors.h"

#include <algorithm>

#include "data/LD_Database.h"
#include "save/LGD_Player.h"

namespace tavrel {

namespace {

int Curve(const TLcfgPlayerItem& actor, int curve) {
    const TLcfPlayerItem* data = Database().Actors.FindById(actor.Id);
    return data ? data->CurveValue(curve, std::clamp(actor.Level, 1, CurveLevels)) : 0;
}

} // namespace

int ActorFigure(int actorId, TActorFigure figure) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    if (!actor) return 0;
    // Stand-in until the actors issue: the parameters are the class curve plus the actor's bonus, without
    // what equipment and states add.
    switch (figure) {
    case TActorFigure::Level:
        return actor->Level;
    case TActorFigure::Exp:
        return actor->Exp;
    case TActorFigure::Hp:
        return actor->Hp;
    case TActorFigure::Sp:
        return actor->Sp;
    case TActorFigure::MaxHp:
        return Curve(*actor, CurveMaxHp) + actor->HpMod;
    case TActorFigure::MaxSp:
        return Curve(*actor, CurveMaxSp) + actor->SpMod;
    case TActorFigure::Attack:
        return Curve(*actor, CurveAttack) + actor->AttackBonus;
    case TActorFigure::Defence:
        return Curve(*actor, CurveDefence) + actor->DefenceBonus;
    case TActorFigure::Spirit:
        return Curve(*actor, CurveSpirit) + actor->SpiritBonus;
    case TActorFigure::Agility:
        return Curve(*actor, CurveAgility) + actor->AgilityBonus;
    }
    return 0;
}

int ActorEquipment(int actorId, int slot) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    if (!actor || slot < 0 || slot >= 5) return 0;
    return actor->Equipment[static_cast<std::size_t>(slot)];
}

bool ActorExists(int actorId) {
    return Actors().FindById(actorId) != nullptr;
}

std::string ActorName(int actorId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor ? actor->EffectiveName() : std::string();
}

bool ActorKnowsSkill(int actorId, int skillId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor && skillId > 0 &&
           std::find(actor->Skills.begin(), actor->Skills.end(), skillId) != actor->Skills.end();
}

bool ActorHasEquipped(int actorId, int itemId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor && itemId > 0 &&
           std::find(actor->Equipment.begin(), actor->Equipment.end(), itemId) != actor->Equipment.end();
}

bool ActorHasState(int actorId, int stateId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    if (!actor || stateId < 1 || stateId > static_cast<int>(actor->States.size())) return false;
    return actor->States[static_cast<std::size_t>(stateId - 1)] != 0;
}

} // namespace tavrel
