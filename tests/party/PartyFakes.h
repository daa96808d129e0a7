// Small hand-made actors and world for the party tests.
#pragma once

#include <array>
#include <map>
#include <string>

#include "party/PartyLinks.h"
#include "platform/Errors.h"

namespace tavrel::test {

// Plain fields back the read-only interface, so a test changes what the party code sees by
// assigning a field between two calls, for example Acts = false.
struct TFakeActor : IPartyMember {
    int Id = 0;
    std::string Face;
    int Face_Index = 0;
    int LevelValue = 1;
    int HpValue = 10, MaxHpValue = 10, SpValue = 0, MaxSpValue = 0;
    int Agility = 10;
    bool Acts = true;
    std::array<int, 5> Equipment{};
    bool MayUse = true;

    int ActorId() const override { return Id; }
    std::string FaceName() const override { return Face; }
    int FaceIndex() const override { return Face_Index; }
    int Level() const override { return LevelValue; }
    int Hp() const override { return HpValue; }
    int MaxHp() const override { return MaxHpValue; }
    int Sp() const override { return SpValue; }
    int MaxSp() const override { return MaxSpValue; }
    int EffectiveAgility() const override { return Agility; }
    bool CanAct() const override { return Acts; }
    // at() throws std::out_of_range for a slot outside 0 to 4. A negative slot becomes a huge
    // size_t in the cast and fails the same check.
    int EquipmentAt(int slot) const override { return Equipment.at(static_cast<std::size_t>(slot)); }
    bool MayUseItem(int) const override { return MayUse; }
};

struct TFakeRoster : IActorRoster {
    std::map<int, TFakeActor> Actors;
    // A second Add with the same id rewrites the face but keeps the other fields, such as Acts.
    // The returned reference stays valid while more actors are added, because std::map does not
    // move its nodes.
    TFakeActor& Add(int id, std::string face = {}, int faceIndex = 0) {
        TFakeActor& actor = Actors[id];
        actor.Id = id;
        actor.Face = std::move(face);
        actor.Face_Index = faceIndex;
        return actor;
    }
    IPartyMember& MemberById(int id) override {
        // Looked up with find, since Actors[id] would silently create the actor instead of
        // reporting an unknown id.
        auto found = Actors.find(id);
        if (found == Actors.end()) throw ETavrelError("Odwołanie do zdarzenia: Bohater - nie istnieje.");
        return found->second;
    }
};

struct TFakeWorld : IPartyWorld {
    int Refreshes = 0;
    int LeaderGraphicTaken = 0;
    int TeleportTargets = 1;
    bool EscapeTarget = false;
    bool InVehicle = false;
    void RefreshMapEvents() override { ++Refreshes; }
    int KnownTeleportTargets() const override { return TeleportTargets; }
    bool HasEscapeTarget() const override { return EscapeTarget; }
    bool PartyInVehicle() const override { return InVehicle; }
    void TakeLeaderGraphic() override { ++LeaderGraphicTaken; }
};

} // namespace tavrel::test
