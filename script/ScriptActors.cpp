/*
 * Answers questions about one actor for the script code. The functions keep no state: they look
 * the actor up by id at the time of the call, so a result reflects the actor as it is then, and a
 * missing actor gives a neutral value instead of an error.
 */
#include "script/ScriptActors.h"

#include "party/LGD_Player.h"

namespace tavrel {

int ActorFigure(int actorId, TActorFigure figure) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    // This 0 looks the same as a real figure of 0, so a caller that compares with a minimum asks
    // ActorExists first, as ActorCondition does.
    if (!actor) return 0;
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
        return actor->MaxHp();
    case TActorFigure::MaxSp:
        return actor->MaxSp();
    case TActorFigure::Attack:
        return actor->EffectiveAttack();
    case TActorFigure::Defence:
        return actor->EffectiveDefence();
    case TActorFigure::Spirit:
        return actor->EffectiveSpirit();
    case TActorFigure::Agility:
        return actor->EffectiveAgility();
    }
    return 0;
}

int ActorEquipment(int actorId, int slot) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor ? actor->EquipmentAt(slot) : 0;
}

bool ActorExists(int actorId) {
    return Actors().FindById(actorId) != nullptr;
}

std::string ActorName(int actorId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    // An empty name does not prove that the actor is missing; ActorExists does.
    return actor ? actor->GetName() : std::string();
}

bool ActorKnowsSkill(int actorId, int skillId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor && actor->KnowsSkill(skillId);
}

bool ActorHasEquipped(int actorId, int itemId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor && actor->IsEquipped(itemId);
}

bool ActorHasState(int actorId, int stateId) {
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor && actor->HasState(stateId);
}

} // namespace tavrel
