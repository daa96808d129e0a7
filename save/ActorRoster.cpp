/*
 * Presents the saved actor records through the party's member interface. A view refers to its
 * record and works out parameters on each call, from the database curve at the record's level plus
 * the record's own modifier, so a change to the record shows at once. The roster hands out one
 * view per record and keeps it for as long as the table holds that record at the same address.
 * StartActor gives a record its starting level, HP and SP.
 */
#include "save/ActorRoster.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/LD_Database.h"
#include "save/LGD_Player.h"

namespace tavrel {

namespace {

// An actor the database lacks gives 0. A level outside 1 to CurveLevels reads the nearest end of
// the curve, so level 0 counts as level 1.
int Curve(const TLcfgPlayerItem& actor, int curve) {
    const TLcfPlayerItem* data = Database().Actors.FindById(actor.Id);
    return data ? data->CurveValue(curve, std::clamp(actor.Level, 1, CurveLevels)) : 0;
}

class TActorView final : public IPartyMember {
public:
    explicit TActorView(TLcfgPlayerItem& actor) : Actor(actor), Id(actor.Id) {}
    int ActorId() const override { return Id; }
    std::string Name() const override { return Actor.EffectiveName(); }
    std::string FaceName() const override { return Actor.EffectiveFaceName(); }
    int FaceIndex() const override { return Actor.EffectiveFaceIndex(); }
    int Level() const override { return Actor.Level; }
    int Hp() const override { return Actor.Hp; }
    int MaxHp() const override { return Curve(Actor, CurveMaxHp) + Actor.HpMod; }
    int Sp() const override { return Actor.Sp; }
    int MaxSp() const override { return Curve(Actor, CurveMaxSp) + Actor.SpMod; }
    int EffectiveAgility() const override { return Curve(Actor, CurveAgility) + Actor.AgilityBonus; }
    bool CanAct() const override { return Actor.Hp > 0; }
    int EquipmentAt(int slot) const override {
        return slot >= 0 && slot < 5 ? Actor.Equipment[static_cast<std::size_t>(slot)] : 0;
    }
    bool MayUseItem(int) const override { return true; }
    TLcfgPlayerItem& Actor;
    // A copy, because the roster looks a view up by id when its record may already be gone and
    // Actor must not be read.
    const int Id;
};

class TActorRoster final : public IActorRoster {
public:
    IPartyMember& ActorById(int actorId) override {
        TLcfgPlayerItem& actor = Actors().GetById(actorId);
        // Records are remade by resets and loads; views of records gone are dropped unread.
        std::erase_if(Views, [](const auto& view) { return Actors().FindById(view->Id) != &view->Actor; });
        for (auto& view : Views)
            if (&view->Actor == &actor) return *view;
        // Held by pointer, so growth of the vector does not move a view already handed out; the
        // reference ends when a later call drops that view.
        Views.push_back(std::make_unique<TActorView>(actor));
        return *Views.back();
    }
    std::vector<std::unique_ptr<TActorView>> Views;
};

} // namespace

void StartActor(TLcfgPlayerItem& actor) {
    const TLcfPlayerItem* data = Database().Actors.FindById(actor.Id);
    if (!data) return;
    actor.Level = std::clamp(data->ActorInitialLevel, 1, CurveLevels);
    // Curve reads actor.Level, so the level has to be set first.
    actor.Hp = Curve(actor, CurveMaxHp);
    actor.Sp = Curve(actor, CurveMaxSp);
}

IActorRoster& ActorRoster() {
    static TActorRoster roster;
    return roster;
}

} // namespace tavrel
