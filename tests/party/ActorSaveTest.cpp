// The actor table as a save keeps it: changed actors come back with every field, and what was read writes the
// same bytes; damaged counts and levels read safely.
#include <gtest/gtest.h>

#include "data/LcfStream.h"
#include "tests/party/ActorFixture.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks that a written actor table reads back the same, and that bad records come into range.
// Write and Read turn a table into bytes and back, and ExpectSameSavedFields compares two actors
// field by field, so a failure points to the field that was lost. The main test changes actors
// through their ordinary methods, reads the bytes into a fresh table and writes that again. The
// others cover what counts as an override, out-of-range values, and Complete, which fits a table
// to the actors in the database.
Bytes Write(TLcfgPlayer& table) {
    TLcfWriter out;
    table.Write(out);
    return {out.Bytes().begin(), out.Bytes().end()};
}

void Read(TLcfgPlayer& table, const Bytes& bytes) {
    TLcfReader in(bytes);
    table.Read(in);
}

// Every saved field of two actors, compared one by one so a failure names the field.
void ExpectSameSavedFields(const TLcfgPlayerItem& a, const TLcfgPlayerItem& b) {
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.CharSprite, b.CharSprite);
    EXPECT_EQ(a.CharIndex, b.CharIndex);
    EXPECT_EQ(a.CharFlags, b.CharFlags);
    EXPECT_EQ(a.FaceSprite, b.FaceSprite);
    EXPECT_EQ(a.FaceIndex, b.FaceIndex);
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.Exp, b.Exp);
    EXPECT_EQ(a.HpMod, b.HpMod);
    EXPECT_EQ(a.SpMod, b.SpMod);
    EXPECT_EQ(a.AttackBonus, b.AttackBonus);
    EXPECT_EQ(a.DefenceBonus, b.DefenceBonus);
    EXPECT_EQ(a.SpiritBonus, b.SpiritBonus);
    EXPECT_EQ(a.AgilityBonus, b.AgilityBonus);
    EXPECT_EQ(a.Skills, b.Skills);
    EXPECT_EQ(a.Equipment, b.Equipment);
    EXPECT_EQ(a.Hp, b.Hp);
    EXPECT_EQ(a.Sp, b.Sp);
    EXPECT_EQ(a.Commands, b.Commands);
    EXPECT_EQ(a.States, b.States);
    EXPECT_EQ(a.CustomCommands, b.CustomCommands);
    EXPECT_EQ(a.ClassOverride, b.ClassOverride);
    EXPECT_EQ(a.Row, b.Row);
    EXPECT_EQ(a.TwoWeapons, b.TwoWeapons);
    EXPECT_EQ(a.LockEquipment, b.LockEquipment);
    EXPECT_EQ(a.AutoBattle, b.AutoBattle);
    EXPECT_EQ(a.StrongGuard, b.StrongGuard);
    EXPECT_EQ(a.BattlerAnimationOverride, b.BattlerAnimationOverride);
}

class ActorSave : public ::testing::Test, public test::TActorWorld {};

TEST_F(ActorSave, ChangedActorsComeBackWithEveryFieldAndTheSameBytes) {
    // Everything the changes below refer to needs a record first: items, skills, a persistent
    // state, a class and five battle commands. Ids without one would be refused, and there would
    // be little to save.
    DbActor(2, "Mira").ActorFaceSet = "Faces";
    DbActor(3, "Tor");
    Item(1, ItemWeapon);
    Item(2, ItemHelmet);
    Skill(4);
    Skill(9);
    State(2, 50).StatePersistence = 1;
    Class(3).ClassBattlerAnimation = 4;
    Database().BattleSettings.BattleCommands.Resize(5);
    Players.NewGame();
    ASSERT_EQ(Players.Count(), 3);

    TLcfgPlayerItem& hero = Players.ActorById(1);
    hero.LevelUp(11, false);
    hero.SetName("Aster");
    hero.SetTitle("Wanderer");
    hero.SetCharSprite("People", 3, true);
    hero.SetFace("Faces", 6);
    Party.GainItem(1, 1);
    Party.GainItem(2, 1);
    hero.Equip(SlotWeapon, 1);
    hero.Equip(SlotHelmet, 2);
    hero.AddState(2);
    hero.ChangeParam(ParamAttack, 12);
    hero.ChangeParam(ParamMaxSp, -3);
    // Learned as 9 and then 4, but expected as {4, 9} after reading: the skill list is ordered by
    // id, not by when a skill was learned.
    hero.LearnSkill(9);
    hero.LearnSkill(4);
    hero.Damage(17, false);
    hero.Row = 1;
    TLcfgPlayerItem& mira = Players.ActorById(2);
    mira.ChangeClass(3, true, false, ClassParamsClear, ClassSkillsRestore);
    mira.ChangeBattleCommand(5, true);
    mira.LockEquipment = 1;

    const Bytes written = Write(Players);
    // The copy is given neither a party nor a message pool, so reading has to work without them.
    TLcfgPlayer copy;
    Read(copy, written);
    ASSERT_EQ(copy.Count(), 3);
    // Actor 3 was never changed, which covers an actor still at its database state.
    for (int id = 1; id <= 3; ++id)
        ExpectSameSavedFields(copy.ActorById(id), Players.ActorById(id));
    EXPECT_EQ(copy.ActorById(1).GetName(), "Aster");
    EXPECT_EQ(copy.ActorById(1).Skills, (std::vector<std::uint16_t>{4, 9}));
    EXPECT_EQ(copy.ActorById(1).Level, 12);
    EXPECT_EQ(copy.ActorById(1).CharSpriteTranslucent(), true);
    // ShownStates is not among the fields compared above, so it is checked here: after reading it
    // must list the held state again.
    EXPECT_EQ(copy.ActorById(1).ShownStates[0], 2);
    EXPECT_EQ(copy.ActorById(2).BattlerAnimationOverride, 4);
    // Writing the copy again catches what the field comparison cannot, such as a chunk dropped on
    // reading or written differently the second time.
    EXPECT_EQ(Write(copy), written);
}

