// Gold, items, the party and the actors: the commands that change them, with the page refreshes and the
// game-over check that follow.
#include <algorithm>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/Random.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptConditions.h"
#include "world/LGD_Party.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

// Out-of-range values stop at the nearest int bound, where a bare cast would wrap them.
int Clamp64(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void CheckGameOverOnMap() {
    if (System().ActiveScene != SceneMap) return;
    if (TLcfFieldScene* scene = FieldScene()) scene->CheckGameOver();
}

// The target actors of p0 and p1: 0 every member in party order, 1 actor p1, 2 the actor whose id is in
// variable p1. Ids that name no actor are skipped. The game-over check follows on the map.
template <class TChange> void ForTargets(const TLcfEventScriptLine& line, TChange change) {
    // The ids are collected in full before a change runs, so a change that writes the variable
    // named by p1 cannot redirect the targets.
    std::vector<int> ids;
    switch (line.ParamAt(0)) {
    case 0:
        for (int i = 0; i < PartyInfo().PartySize(); ++i)
            ids.push_back(PartyInfo().MemberIdAt(i));
        break;
    case 1:
        ids.push_back(line.ParamAt(1));
        break;
    case 2:
        ids.push_back(System().GetVariable(line.ParamAt(1)));
        break;
    default:
        break;
    }
    for (const int id : ids)
        if (TLcfgPlayerItem* actor = Actors().FindById(id)) change(*actor);
    // Checked once after the loop and not per actor, so every target gets its change even when an
    // earlier one has already fallen.
    CheckGameOverOnMap();
}

void ChangeGold(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // Kind p1 0 takes p2 itself as the amount, 1 takes the value of variable p2, and other kinds
    // give 0. An operation p0 other than 0 or 1 changes nothing.
    const int amount = ValueByKind(line.ParamAt(1), line.ParamAt(2));
    if (line.ParamAt(0) == 0)
        PartyInfo().GainGold(amount);
    else if (line.ParamAt(0) == 1)
        PartyInfo().LoseGold(amount);
}

void ChangeItems(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int itemId = ValueByKind(line.ParamAt(1), line.ParamAt(2));
    const int amount = ValueByKind(line.ParamAt(3), line.ParamAt(4));
    // An id no item has would sit in the inventory and fail every window that names it.
    if (Database().Items.FindById(itemId) != nullptr) {
        if (line.ParamAt(0) == 0)
            PartyInfo().GainItem(itemId, amount);
        else if (line.ParamAt(0) == 1)
            PartyInfo().LoseItem(itemId, amount);
    }
    TLcfgBaseScripter::RefreshPages();
}

void ChangeParty(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int actorId = ValueByKind(line.ParamAt(1), line.ParamAt(2));
    if (line.ParamAt(0) == 0) {
        // Only joining asks whether the actor exists, since the id may come from a variable; a
        // removal passes it on as it is.
        if (Actors().FindById(actorId) != nullptr) PartyInfo().AddMember(actorId);
    } else if (line.ParamAt(0) == 1) {
        PartyInfo().RemoveMember(actorId);
    }
    // The follow-ups come after the change so that they work on the new party, and they run even
    // when nobody joined or left.
    PlayerCharacter().RefreshGraphic();
    TLcfgBaseScripter::RefreshPages();
    CheckGameOverOnMap();
}

void ChangeClass(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // The parameters do not go in line order: p2, p3, p6, p5, p4, with p3 and p6 turned into
    // flags. p4 and p5 are both ints, so exchanging them would still compile.
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        actor.ChangeClass(line.ParamAt(2), line.ParamAt(3) != 0, line.ParamAt(6) != 0, line.ParamAt(5),
                          line.ParamAt(4));
    });
}

void ChangeBattleCommands(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        actor.ChangeBattleCommand(line.ParamAt(2), line.ParamAt(3) != 0);
    });
}

void ChangeExperience(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int amount = ValueByKind(line.ParamAt(3), line.ParamAt(4));
    const bool show = line.ParamAt(5) != 0;
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        // A p2 other than 0 is a loss. The show flag p5 matters for a gain only; LoseExp does not
        // take it.
        if (line.ParamAt(2) == 0)
            actor.GainExp(amount, show);
        else
            actor.LoseExp(amount);
    });
}

