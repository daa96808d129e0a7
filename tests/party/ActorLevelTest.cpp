// Experience curves, the highest level, gaining and losing levels with the skills and the level-up report,
// and class changes.
#include <gtest/gtest.h>

#include "tests/party/ActorFixture.h"

namespace tavrel {
namespace {

// Checks how experience, level, skills and class depend on one another. Each test writes curves
// and learning lists into the database record of actor 1 and then calls Actor(), whose reset
// brings the runtime actor to its initial level. GainExp, LevelUp, LevelDown and ChangeClass then
// move it, and where a report is asked for its text goes to the message pool. Lines() empties that
// pool, so each check sees only the messages since the last one. Levels stay within 1 to 99
// however large the step.
class ActorLevels : public ::testing::Test, public test::TActorWorld {};

// One point on an experience curve: the three curve values from the data, the level asked for, and
// the total experience needed to reach it.
struct TCurveCase {
    int Base, Inflation, Correction, Level, Needed;
};

TEST_F(ActorLevels, ExperienceCurves) {
    // With n = level - 1 the total is n x (Base + Correction) + Inflation x n x (n + 1) / 2. For
    // 30, 20, 0 at level 3 that is 2 x 30 + 20 x 3 = 120. Results are held to 0 to 10000000, and
    // levels 0 and 1 need nothing.
    const TCurveCase cases[] = {
        {30, 20, 0, 2, 50},
        {30, 20, 0, 3, 120},
        {30, 20, 0, 1, 0},
        {30, 20, 0, 0, 0},
        {300, 300, 0, 2, 600},
        {300, 300, 0, 3, 1500},
        {300, 300, 0, 4, 2700},
        {10, 5, 3, 2, 18},
        {10, 5, 3, 5, 102}, // 4 x 13 + 5 x (1 + 2 + 3 + 4)
        {9999999, 0, 0, 2, 9999999},
        {9999999, 0, 0, 3, 10000000},
        {5000000, 1, 0, 3, 10000000},
        {-50, 0, 0, 5, 0}, // a curve from data that goes below 0 needs nothing
        {0, 3000, 0, 99, 10000000},
        {1, 1, 1, 99, 98 * 2 + 4851},
    };
    for (const auto& c : cases) {
        TLcfPlayerItem& data = Database().Actors.GetById(1);
        data.ActorExpBase = c.Base;
        data.ActorExpInflation = c.Inflation;
        data.ActorExpCorrection = c.Correction;
        EXPECT_EQ(Actor().ExpForLevel(c.Level), c.Needed)
            << c.Base << " " << c.Inflation << " " << c.Correction << " level " << c.Level;
    }
}

// The cap on a curve is 10000000, one more than an actor can hold, so a level whose need is capped
// can never be reached and MaxLevel stops below it.
TEST_F(ActorLevels, MaxLevelStopsBelowTheExperienceLimitAndAtTheFinalLevel) {
    struct TCase {
        int Base, FinalLevel, MaxLevel;
    } cases[] = {
        {5000000, 99, 2},                               // level 3 would need 10000000
        {9999999, 99, 2},                               // exactly the limit is reachable
        {10000000, 99, 1},                              // not even level 2
        {30, 99, 99},      {30, 40, 40}, {30, 150, 99}, // final levels from data stay within 1 to 99
        {30, 0, 1},        {30, -7, 1},
    };
    for (const auto& c : cases) {
        TLcfPlayerItem& data = Database().Actors.GetById(1);
        data.ActorExpBase = c.Base;
        // Without inflation a level needs (level - 1) x Base, so base 5000000 puts level 2 at
        // 5000000 and level 3 at 10000000.
        data.ActorExpInflation = 0;
        data.ActorFinalLevel = c.FinalLevel;
        TLcfgPlayerItem& actor = Actor();
        EXPECT_EQ(actor.MaxLevel(), c.MaxLevel) << c.Base << " final " << c.FinalLevel;
        actor.GainExp(MaxExp, false);
        EXPECT_EQ(actor.Level, c.MaxLevel);
        // Experience goes on to its own limit even where the level stopped earlier, for example at
        // final level 40. The second gain below must neither pass the limit nor overflow.
        EXPECT_EQ(actor.Exp, MaxExp);
        actor.GainExp(MaxExp, false);
        EXPECT_EQ(actor.Exp, MaxExp);
    }
}

TEST_F(ActorLevels, LevelsUpAndDownAcrossTheSkillLevelsWithTheReport) {
    Skill(1, "Fire");
    Skill(2, "Ice");
    Skill(3, "Bolt");
    TLcfPlayerItem& data = Database().Actors.GetById(1);
    for (auto [level, skill] : {std::pair{1, 1}, {3, 2}, {5, 3}, {5, 77}}) {
        TLcfPlayerLearningItem& entry = data.ActorLearning.AddNext();
        entry.LearnLevel = level;
        entry.LearnSkill = skill; // skill 77 names no skill and is never learned
    }
    TLcfgPlayerItem& actor = Actor();
    // The reset already learns what the initial level offers, so skill 1 is known before any level
    // is gained.
    EXPECT_EQ(actor.Skills, (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(actor.Hp, 110);

    actor.LevelUp(1, true);
    EXPECT_EQ(actor.Level, 2);
    // Raising the level directly also moves the experience to that level's threshold, 30 + 20 =
    // 50, so the two stay in step.
    EXPECT_EQ(actor.Exp, 50);
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and "\x012" would be read as one character. The empty string closes the report.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hero  Lv\x01"
                                                 "2\x01 up!",
                                                 ""}));
    // Three levels at once give a single level line with the level reached, followed by the skills
    // of all the levels passed, here 3 and 5.
    actor.LevelUp(3, true);
    EXPECT_EQ(actor.Level, 5);
    EXPECT_EQ(actor.Skills, (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hero  Lv\x01"
                                                 "5\x01 up!",
                                                 "Ice learned.", "Bolt learned.", ""}));
    // Down again: the skills stay.
    actor.LevelDown(3);
    EXPECT_EQ(actor.Level, 2);
    EXPECT_EQ(actor.Exp, 50);
    EXPECT_EQ(actor.Skills, (std::vector<std::uint16_t>{1, 2, 3}));
    // HP follow the lower maximum.
    EXPECT_EQ(actor.MaxHp(), 120);
    EXPECT_LE(actor.Hp, 120);
    // Without a level gained and without messages nothing is reported.
    actor.GainExp(10, true);
    actor.LevelUp(2, false);
    EXPECT_EQ(actor.Level, 4);
    EXPECT_TRUE(Lines().empty());
    // Far more levels than exist: clamped, no long loop.
    actor.LevelUp(2000000000, false);
    EXPECT_EQ(actor.Level, 99);
    actor.LevelDown(2000000000);
    EXPECT_EQ(actor.Level, 1);
    EXPECT_EQ(actor.Exp, 0);
    // A negative loss is a gain, and a loss beyond what the actor has stops at 0.
    actor.LoseExp(-5);
    EXPECT_EQ(actor.Exp, 5);
    actor.LoseExp(2000000000);
    EXPECT_EQ(actor.Exp, 0);
}

