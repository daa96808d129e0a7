// What the party record asks of the runtime actors and of the map world, which live above or beside it.
#pragma once

#include <string>

namespace tavrel {

// One runtime actor as the party's figures and menus see it. The runtime actor record implements it.
class IPartyMember {
public:
    virtual ~IPartyMember() = default;
    virtual int ActorId() const = 0;
    // The effective name: the actor's override, else the database's.
    virtual std::string Name() const { return {}; }
    // The effective face: the actor's override, else the database's.
    virtual std::string FaceName() const = 0;
    virtual int FaceIndex() const = 0;
    virtual int Level() const = 0;
    virtual int Hp() const = 0;
    virtual int MaxHp() const = 0;
    virtual int Sp() const = 0;
    virtual int MaxSp() const = 0;
    virtual int EffectiveAgility() const = 0;
    virtual bool CanAct() const = 0;
    // Item id in equipment slot 0 to 4, 0 for an empty slot.
    virtual int EquipmentAt(int slot) const = 0;
    // The item's actor list (or class list when the database equips by class) allows this actor.
    virtual bool MayUseItem(int itemId) const = 0;
};

// The runtime actor table, looked up by actor id.
class IActorRoster {
public:
    virtual ~IActorRoster() = default;
    // Raises "Odwołanie do zdarzenia: Bohater - nie istnieje." for an actor that does not exist.
    virtual IPartyMember& MemberById(int actorId) = 0;
};

// The map side of the world, for the party's timers, item rules and save reading.
class IPartyWorld {
public:
    virtual ~IPartyWorld() = default;
    // Every map event chooses its page again.
    virtual void RefreshMapEvents() = 0;
    // Records in the teleport table, the always-present escape record included.
    virtual int KnownTeleportTargets() const = 0;
    virtual bool HasEscapeTarget() const = 0;
    virtual bool PartyInVehicle() const = 0;
    // The player character takes the graphic of the first party member.
    virtual void TakeLeaderGraphic() = 0;
};

} // namespace tavrel