void ChangeLevel(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int amount = ValueByKind(line.ParamAt(3), line.ParamAt(4));
    const bool show = line.ParamAt(5) != 0;
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        if (line.ParamAt(2) == 0)
            actor.LevelUp(amount, show);
        else
            actor.LevelDown(amount);
    });
}

void ChangeParameters(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // Held in 64 bits because the smallest int has no positive counterpart: -2147483648 negated is
    // 2147483648, which Clamp64 brings to 2147483647. In plain int the negation would overflow.
    const std::int64_t amount = ValueByKind(line.ParamAt(4), line.ParamAt(5));
    const int change = Clamp64(line.ParamAt(2) == 0 ? amount : -amount);
    ForTargets(line, [&](TLcfgPlayerItem& actor) { actor.ChangeParam(line.ParamAt(3), change); });
}

void ChangeSkills(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int skillId = ValueByKind(line.ParamAt(3), line.ParamAt(4));
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        if (line.ParamAt(2) == 0)
            actor.LearnSkill(skillId);
        else
            actor.ForgetSkill(skillId);
    });
}

// The slot an equip command puts the item in: the item's own, except that a weapon goes to the second hand
// of a two-weapon actor whose first hand holds a weapon and whose second is empty, when neither is
// two-handed.
int SlotForItem(const TLcfgPlayerItem& actor, const TLcfItemItem& item) {
    const int slot = item.EquipSlotOfItem();
    // The second hand is SlotShield, so a shield worn there counts as occupied and the new weapon
    // goes to the first hand.
    if (slot != SlotWeapon || actor.TwoWeapons == 0 || actor.EquipmentAt(SlotShield) != 0) return slot;
    const TLcfItemItem* held = Database().Items.FindById(actor.EquipmentAt(SlotWeapon));
    if (held == nullptr || held->ItemType != ItemWeapon || held->IsTwoHandedWeapon() ||
        item.IsTwoHandedWeapon())
        return slot;
    return SlotShield;
}

void ChangeEquipment(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    if (line.ParamAt(2) == 0) {
        // The item is looked up once, but the slot is chosen per actor, since their hands can
        // differ. An unknown id equips nobody, though ForTargets still makes its game-over check.
        const TLcfItemItem* item = Database().Items.FindById(ValueByKind(line.ParamAt(3), line.ParamAt(4)));
        ForTargets(line, [&](TLcfgPlayerItem& actor) {
            if (item == nullptr) return;
            const int slot = SlotForItem(actor, *item);
            if (slot >= 0) actor.Equip(slot, item->Id);
        });
        return;
    }
    // When p2 is not 0, p3 is a slot and not an item kind. EquipSlots itself, one past the last
    // slot, empties all of them; values beyond the range do nothing.
    const int slot = line.ParamAt(3);
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        if (slot == EquipSlots)
            for (int s = 0; s < EquipSlots; ++s)
                actor.Unequip(s);
        else if (slot >= 0 && slot < EquipSlots)
            actor.Unequip(slot);
    });
}

void ChangeHp(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int amount = ValueByKind(line.ParamAt(3), line.ParamAt(4));
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        if (line.ParamAt(2) == 0)
            actor.Heal(amount);
        else
            actor.Damage(amount, line.ParamAt(5) != 0);
    });
}

void ChangeSp(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int amount = ValueByKind(line.ParamAt(3), line.ParamAt(4));
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        if (line.ParamAt(2) == 0)
            actor.GainSp(amount);
        else
            actor.LoseSp(amount);
    });
}

void ChangeState(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        if (line.ParamAt(2) == 0)
            actor.AddState(line.ParamAt(3));
        else
            actor.RemoveState(line.ParamAt(3));
    });
}

void FullRecovery(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    ForTargets(line, [](TLcfgPlayerItem& actor) { actor.RecoverAll(); });
}