TEST_F(ActorLevels, ResetStartsAtTheInitialLevelWithItsSkillsHpAndSp) {
    Skill(1);
    Skill(2);
    TLcfPlayerItem& data = Database().Actors.GetById(1);
    data.ActorInitialLevel = 3;
    data.ActorTwoWeapons = 1;
    data.ActorLearning.AddNext().LearnLevel = 3;
    data.ActorLearning.AddNext().LearnLevel = 4;
    // GetAt counts from 0, so this is the second entry, learned at level 4 and thus not yet known
    // at level 3. The first entry keeps its default skill, which the expected list shows to be 1.
    data.ActorLearning.GetAt(1).LearnSkill = 2;
    TLcfgPlayerItem& actor = Actor();
    EXPECT_EQ(actor.Level, 3);
    // All three follow from level 3: experience 2 x 30 + 20 x 3 = 120, HP 100 + 30 and SP 20 + 3.
    EXPECT_EQ(actor.Exp, 120);
    EXPECT_EQ(actor.Hp, 130);
    EXPECT_EQ(actor.Sp, 23);
    EXPECT_EQ(actor.TwoWeapons, 1);
    EXPECT_EQ(actor.Skills, (std::vector<std::uint16_t>{1}));
    // The stored name is a marker meaning that the database text applies; GetName resolves it. In
    // the same way -1 means that no class override is set.
    EXPECT_EQ(actor.Name, UseDatabaseText);
    EXPECT_EQ(actor.GetName(), "Hero");
    EXPECT_EQ(actor.ClassOverride, -1);
    data.ActorInitialLevel = 500;
    EXPECT_EQ(Actor().Level, 99);
}

