// What the script commands read of one runtime actor (variable operands, branch conditions): the effective
// values of the actor table, 0 or false for an actor that does not exist.
#pragma once

#include <string>

namespace tavrel {

enum class TActorFigure { Level, Exp, Hp, Sp, MaxHp, MaxSp, Attack, Defence, Spirit, Agility };

// 0 for an actor that does not exist.
int ActorFigure(int actorId, TActorFigure figure);
// Item id in equipment slot 0 to 4 (0: empty, or no such actor).
int ActorEquipment(int actorId, int slot);
bool ActorExists(int actorId);
std::string ActorName(int actorId);
bool ActorKnowsSkill(int actorId, int skillId);
bool ActorHasEquipped(int actorId, int itemId);
bool ActorHasState(int actorId, int stateId);

} // namespace tavrel