TEST_F(ActorSave, NamesAndLooksEqualToTheDatabaseAreNotOverrides) {
    TLcfPlayerItem& data = Database().Actors.GetById(1);
    data.ActorCharSet = "Hero";
    data.ActorCharIndex = 2;
    data.ActorFaceSet = "Faces";
    TLcfgPlayerItem& actor = Actor();
    actor.SetName("Hero");
    EXPECT_EQ(actor.Name, UseDatabaseText);
    actor.SetCharSprite("Hero", 2, false);
    EXPECT_TRUE(actor.CharSprite.empty());
    // Sprite and index still equal the database, but the translucency differs, so the sprite name
    // is now stored as an override as well.
    actor.SetCharSprite("Hero", 2, true);
    EXPECT_EQ(actor.CharSprite, "Hero");
    EXPECT_EQ(actor.CharFlags, 3);
    actor.SetFace("Faces", 0);
    EXPECT_TRUE(actor.FaceSprite.empty());
    EXPECT_EQ(actor.FaceName(), "Faces");
}

TEST_F(ActorSave, DamagedCountsAndLevelsReadSafely) {
    TLcfgPlayerItem& actor = Actor();
    actor.Level = 5000;
    actor.SkillCount = 3;
    actor.Skills = {1};
    // Written as stored, with a count larger than its block and a level no game has.
    TLcfWriter record;
    // The qualified name calls the writer of TLcfgUnitItem even if the derived class has its own,
    // which keeps the mismatched count in the bytes.
    actor.TLcfgUnitItem::WriteChunks(record);
    TLcfReader in(record.Bytes());
    TLcfgPlayer table;
    TLcfgPlayerItem& read = table.FindOrCreate(1);
    read.ReadChunks(in);
    // The count follows what the block really holds, one skill, and not the 3 that was written.
    EXPECT_EQ(read.SkillCount, 1);
    EXPECT_EQ(read.Skills, (std::vector<std::uint16_t>{1}));
    // The level is kept as read, and the rules bring it into range before they go over levels.
    EXPECT_EQ(read.Level, 5000);
    EXPECT_EQ(read.MaxHp(), 100 + 10 * 99);
    // The level is limited, not worked out anew from experience: 1 point alone would be worth only
    // level 1.
    read.GainExp(1, false);
    EXPECT_EQ(read.Level, 99);
    read.Level = INT32_MIN;
    // INT32_MIN + INT32_MAX is -1, which is then raised to level 1. The sum must not wrap around
    // on the way.
    read.LevelUp(INT32_MAX, false);
    EXPECT_EQ(read.Level, 1);
    read.Level = INT32_MAX;
    // Class 0 means no class and is accepted, and the change brings the level into range too.
    read.ChangeClass(0, false, false, ClassParamsKeep, ClassSkillsRestore);
    EXPECT_EQ(read.Level, 99);
}

TEST_F(ActorSave, CompletionAddsMissingActorsAtTheirDatabaseState) {
    DbActor(2, "Mira").ActorInitialLevel = 7;
    TLcfgPlayer table;
    table.SetParty(&Party);
    table.FindOrCreate(1).Level = 30;
    table.FindOrCreate(4);
    // Actor 1 exists and keeps level 30, actor 2 is missing and is added at its initial level 7,
    // and actor 4 has no database record and is dropped. That leaves two.
    table.Complete();
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.ActorById(1).Level, 30);
    EXPECT_EQ(table.ActorById(2).Level, 7);
    EXPECT_THROW(table.ActorById(4), EMissingRecord);
    try {
        table.ActorById(0);
    } catch (const EMissingRecord& e) {
        // The message is compared byte for byte, so the Polish letters here need the same encoding
        // as in the code that builds it.
        EXPECT_STREQ(e.what(), "Odwołanie do zdarzenia: Bohater - nie istnieje.");
    }
}

} // namespace
} // namespace tavrel