TEST_F(ActorLevels, ClassChangeLearnsTheNewClassSkillsAndKeepsParameters) {
    Skill(1, "Slash");
    Skill(2, "Heal");
    Skill(3, "Cure");
    TLcfPlayerItem& data = Database().Actors.GetById(1);
    data.ActorLearning.AddNext().LearnSkill = 1;
    TLcfJobItem& priest = Class(2);
    priest.ClassExpBase = 30;
    priest.ClassExpInflation = 20;
    test::SetCurve(priest.ClassCurves, CurveMaxHp, [](int l) { return 50 + 5 * l; });
    test::SetCurve(priest.ClassCurves, CurveAttack, [](int) { return 5; });
    priest.ClassBattleCommands = {4, 5, -1, -1, -1, -1, 0};
    for (auto [level, skill] : {std::pair{1, 2}, {4, 3}}) {
        TLcfPlayerLearningItem& entry = priest.ClassLearning.AddNext();
        entry.LearnLevel = level;
        entry.LearnSkill = skill;
    }
    Item(1, ItemWeapon).ItemAttack = 7;

    // Expected outcomes for an actor at level 5 with the weapon on. Keeping gives 150 and 22,
    // halving gives 75 and 11, clearing takes the class curve at level 5 (50 + 25 and 5), and the
    // last case takes it at level 1 (55 and 5). The weapon's 7 is part of the kept value although
    // the weapon itself has gone.
    struct TCase {
        bool LevelToOne;
        int SkillMode, ParamMode;
        int Level;
        std::vector<std::uint16_t> Skills;
        int MaxHp, Attack;
        std::vector<std::string> Lines;
    } cases[] = {
        // level 5: HP 150, attack 15 + 7 from the weapon; the weapon goes to the inventory
        {false,
         ClassSkillsNew,
         ClassParamsKeep,
         5,
         {2, 3},
         150,
         22,
         {"Hero  Lv\x01"
          "5\x01 up!",
          "Heal learned.", "Cure learned.", ""}},
        {false, ClassSkillsRestore, ClassParamsHalve, 5, {1}, 75, 11, {}},
        {false,
         ClassSkillsBoth,
         ClassParamsClear,
         5,
         {1, 2, 3},
         75,
         5,
         {"Hero  Lv\x01"
          "5\x01 up!",
          "Heal learned.", "Cure learned.", ""}},
        {true, ClassSkillsNew, ClassParamsLevelOne, 1, {2}, 55, 5, {"Heal learned.", ""}},
    };
    for (const auto& c : cases) {
        TLcfgPlayerItem& actor = Actor();
        Party.GainItem(1, 1);
        actor.Equip(SlotWeapon, 1);
        actor.LevelUp(4, false);
        ASSERT_EQ(actor.Level, 5);
        // 140 lies below the 150 of the first case and above the other maxima, so one starting
        // value shows both HP left alone and HP cut to the new maximum.
        actor.Hp = 140;
        actor.ChangeClass(2, c.LevelToOne, true, c.ParamMode, c.SkillMode);
        EXPECT_EQ(actor.ClassOverride, 2);
        EXPECT_EQ(actor.ClassId(), 2);
        EXPECT_EQ(actor.Level, c.Level);
        EXPECT_EQ(actor.Skills, c.Skills);
        EXPECT_EQ(actor.MaxHp(), c.MaxHp);
        EXPECT_EQ(actor.BaseAttack(), c.Attack);
        EXPECT_EQ(actor.Hp, std::min(140, c.MaxHp));
        EXPECT_EQ(actor.EquipmentAt(SlotWeapon), 0);
        EXPECT_EQ(Party.ItemCount(1), 1);
        EXPECT_EQ(actor.BattleCommand(0), 4);
        EXPECT_EQ(actor.BattleCommand(1), 5);
        EXPECT_EQ(Lines(), c.Lines);
        // Empties the inventory, so that the count of 1 in the next pass can come only from that
        // pass's own weapon.
        Party.LoseItem(1, 99);
    }
    // Classes that do not exist are refused.
    TLcfgPlayerItem& actor = Actor();
    actor.ChangeClass(9, false, false, 0, 0);
    actor.ChangeClass(-4, false, false, 0, 0);
    EXPECT_EQ(actor.ClassOverride, -1);
}

