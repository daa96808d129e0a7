/*
 * Prepares the running battle scene for a test fight: it stores a battle request, then rebuilds
 * the shared party and its actors from the database's test party. Each member is levelled,
 * equipped and healed before items and music follow. Without a battle scene nothing is changed.
 */
#include "battle/BattleTest.h"

#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/GameServices.h"

namespace tavrel {

void SetupBattleTest(const TBattleTestSetup& setup) {
    TLcfBattleScene* scene = BattleScene();
    if (!scene) return;
    const TDEZEVEROVED& database = Database();
    TBattleRequest request;
    request.BattleTest = true;
    request.Start.TroopId = setup.TroopId;
    request.Start.Formation = setup.Formation;
    request.Start.TerrainId = setup.TerrainId;
    request.Start.CanEscape = true;
    // A terrain's own backdrop is used only for formation 0 with AutoPlacement 1 and a terrain id
    // of at least 1; otherwise the test backdrop applies and the terrain id is dropped to 0.
    if (setup.Formation == 0 && database.BattleSettings.AutoPlacement == 1 && setup.TerrainId >= 1) {
        if (const TLcfGroundItem* terrain = database.Terrains.FindById(setup.TerrainId))
            request.Start.BackdropName = terrain->TerrainBackdrop;
    } else {
        request.Start.BackdropName = database.System.BattleTestBackdrop;
        request.Start.TerrainId = 0;
    }
    scene->Request = request;

    TLcfgPartyInfo& party = PartyInfo();
    while (party.PartySize() > 0)
        party.RemoveMember(party.MemberIdAt(party.PartySize() - 1));
    const TLcfTestPlayer& testParty = database.System.BattleTestParty;
    for (int k = 0; k < testParty.Count(); ++k) {
        const TLcfTestPlayerItem& entry = *testParty.ItemAt(k);
        TLcfgPlayerItem* actor = Actors().FindById(entry.TestActorId);
        if (!actor) continue;
        party.AddMember(entry.TestActorId);
        // Levels restart from 1: an actor at 12 with a test level of 5 goes down 11, then up 4.
        if (actor->Level > 1) actor->LevelDown(actor->Level - 1);
        if (entry.TestLevel > 1) actor->LevelUp(entry.TestLevel - 1, false);
        // All slots are emptied first, so no old piece survives where the test item is 0 or
        // refused.
        for (int slot = 0; slot < EquipSlots; ++slot)
            actor->Unequip(slot);
        for (int slot = 0; slot < EquipSlots; ++slot) {
            const int item = entry.TestEquipmentItem(slot);
            if (item > 0 && actor->CanEquip(slot, item)) actor->SetEquipmentDirect(slot, item);
        }
        actor->RecoverAll();
    }
    // Tops up to 99: holding 30 gains 69.
    for (int item = 1; item <= database.Items.Count(); ++item)
        if (party.CanUseItem(item)) party.GainItem(item, 99 - party.ItemCount(item));
    TLcfgSystem& system = System();
    system.PlaySound(system.BattleStartSound());
    system.PlayMusic(system.BattleMusic(), false);
}

} // namespace tavrel
