// The list windows' questions about one runtime actor: its skills, what it may use, its info line.
#include "party/LGD_Player.h"
#include "ui/GameWindowSources.h"

namespace tavrel {

namespace {

// Answers questions about one runtime actor, looking its id up again on each call, so no pointer
// is kept between calls. ActorOf gives null for an id of 0 or less and for one the table lacks,
// and the methods then answer 0, false or a default info line.
TLcfgPlayerItem* ActorOf(int actorId) {
    return actorId > 0 ? Actors().FindById(actorId) : nullptr;
}

} // namespace

int TGameWindowContent::SkillCount(int actorId) {
    const TLcfgPlayerItem* actor = ActorOf(actorId);
    return actor != nullptr ? static_cast<int>(actor->Skills.size()) : 0;
}

int TGameWindowContent::SkillAt(int actorId, int index) {
    const TLcfgPlayerItem* actor = ActorOf(actorId);
    // An index outside the list gives 0 instead of reading past it: with three skills, 0 to 2 give
    // a skill id and 3 gives 0.
    if (actor == nullptr || index < 0 || index >= static_cast<int>(actor->Skills.size())) return 0;
    return actor->Skills[static_cast<std::size_t>(index)];
}

bool TGameWindowContent::CanUseSkill(int actorId, int skillId) {
    TLcfgPlayerItem* actor = ActorOf(actorId);
    return actor != nullptr && actor->CanUseSkill(skillId);
}

bool TGameWindowContent::HalfSpCost(int actorId) {
    const TLcfgPlayerItem* actor = ActorOf(actorId);
    return actor != nullptr && actor->HalfSpCost();
}

TActorInfoLine TGameWindowContent::ActorInfo(int actorId) {
    TActorInfoLine line;
    const TLcfgPlayerItem* actor = ActorOf(actorId);
    // The caller gets the line with its default values, so it needs no separate test for a missing
    // actor.
    if (actor == nullptr) return line;
    line.Name = actor->GetName();
    line.Level = actor->Level;
    line.Condition = actor->ConditionText();
    line.ConditionColor = actor->ConditionColour();
    line.Hp = actor->Hp;
    line.MaxHp = actor->MaxHp();
    line.HpColor = actor->HpColour();
    line.Sp = actor->Sp;
    line.MaxSp = actor->MaxSp();
    line.SpColor = actor->SpColour();
    return line;
}

} // namespace tavrel
