/*
 * Resolves the optional pointers of a battle context at the moment of use, so that the same rules
 * run in a battle and outside one: a null party or actor table falls back to the process-wide
 * record, null cues to a show that only plays sounds, and a null troop counts as empty.
 */
#include "battle/BattleContext.h"

#include "battle/LGD_Monster.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"

namespace tavrel {

void IBattleShow::PlaySound(const TLcfSound& sound) {
    System().PlaySound(sound);
}

IBattleShow& QuietBattleShow() {
    static IBattleShow show;
    return show;
}

TLcfgPartyInfo& TBattleContext::PartyRecord() const {
    return Party != nullptr ? *Party : PartyInfo();
}

TLcfgPlayer& TBattleContext::ActorTable() const {
    return Actors != nullptr ? *Actors : tavrel::Actors();
}

IBattleShow& TBattleContext::Cues() const {
    return Show != nullptr ? *Show : QuietBattleShow();
}

int TBattleContext::PartySize() const {
    return PartyRecord().PartySize();
}

TLcfgPlayerItem* TBattleContext::Member(int index) const {
    const int id = PartyRecord().MemberIdAt(index);
    // Ids of 0 or less mean no member, so the actor table is not searched for them.
    return id > 0 ? ActorTable().FindById(id) : nullptr;
}

int TBattleContext::MonsterCount() const {
    return Monsters != nullptr ? Monsters->Count() : 0;
}

TLcfgUnitItem* TBattleContext::MonsterUnit(int index) const {
    return Monsters != nullptr ? Monsters->ItemAt(index) : nullptr;
}

} // namespace tavrel
