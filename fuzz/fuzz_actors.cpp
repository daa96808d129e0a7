// The actor table of a save: read, written and read again to the same bytes; then every rule runs on each
// actor read (levels, experience, equipment, states, skills, classes, commands, walking) against a small
// database, with levels, counts and ids as damaged as the bytes make them. No rule may crash, hang or leave
// HP and SP outside their maxima.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LcfMessagePool.h"

namespace {

using namespace tavrel;

// Takes the table by non-const reference because Write is called on it directly; each call starts
// an empty writer, so two results can be compared byte for byte.
std::vector<std::uint8_t> Write(TLcfgPlayer& table) {
    TLcfWriter out;
    table.Write(out);
    return out.Bytes();
}

// Turns a rejected save into false; only ETavrelError counts as a rejection, so an exception of
// another type still ends the run as a failure.
bool Read(TLcfgPlayer& table, std::span<const std::uint8_t> bytes) {
    try {
        TLcfReader in(bytes);
        table.Read(in);
        return true;
    } catch (const ETavrelError&) {
        return false;
    }
}

// Curves lie one after another, CurveLevels entries each, with level 1 first. With scale 7, curve
// 1 at level 3 gets 2 * 7 * 3 = 42 at index CurveLevels + 2. The remainder by 60000 keeps each
// value within 16 bits.
void SetCurves(TParamCurves& curves, int scale) {
    for (int c = 0; c < CurveCount; ++c)
        for (int level = 1; level <= CurveLevels; ++level)
            curves[static_cast<std::size_t>(c * CurveLevels + level - 1)] =
                static_cast<std::uint16_t>((c + 1) * scale * level % 60000);
}

} // namespace

// libFuzzer calls this once before the first input, so the records set here serve the whole run
// and are not rebuilt between inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TDEZEVEROVED& db = Database();
    db.Actors.Resize(4);
    db.Classes.Resize(2);
    db.Skills.Resize(5);
    db.Items.Resize(6);
    db.States.Resize(4);
    db.Attributes.Resize(2);
    db.BattleSettings.BattleCommands.Resize(4);
    for (int id = 1; id <= 4; ++id) {
        TLcfPlayerItem& actor = db.Actors.GetById(id);
        SetCurves(actor.ActorCurves, id * 7);
        // Actor 4's base is close to the 32-bit limit of 2147483647, while the others get 30, 60
        // and 90; actor 3's negative inflation and actor 2's final level of 500 are further
        // extremes.
        actor.ActorExpBase = id == 4 ? 2000000000 : 30 * id;
        actor.ActorExpInflation = id == 3 ? -500 : 20;
        actor.ActorFinalLevel = id == 2 ? 500 : 60;
        actor.ActorCriticalRate = id - 1;
        actor.ActorLearning.Resize(2);
        actor.ActorLearning.GetById(2).LearnLevel = 5;
        actor.ActorLearning.GetById(2).LearnSkill = 3;
    }
    SetCurves(db.Classes.GetById(2).ClassCurves, 11);
    const std::uint8_t types[] = {ItemWeapon,    ItemWeapon,   ItemShield,
                                  ItemAccessory, ItemMedicine, ItemArmour};
    for (int id = 1; id <= 6; ++id) {
        TLcfItemItem& item = db.Items.GetById(id);
        item.ItemType = types[id - 1];
        // Two such items already add up to 4000000000, more than a 32-bit int holds, so summing
        // equipment meets overflow.
        item.ItemAttack = 2000000000;
        item.ItemTwoHanded = id == 2;
        item.ItemCursed = id == 2;
        item.ItemStateMode = 1;
        item.ItemStates = {1, 1, 1, 1};
        item.ItemStateCount = 4;
    }
    db.States.GetById(2).StateMapHpSteps = 1;
    db.States.GetById(2).StateMapHpAmount = 2000000000;
    db.States.GetById(3).StateParamChange = 1;
    db.States.GetById(3).StateAffectsAttack = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TLcfgPartyInfo party;
    static TLcfMessagePool pool;
    TLcfgPlayer first, second;
    for (TLcfgPlayer* table : {&first, &second}) {
        table->SetParty(&party);
        table->SetMessages(&pool);
    }
    if (!Read(first, std::span(data, size))) return 0;
    const auto once = Write(first);
    if (!Read(second, once)) std::abort();
    // Compares the two written forms rather than the input, which may encode the same table
    // differently.
    if (Write(second) != once) std::abort();

    party.GainItem(1, 99);
    party.GainItem(2, 99);
    party.GainItem(3, 99);
    int step = 0;
    for (TLcfgPlayerItem& actor : first) {
        // Mixes three fields of the save, so v can be negative or huge. The masks below still give
        // small ids: for v = -1, v & 7 is 7, beyond the five skills and four states, and 0 occurs
        // too.
        const int v = actor.Exp ^ actor.Hp ^ actor.Level;
        actor.MaxHp();
        actor.EffectiveAttack();
        actor.CriticalChance();
        actor.GainExp(v, true);
        actor.LevelUp(v, true);
        actor.LevelDown(v);
        actor.LoseExp(v);
        actor.ChangeParam(v & 7, v);
        for (int slot = 0; slot < EquipSlots; ++slot) {
            actor.Equip(slot, (v + slot) & 7);
            actor.EquipCandidateAt(slot, v & 3);
        }
        actor.AddState(v & 7);
        actor.RemoveState((v >> 3) & 7);
        actor.LearnSkill(v & 7);
        actor.CanUseSkill(v & 7);
        actor.Damage(v, (v & 1) != 0);
        actor.Heal(v);
        actor.ChangeClass((v >> 4) & 3, (v & 2) != 0, true, (v >> 6) & 3, (v >> 8) & 3);
        actor.ChangeBattleCommand((v >> 2) & 7, (v & 4) != 0);
        // The step count rises per actor, not per input: the first actor walks step 1, the second
        // step 2.
        actor.ApplyWalkingStates(++step);
        actor.BuildBattleItems();
        actor.RecoverAll();
        actor.ClearAfterBattle();
        // The maxima are asked for again here, since level, class and equipment have changed since
        // the first call.
        if (actor.Hp < 0 || actor.Hp > actor.MaxHp() || actor.Sp < 0 || actor.Sp > actor.MaxSp())
            std::abort();
        if (actor.Level < MinLevel || actor.Level > MaxLevelLimit) std::abort();
    }
    // The pool is static and outlives this input, so its messages are dropped before the next one.
    pool.Clear();
    return 0;
}
