// The party and battle tables inside the database file: written by our writer, read back, and
// what a database that lacks them holds.

#include <gtest/gtest.h>

#include "data/LD_Database.h"

namespace tavrel {
namespace {

TEST(TablesDatabase, TablesSurviveTheDatabaseFile) {
    auto db = std::make_unique<TDEZEVEROVED>();
    // These two sizes are the limits to which writing cuts the rank and attribute lists below: 3
    // states and 2 attributes.
    db->States.Resize(3);
    db->Attributes.Resize(2);
    TLcfPlayerItem& actor = db->Actors.FindOrCreate(2);
    actor.ActorName = "Hero";
    actor.ActorClass = 1;
    actor.ActorStateRankCount = 5;
    // Five ranks for three states: writing cuts them to {0, 1, 2} and then drops the trailing 2,
    // the default rank, which leaves {0, 1}.
    actor.ActorStateRanks = {0, 1, 2, 4, 4};
    actor.ActorLearning.FindOrCreate(1).LearnSkill = 7;
    db->Classes.FindOrCreate(1).ClassBattleCommands[0] = 3;
    TLcfItemItem& item = db->Items.FindOrCreate(1);
    item.ItemType = ItemWeapon;
    item.ItemAttribCount = 4;
    // Cut to the two attributes, this becomes {0, 1}. The 1 at the end stays, as it is not a
    // default here.
    item.ItemAttribs = {0, 1, 1, 1};
    db->Skills.FindOrCreate(1).SkillSound.SoundName = "Fire";
    TLcfMonsterItem& monster = db->Monsters.FindOrCreate(1);
    monster.MonsterMaxHp = 250;
    // A new monster already has action 1, so id 2 adds a second action beside it.
    monster.MonsterActions.FindOrCreate(2).ActionKind = ActionKindSkill;
    TLcfMonGroupItem& troop = db->Troops.FindOrCreate(1);
    troop.TroopMembers.FindOrCreate(1).MemberMonster = 1;
    TLcfEventScriptList script;
    script.Clear();
    script.AppendLine({10110, 0, "Boo", {}});
    script.AppendLine({0, 0, "", {}});
    // GetById throws for an id that does not exist, so the lines from here on rely on new records
    // bringing their default children: page 1 of a troop, frame 3 of the 20 in an animation, pose
    // 2 of a battler set and battle command 1.
    troop.TroopEventPages.GetById(1).Script = script;
    troop.TroopEventPages.GetById(1).PageTrigger.TriggerFlags = TriggerOnTurn;
    db->Animations.GetById(1).AnimationFrames.GetById(3).FrameCells.FindOrCreate(1).CellZoom = 150;
    db->BattlerAnimations.GetById(1).BattlerPoses.GetById(2).PoseGraphic = "Knight";
    db->BattleSettings.ContinueAfterDefeat = 1;
    db->BattleSettings.BattleCommands.GetById(1).CommandName = "Attack";

    auto bytes = db->WriteFile();
    auto back = std::make_unique<TDEZEVEROVED>();
    back->ReadFile(bytes);

    const TLcfPlayerItem& a = back->Actors.GetById(2);
    EXPECT_EQ(a.ActorName, "Hero");
    EXPECT_EQ(a.ActorClass, 1);
    // Cut to the database's three states before writing.
    EXPECT_EQ(a.ActorStateRanks, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(a.ActorLearning.GetById(1).LearnSkill, 7);
    EXPECT_EQ(back->Classes.GetById(1).BattleCommandAt(0), 3);
    EXPECT_EQ(back->Items.GetById(1).ItemAttribs, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(back->Items.GetById(1).EquipSlotOfItem(), 0);
    EXPECT_EQ(back->Skills.GetById(1).SkillSound.SoundName, "Fire");
    EXPECT_EQ(back->Monsters.GetById(1).MonsterMaxHp, 250);
    EXPECT_EQ(back->Monsters.GetById(1).MonsterActions.GetById(2).ActionKind, ActionKindSkill);
    const TLcfBattleEventPageItem& page = back->Troops.GetById(1).TroopEventPages.GetById(1);
    EXPECT_EQ(page.Script.LineAt(0).String, "Boo");
    EXPECT_EQ(page.PageTrigger.TriggerFlags, TriggerOnTurn);
    EXPECT_EQ(back->Animations.GetById(1).AnimationFrames.GetById(3).FrameCells.GetById(1).CellZoom, 150);
    EXPECT_EQ(back->BattlerAnimations.GetById(1).BattlerPoses.GetById(2).PoseGraphic, "Knight");
    EXPECT_EQ(back->BattleSettings.ContinueAfterDefeat, 1);
    EXPECT_EQ(back->BattleSettings.BattleCommands.GetAt(0).CommandName, "Attack");
    // The lists were cut by the first write, so writing the database that was read back has
    // nothing more to cut and must give the same bytes.
    EXPECT_EQ(back->WriteFile(), bytes);
}

TEST(TablesDatabase, DatabaseWithoutTheTablesHoldsOneDefaultRecordOfEach) {
    auto db = std::make_unique<TDEZEVEROVED>();
    // Only record 5 is added, without filling the ids between. Together with the default record 1
    // that makes the count of 2 checked after the read.
    db->Actors.FindOrCreate(5);
    const std::vector<std::uint8_t> headerOnly{0x0B, 'D', 'E', 'Z', 'E', 'V', 'E', 'R', 'O', 'V', 'E', 'D'};
    // The input ends right after the length byte and its 11 letters, without even a closing 0.
    // That is accepted as a file with no chunks.
    db->ReadFile(headerOnly);
    // Tables absent from the file keep what they held.
    EXPECT_EQ(db->Actors.Count(), 2);
    db->ResetDatabase();
    EXPECT_EQ(db->Actors.Count(), 1);
    EXPECT_EQ(db->States.GetById(1).StateRestriction, RestrictCannotAct);
    EXPECT_EQ(db->Monsters.GetById(1).MonsterActions.Count(), 1);
    EXPECT_EQ(db->Troops.GetById(1).TroopEventPages.Count(), 1);
    EXPECT_EQ(db->Animations.GetAt(0).AnimationFrames.Count(), 20);
    EXPECT_EQ(db->BattlerAnimations.GetAt(0).BattlerPoses.GetAt(4).PoseName, "Śmierć");
    EXPECT_EQ(db->BattleSettings.BattleCommands.Count(), 1);
    // The reset leaves id 1 alone in the table, so asking for id 2 raises an error instead of
    // creating a record, as FindOrCreate would.
    EXPECT_THROW(db->Actors.GetById(2), EMissingRecord);
}

} // namespace
} // namespace tavrel