TEST_F(ActorLevels, ClassChangeLeavesADeadActorDead) {
    Class(2);
    TLcfgPlayerItem& actor = Actor();
    // Death has set HP to 0. Fitting HP to the new maximum must not lift it to 1, or the actor
    // would have HP while still holding the death state.
    actor.AddState(DeathState);
    actor.ChangeClass(2, false, false, ClassParamsKeep, ClassSkillsNew);
    EXPECT_EQ(actor.Hp, 0);
    EXPECT_TRUE(actor.HasState(DeathState));
}

TEST_F(ActorLevels, BattleCommandsCopyTheDatabaseListBeforeChanging) {
    Database().BattleSettings.BattleCommands.Resize(6);
    Database().Actors.GetById(1).ActorBattleCommands = {1, 2, -1, -1, -1, -1, -1};
    TLcfgPlayerItem& actor = Actor();
    EXPECT_EQ(actor.BattleCommand(1), 2);
    EXPECT_EQ(actor.BattleCommand(6), -1);
    EXPECT_EQ(actor.BattleCommand(-1), -1);
    // A refused id must not even make the private copy, so CustomCommands stays 0 and the database
    // list remains in force.
    actor.ChangeBattleCommand(9, true); // above the number of commands
    EXPECT_EQ(actor.CustomCommands, 0);
    actor.ChangeBattleCommand(4, true);
    // Adding a command that is already there changes nothing. The list is packed to the front,
    // closed by one 0 and filled with -1.
    actor.ChangeBattleCommand(4, true);
    EXPECT_EQ(actor.CustomCommands, 1);
    EXPECT_EQ(actor.Commands, (std::array<std::int32_t, 7>{1, 2, 4, 0, -1, -1, -1}));
    actor.ChangeBattleCommand(5, true);
    EXPECT_EQ(actor.Commands, (std::array<std::int32_t, 7>{1, 2, 4, 5, 0, -1, -1}));
    actor.ChangeBattleCommand(2, false);
    EXPECT_EQ(actor.Commands, (std::array<std::int32_t, 7>{1, 4, 5, 0, -1, -1, -1}));
    // Removing command 0 clears the whole list, and the next command added takes the first place.
    actor.ChangeBattleCommand(0, false);
    EXPECT_EQ(actor.Commands, (std::array<std::int32_t, 7>{0, -1, -1, -1, -1, -1, -1}));
    actor.ChangeBattleCommand(6, true);
    EXPECT_EQ(actor.BattleCommand(0), 6);
}

} // namespace
} // namespace tavrel
