// Rules of the actor, class, skill, item and state records beyond plain reading and writing:
// reset values, list lookups past their ends, and how lists are cut before writing.

#include <gtest/gtest.h>

#include <map>

#include "data/tables/IdByteList.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_Job.h"
#include "data/tables/LD_Player.h"
#include "data/tables/LD_Skill.h"
#include "data/tables/LD_Status.h"
#include "tests/data/ChunkBytes.h"

namespace tavrel {
namespace {

using namespace test;

TEST(TablesPartySide, ActorWithoutCurvesHasHpOneAndSpZeroAtEveryLevel) {
    TLcfPlayerItem actor;
    actor.ActorCurves.fill(7);
    Read(actor, {0x01, 0x01, 'A', 0x00});
    EXPECT_EQ(actor.ActorName, "A");
    for (int level : {1, 50, 99}) {
        EXPECT_EQ(actor.CurveValue(CurveMaxHp, level), 1);
        EXPECT_EQ(actor.CurveValue(CurveMaxSp, level), 0);
        EXPECT_EQ(actor.CurveValue(CurveAgility, level), 1);
    }
    EXPECT_EQ(actor.CurveValue(CurveMaxHp, 0), 0);
    EXPECT_EQ(actor.CurveValue(CurveMaxHp, 100), 0);
    EXPECT_EQ(actor.CurveValue(6, 1), 0);
    EXPECT_EQ(actor.CurveValue(-1, 1), 0);
    // Level 2 of curve 3 (defence) is element 3 * 99 + 1.
    actor.ActorCurves[3 * 99 + 1] = 321;
    EXPECT_EQ(actor.CurveValue(CurveDefence, 2), 321);
}

TEST(TablesPartySide, EquipmentAndBattleCommandsOutsideTheirSlots) {
    TLcfPlayerItem actor;
    actor.ActorInitialEquipment = {11, 12, 13, 14, 15};
    EXPECT_EQ(actor.InitialEquipment(0), 11);
    EXPECT_EQ(actor.InitialEquipment(4), 15);
    EXPECT_EQ(actor.InitialEquipment(5), 0);
    EXPECT_EQ(actor.InitialEquipment(-1), 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(actor.ActorBattleCommands[static_cast<std::size_t>(i)], -1);
    actor.ActorBattleCommands = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(actor.BattleCommandAt(5), 6);
    EXPECT_EQ(actor.BattleCommandAt(6), -1);
    EXPECT_EQ(actor.BattleCommandAt(-1), -1);

    TLcfJobItem job;
    EXPECT_EQ(job.ClassBattleCommands, (TBattleCommandIds{-1, -1, -1, -1, -1, -1, 0}));
    EXPECT_EQ(job.BattleCommandAt(6), -1);
    EXPECT_EQ(job.CurveValue(CurveMaxSp, 10), 0);
    EXPECT_EQ(job.CurveValue(CurveAttack, 10), 1);
}

TEST(TablesPartySide, RankBeyondTheListIsC) {
    TLcfPlayerItem actor;
    Read(actor, {71, 1, 3, 72, 3, 0, 4, 1, 0});
    EXPECT_EQ(actor.StateRank(1), 0);
    EXPECT_EQ(actor.StateRank(3), 1);
    EXPECT_EQ(actor.StateRank(5), 2);
    EXPECT_EQ(actor.StateRank(0), 2);
    EXPECT_EQ(actor.AttribRank(1), 2);

    TLcfJobItem job;
    Read(job, {73, 1, 1, 74, 1, 4, 0});
    EXPECT_EQ(job.AttribRank(1), 4);
    EXPECT_EQ(job.AttribRank(2), 2);
    EXPECT_EQ(job.StateRank(1), 2);
}

// A count chunk that disagrees with its block: the smaller one governs reading and writing.
TEST(TablesPartySide, CountAndBlockThatDisagree) {
    TLcfPlayerItem actor;
    // Count 5 over a block of 2; then count 1 over a block of 3.
    Read(actor, {71, 1, 5, 72, 2, 0, 1, 73, 1, 1, 74, 3, 4, 4, 4, 0});
    EXPECT_EQ(actor.StateRank(2), 1);
    EXPECT_EQ(actor.StateRank(3), 2);
    EXPECT_EQ(actor.AttribRank(1), 4);
    EXPECT_EQ(actor.AttribRank(2), 2);
    auto chunks = Chunks(Write(actor));
    EXPECT_EQ(chunks[71], TBytes{2});
    EXPECT_EQ(chunks[72], (TBytes{0, 1}));
    EXPECT_EQ(chunks[73], TBytes{1});
    EXPECT_EQ(chunks[74], TBytes{4});

    // Negative counts mean empty lists.
    TLcfItemItem item;
    Read(item, {61, 5, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 62, 1, 0, 0});
    EXPECT_TRUE(item.ActorMayUse(1));
    EXPECT_EQ(EffectiveListCount(item.ItemActorCount, item.ItemActors), 0);
    // The item's actor list is never cut, and a count above its block stays as read.
    item.ItemActorCount = 4;
    item.ItemActors = {1, 0};
    chunks = Chunks(Write(item));
    EXPECT_EQ(chunks[61], TBytes{4});
    EXPECT_EQ(chunks[62], (TBytes{1, 0}));
    EXPECT_FALSE(item.ActorMayUse(2));
    EXPECT_TRUE(item.ActorMayUse(3));
}

// The rank list is first cut to the number of states, and only then after its last entry that
// is not C, so no written list ends in C.
TEST(TablesPartySide, RankListIsCutToTheStatesFirstThenAfterTheLastNonC) {
    TLcfPlayer actors;
    TLcfPlayerItem& actor = actors.FindOrCreate(1);
    actor.ActorStateRankCount = 4;
    actor.ActorStateRanks = {1, 2, 2, 3};
    actor.ActorAttribRankCount = 3;
    actor.ActorAttribRanks = {2, 0, 2};
    actors.CutLists(2, 5);
    EXPECT_EQ(actor.ActorStateRanks, TBytes{1});
    EXPECT_EQ(actor.ActorStateRankCount, 1);
    EXPECT_EQ(actor.ActorAttribRanks, (TBytes{2, 0}));

    // Without a database limit, writing still drops the trailing C entries.
    TLcfJobItem job;
    job.ClassStateRankCount = 5;
    job.ClassStateRanks = {3, 2, 4, 2, 2};
    auto chunks = Chunks(Write(job));
    EXPECT_EQ(chunks[71], TBytes{3});
    EXPECT_EQ(chunks[72], (TBytes{3, 2, 4}));
    // A list of nothing but C is written empty.
    job.ClassAttribRankCount = 2;
    job.ClassAttribRanks = {2, 2};
    chunks = Chunks(Write(job));
    EXPECT_EQ(chunks.count(73), 0u);
    EXPECT_EQ(chunks[74], TBytes{});
}

TEST(TablesPartySide, MembershipBeyondTheList) {
    TLcfItemItem item;
    item.ItemActorCount = 3;
    item.ItemActors = {1, 0, 1};
    item.ItemStateCount = 3;
    item.ItemStates = {1, 0, 1};
    item.ItemClassCount = 2;
    item.ItemClasses = {0, 1};
    EXPECT_TRUE(item.ActorMayUse(7));
    EXPECT_FALSE(item.ActorMayUse(2));
    EXPECT_TRUE(item.HasState(3));
    EXPECT_FALSE(item.HasState(7));
    EXPECT_FALSE(item.HasAttrib(1));
    EXPECT_FALSE(item.ClassMayUse(1));
    EXPECT_TRUE(item.ClassMayUse(2));
    EXPECT_TRUE(item.ClassMayUse(3));

    TLcfSkillItem skill;
    skill.SkillAttribCount = 1;
    skill.SkillAttribs = {1};
    EXPECT_TRUE(skill.HasAttrib(1));
    EXPECT_FALSE(skill.HasAttrib(2));
    EXPECT_FALSE(skill.HasState(1));
}

// Only the state and attribute lists are cut; who may use an item is written as it is.
TEST(TablesPartySide, ItemListsCutOnlyForStatesAndAttributes) {
    TLcfItem items;
    TLcfItemItem& item = items.FindOrCreate(1);
    item.ItemActorCount = 4;
    item.ItemActors = {1, 1, 0, 0};
    item.ItemClassCount = 3;
    item.ItemClasses = {1, 0, 0};
    item.ItemStateCount = 4;
    item.ItemStates = {0, 1, 0, 0};
    item.ItemAttribCount = 3;
    item.ItemAttribs = {1, 1, 1};
    items.CutLists(10, 2);
    auto chunks = Chunks(Write(item));
    EXPECT_EQ(chunks[61], TBytes{4});
    EXPECT_EQ(chunks[62], (TBytes{1, 1, 0, 0}));
    EXPECT_EQ(chunks[72], TBytes{3});
    EXPECT_EQ(chunks[73], (TBytes{1, 0, 0}));
    EXPECT_EQ(chunks[63], TBytes{2});
    EXPECT_EQ(chunks[64], (TBytes{0, 1}));
    EXPECT_EQ(chunks[65], TBytes{2});
    EXPECT_EQ(chunks[66], (TBytes{1, 1}));

    TLcfSkill skills;
    TLcfSkillItem& skill = skills.FindOrCreate(1);
    skill.SkillStateCount = 3;
    skill.SkillStates = {1, 1, 1};
    skills.CutLists(1, 0);
    EXPECT_EQ(skill.SkillStates, TBytes{1});
    chunks = Chunks(Write(skill));
    EXPECT_EQ(chunks[42], TBytes{1});
    EXPECT_EQ(chunks[44], TBytes{});
}

TEST(TablesPartySide, ItemKinds) {
    struct TCase {
        std::uint8_t Type;
        std::uint8_t TwoHanded;
        int Slot;
        bool Armour;
        bool TwoHandedWeapon;
    };
    for (const TCase& c : {TCase{ItemCommon, 0, -1, false, false}, TCase{ItemWeapon, 0, 0, false, false},
                           TCase{ItemWeapon, 1, 0, false, true}, TCase{ItemShield, 1, 1, true, false},
                           TCase{ItemArmour, 0, 2, true, false}, TCase{ItemHelmet, 0, 3, true, false},
                           TCase{ItemAccessory, 0, 4, true, false}, TCase{ItemMedicine, 0, -1, false, false},
                           TCase{ItemSwitchOn, 0, -1, false, false}, TCase{200, 0, -1, false, false}}) {
        TLcfItemItem item;
        item.ItemType = c.Type;
        item.ItemTwoHanded = c.TwoHanded;
        EXPECT_EQ(item.EquipSlotOfItem(), c.Slot) << int(c.Type);
        EXPECT_EQ(item.IsArmour(), c.Armour) << int(c.Type);
        EXPECT_EQ(item.IsTwoHandedWeapon(), c.TwoHandedWeapon) << int(c.Type);
    }
    TLcfSkillItem skill;
    for (auto [type, normal] : std::vector<std::pair<std::uint8_t, bool>>{
             {0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {9, true}}) {
        skill.SkillType = type;
        EXPECT_EQ(skill.IsNormalSkill(), normal) << int(type);
    }
}

TEST(TablesPartySide, ItemsAndSkillsStartWithOneBattlerAnimationEntry) {
    TLcfItemItem item;
    TLcfSkillItem skill;
    for (TLcfCBAData* table : {&item.ItemBattlerAnimations, &skill.SkillBattlerAnimations}) {
        ASSERT_EQ(table->Count(), 1);
        EXPECT_EQ(table->ItemAt(0)->Id, 1);
        EXPECT_EQ(table->ItemAt(0)->CbaPose, 1);
        EXPECT_EQ(table->ItemAt(0)->CbaSpeed, 3);
    }
    // An empty entry table read from a file stays empty.
    Read(item, {70, 1, 0, 0});
    EXPECT_EQ(item.ItemBattlerAnimations.Count(), 0);
}

TEST(TablesPartySide, ResetStateTableHoldsTheDeathState) {
    TLcfStatus states;
    states.Resize(1);
    const TLcfStatusItem& death = states.GetById(1);
    EXPECT_EQ(death.StateRestriction, RestrictCannotAct);
    EXPECT_EQ(death.StatePriority, 100);
    EXPECT_EQ(death.StatePersistence, 1);
    EXPECT_EQ(death.StateColor, 5);

    TLcfStatusItem& other = states.FindOrCreate(2);
    EXPECT_EQ(other.StateRestriction, RestrictNone);
    EXPECT_EQ(other.StatePriority, 50);
    EXPECT_EQ(other.StatePersistence, 0);
    EXPECT_EQ(other.StateColor, 6);
}

// State 1 resets to colour 5 and priority 100 while the table's write defaults are 6 and 50.
// Its own values are what is left out, so every value it holds reads back unchanged.
TEST(TablesPartySide, DeathStateKeepsEveryColourAndPriorityThroughWriting) {
    TLcfStatus states;
    states.Resize(2);
    TLcfStatusItem& death = states.GetById(1);
    TLcfStatusItem& other = states.GetById(2);

    auto chunks = Chunks(Write(death));
    EXPECT_EQ(chunks.count(3), 0u);
    EXPECT_EQ(chunks.count(4), 0u);
    EXPECT_EQ(chunks[2], TBytes{1});
    EXPECT_EQ(chunks[5], TBytes{1});

    death.StateColor = 6;
    death.StatePriority = 50;
    chunks = Chunks(Write(death));
    EXPECT_EQ(chunks[3], (TBytes{6}));
    EXPECT_EQ(chunks[4], (TBytes{50}));

    TLcfWriter out;
    states.Write(out);
    TLcfStatus copy;
    TLcfReader in(out.Bytes());
    copy.Read(in);
    EXPECT_EQ(copy.GetById(1).StateColor, 6);
    EXPECT_EQ(copy.GetById(1).StatePriority, 50);
    EXPECT_EQ(copy.GetById(2).StateColor, 6);
    EXPECT_EQ(copy.GetById(2).StatePriority, 50);

    // A death state stored without chunks 3 and 4 (as any writer leaves it) has its own values.
    chunks = Chunks(Write(other));
    EXPECT_EQ(chunks.count(3), 0u);
    Read(death, {0});
    EXPECT_EQ(death.StateColor, 5);
    EXPECT_EQ(death.StatePriority, 100);
}

} // namespace
} // namespace tavrel