void DamageActors(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // 64-bit operands, because a factor times an effective value can exceed an int before the
    // division brings it down.
    const std::int64_t base = line.ParamAt(2), defenceFactor = line.ParamAt(3),
                       spiritFactor = line.ParamAt(4);
    const int variance = std::clamp(line.ParamAt(5), 0, 10);
    ForTargets(line, [&](TLcfgPlayerItem& actor) {
        // Each reduction is divided on its own and drops its fraction. Base 100, both factors 40,
        // defence 50 and spirit 60 give 100 - 2000/400 - 2400/800 = 100 - 5 - 3 = 92.
        std::int64_t damage = base - defenceFactor * actor.EffectiveDefence() / 400 -
                              spiritFactor * actor.EffectiveSpirit() / 800;
        // Strong defence ends at 0 and not in negative damage. The upper bound, half the int
        // range, leaves room for the variance added below.
        damage = std::clamp<std::int64_t>(damage, 0, INT32_MAX / 2);
        if (variance > 0) {
            // Variance counts tenths of the damage: 92 with variance 4 gives 368/10 = 36, so R
            // gets 37 and 18, half the spread, is taken off its result. The lower bound of 1 lets
            // small damage vary too; the upper one keeps spread + 1 within int.
            const std::int64_t spread =
                std::clamp<std::int64_t>(damage * variance / 10, 1, INT32_MAX / 2 - 1);
            damage += Random().R(static_cast<int>(spread + 1)) - spread / 2;
        }
        const int dealt = Clamp64(damage);
        // Each target writes the same variable, so after several actors it holds the figure of the
        // last one. It is the computed damage, stored before the actor takes it.
        if (line.ParamAt(6) != 0) System().SetVariable(line.ParamAt(7), dealt);
        actor.Damage(dealt, true);
    });
}

// Takes the actor id straight from p0, without the target kinds or the game-over check of
// ForTargets. Callers must handle nullptr.
TLcfgPlayerItem* NamedActor(const TLcfEventScriptLine& line) {
    return Actors().FindById(line.ParamAt(0));
}

void ChangeActorName(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    if (TLcfgPlayerItem* actor = NamedActor(line)) actor->SetName(line.String);
}

void ChangeActorTitle(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    if (TLcfgPlayerItem* actor = NamedActor(line)) actor->SetTitle(line.String);
}

void ChangeActorGraphic(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    if (TLcfgPlayerItem* actor = NamedActor(line))
        actor->SetCharSprite(line.String, line.ParamAt(1), line.ParamAt(2) != 0);
    PlayerCharacter().RefreshGraphic();
}

void ChangeActorFace(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgPlayerItem* actor = NamedActor(line);
    if (actor == nullptr) return;
    actor->SetFace(line.String, line.ParamAt(1));
    // Comes after SetFace, so that the reload finds the new face and not the old one.
    PartyInfo().ReloadFaces(actor->Id);
}

} // namespace

// Set is called without a gate and MakeTable lists none of these codes, so it leaves them at
// TMessageGate::None.
void AddActorCommands(TCommandTable& table) {
    table.Set(Cmd::ChangeGold, ChangeGold);
    table.Set(Cmd::ChangeItems, ChangeItems);
    table.Set(Cmd::ChangeParty, ChangeParty);
    table.Set(Cmd::ChangeClass, ChangeClass);
    table.Set(Cmd::ChangeBattleCommands, ChangeBattleCommands);
    table.Set(Cmd::ChangeExperience, ChangeExperience);
    table.Set(Cmd::ChangeLevel, ChangeLevel);
    table.Set(Cmd::ChangeParameters, ChangeParameters);
    table.Set(Cmd::ChangeSkills, ChangeSkills);
    table.Set(Cmd::ChangeEquipment, ChangeEquipment);
    table.Set(Cmd::ChangeHp, ChangeHp);
    table.Set(Cmd::ChangeSp, ChangeSp);
    table.Set(Cmd::ChangeState, ChangeState);
    table.Set(Cmd::FullRecovery, FullRecovery);
    table.Set(Cmd::DamageActors, DamageActors);
    table.Set(Cmd::ChangeActorName, ChangeActorName);
    table.Set(Cmd::ChangeActorTitle, ChangeActorTitle);
    table.Set(Cmd::ChangeActorGraphic, ChangeActorGraphic);
    table.Set(Cmd::ChangeActorFace, ChangeActorFace);
}

} // namespace tavrel
