// Gold, items, the party and the actor commands as small scripts: caps, ignored cases, operands by variable,
// the targets, damage with the defence factors, and the game-over check on the map.
#include "gfx/GeneratedSheets.h"
#include "party/LGD_Player.h"
#include "party/LcfMessagePool.h"
#include "tests/party/ActorFixture.h"
#include "tests/party/TestGameFolder.h"
#include "tests/script/ScriptFixture.h"
#include "ui/LcfMessageWindow.h"

namespace tavrel::test {
namespace {

// Feeds short command lists to the foreground interpreter and checks what they leave behind in the
// party, the actors, the variables and the message pool. The fixture adds to ScriptWorld a game
// folder with character and face sheets, and a small database of five actors, four items, three
// skills and three states, so that larger ids serve as missing records. Flat curves keep the
// expected figures easy to work out by hand. The party, actors and database are shared by the
// whole process, so SetUp rebuilds them for each test and TearDown empties them again. Targets,
// operands and amounts are passed as bare numbers in the parameter lists.
class ScriptActorCommands : public ScriptWorld {
protected:
    ScriptActorCommands() : Game("script_actors") {
        for (const char* sheet : {"People", "Travellers"})
            Game.AddPicture("CharSet", sheet, 288, 256, [](int x, int y) { return (x + y) % 7; });
        Game.AddFaceSet("Faces");
    }
    void SetUp() override {
        // The base class comes first because it resets the system state and the party. The records
        // are then written into an empty database, and only after that does Actors().NewGame()
        // run, since the actors take their starting values from those records.
        ScriptWorld::SetUp();
        Database().ResetDatabase();
        for (int id = 1; id <= 5; ++id) {
            TLcfPlayerItem& actor = Database().Actors.FindOrCreate(id);
            actor.ActorName = "actor" + std::to_string(id);
            actor.ActorCharSet = "People";
            // The index equals the actor id, so a test can tell from the player's GraphicIndex
            // which actor is leading the party.
            actor.ActorCharIndex = id;
            // Maximum HP is 100 plus the level, so a new actor at level 1 has 101. The HP figures
            // in the tests start from that number.
            SetCurve(actor.ActorCurves, CurveMaxHp, [](int l) { return 100 + l; });
            SetCurve(actor.ActorCurves, CurveMaxSp, [](int) { return 30; });
            // These four stay at 100 on every level, so a level change cannot shift the damage and
            // parameter results.
            for (int c : {CurveAttack, CurveDefence, CurveSpirit, CurveAgility})
                SetCurve(actor.ActorCurves, c, [](int) { return 100; });
            actor.ActorExpBase = 30;
            actor.ActorExpInflation = 20;
        }
        Database().Items.Resize(4);
        Database().Items.GetById(1).ItemType = ItemWeapon;
        Database().Items.GetById(2).ItemType = ItemWeapon;
        Database().Items.GetById(3).ItemType = ItemHelmet;
        Database().Skills.Resize(3);
        Database().Skills.GetById(2).SkillName = "Spark";
        Database().States.Resize(3);
        Database().Vocabulary.SetTerm(123, "Lv");
        Database().Vocabulary.SetTerm(36, " up");
        Database().Vocabulary.SetTerm(37, " learned");
        Actors().NewGame();
        PartyInfo().SetActorRoster(&Actors());
        MessagePool().Clear();
    }
    void TearDown() override {
        // The party is emptied while the actors it was given in SetUp still hold their data. The
        // database goes last, after the base class has cleared its common events.
        PartyInfo().StartNewGame({}, 0);
        Actors().Clear();
        MessagePool().Clear();
        ScriptWorld::TearDown();
        Database().ResetDatabase();
    }
    // Script() adds the end line and the interpreter gets a single frame, so the expectations
    // after a call hold only for commands that finish without waiting.
    void Run(std::vector<TLcfEventScriptLine> lines) { RunForeground(Script(lines)); }
    TLcfgPlayerItem& Actor(int id) { return Actors().ActorById(id); }
    TTestGameFolder Game;
    // The order matters: the first id to join an empty party becomes the leader, whose look the
    // player character takes.
    void Join(std::initializer_list<int> ids) {
        for (int id : ids)
            PartyInfo().AddMember(id);
    }
};

TEST_F(ScriptActorCommands, GoldIsCappedAndNeverNegative) {
    System().SetVariable(4, 250);
    struct TCase {
        // Parameters are the operation (0 adds, 1 removes), the operand kind (0 a constant, 1 a
        // variable) and the operand. With variable 4 at 250, 100 becomes 350 when adding and 0
        // when removing. The last case adds the largest 32-bit value to 5, which would wrap round
        // if summed in 32 bits before the cap is applied.
        int Start;
        std::vector<std::int32_t> Params;
        int Gold;
    } cases[] = {
        {999000, {0, 0, 5000}, 999999},  {100, {1, 0, 5000}, 0}, {100, {0, 1, 4}, 350}, {100, {1, 1, 4}, 0},
        {100, {2, 0, 5}, 100}, // neither add nor remove
        {100, {0, 7, 5}, 100}, // an operand kind that gives 0
        {5, {0, 0, 2147483647}, 999999},
    };
    for (const auto& c : cases) {
        // Gold stops at 0, so losing the maximum empties the purse whatever the previous case left
        // in it.
        PartyInfo().LoseGold(MaxGold);
        PartyInfo().GainGold(c.Start);
        // L() takes only an initializer list, so parameters held in a vector are assigned to the
        // line afterwards.
        TLcfEventScriptLine line = L(Cmd::ChangeGold);
        line.Params = c.Params;
        Run({line});
        EXPECT_EQ(PartyInfo().Gold(), c.Gold) << c.Start << " " << c.Params[0];
    }
}

TEST_F(ScriptActorCommands, ItemsAreCappedAndRefreshThePages) {
    // Page 2 shows only while the party holds item 3.
    TLcfgEventItem& event = AddEvent(1, 2, 2, {Script({}), Script({})});
    GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(2).PageCondition.ConditionFlags =
        ConditionOnItem;
    GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(2).PageCondition.ConditionItem = 3;
    // AddEvent has already made the event live before the condition was written, so the page has
    // to be chosen again to take it into account.
    event.SelectPage();
    EXPECT_EQ(event.PageIndex(), 1);

    System().SetVariable(1, 3);
    System().SetVariable(2, 150);
    // Both the item and the amount come from variables here: item 3, 150 pieces, held at 99. The
    // page must change from the command alone, as the test does not call SelectPage again.
    Run({L(Cmd::ChangeItems, {0, 1, 1, 1, 2})});
    EXPECT_EQ(PartyInfo().ItemCount(3), 99);
    EXPECT_EQ(event.PageIndex(), 2);
    Run({L(Cmd::ChangeItems, {1, 0, 3, 0, 98})});
    EXPECT_EQ(PartyInfo().ItemCount(3), 1);
    // An item no record has, and nothing to remove, are ignored.
    Run({L(Cmd::ChangeItems, {0, 0, 9, 0, 5}), L(Cmd::ChangeItems, {1, 0, 2, 0, 5})});
    // Only item 3 is counted. Item 9 has no record, and removing item 2 while none is held must
    // not create an entry for it.
    EXPECT_EQ(PartyInfo().ItemKindCount(), 1);
    Run({L(Cmd::ChangeItems, {1, 0, 3, 0, 1})});
    EXPECT_EQ(event.PageIndex(), 1);
}

TEST_F(ScriptActorCommands, PartyHoldsFourWithoutDuplicatesAndTheLeaderGivesTheLook) {
    System().SetVariable(3, 5);
    // In order: 2 joins, the repeated 2 and the unknown 99 are ignored, 3 joins, variable 3 brings
    // in 5, and 4 fills the last place. Actor 1 then finds the party full, and 3 is already in it.
    Run({L(Cmd::ChangeParty, {0, 0, 2}), L(Cmd::ChangeParty, {0, 0, 2}), L(Cmd::ChangeParty, {0, 0, 99}),
         L(Cmd::ChangeParty, {0, 0, 3}), L(Cmd::ChangeParty, {0, 1, 3}), L(Cmd::ChangeParty, {0, 0, 4}),
         L(Cmd::ChangeParty, {0, 0, 1}), L(Cmd::ChangeParty, {0, 0, 3})});
    ASSERT_EQ(PartyInfo().PartySize(), 4);
    EXPECT_EQ(PartyInfo().MemberIdAt(0), 2);
    EXPECT_EQ(PartyInfo().MemberIdAt(1), 3);
    EXPECT_EQ(PartyInfo().MemberIdAt(2), 5);
    EXPECT_EQ(PartyInfo().MemberIdAt(3), 4);
    EXPECT_EQ(PlayerCharacter().GraphicName, "People");
    EXPECT_EQ(PlayerCharacter().GraphicIndex, 2);
    // Removing the leader moves actor 3 to the front, which changes the player's look. Actor 1
    // never got in, so its removal leaves the size at three.
    Run({L(Cmd::ChangeParty, {1, 0, 2}), L(Cmd::ChangeParty, {1, 0, 1})});
    EXPECT_EQ(PartyInfo().PartySize(), 3);
    EXPECT_EQ(PlayerCharacter().GraphicIndex, 3);
}

TEST_F(ScriptActorCommands, TargetsAreTheMembersAnActorOrTheActorInAVariable) {
    Join({1, 2});
    System().SetVariable(7, 4);
    System().SetVariable(8, 2);
    Run({L(Cmd::ChangeLevel, {0, 0, 0, 0, 2, 0}),   // every member: +2
         L(Cmd::ChangeLevel, {1, 3, 0, 0, 5, 0}),   // actor 3: +5
         L(Cmd::ChangeLevel, {2, 7, 0, 1, 8, 0}),   // actor in variable 7, by variable 8: +2
         L(Cmd::ChangeLevel, {1, 42, 0, 0, 5, 0}),  // no such actor
         L(Cmd::ChangeLevel, {1, 1, 1, 0, 1, 0})}); // actor 1 down one
    // Actor 1 gains two levels with the party and loses one by itself: 1 + 2 - 1 = 2. Actors 3 and
    // 4 change without being members, and actor 5, which no line names, stays at level 1.
    EXPECT_EQ(Actor(1).Level, 2);
    EXPECT_EQ(Actor(2).Level, 3);
    EXPECT_EQ(Actor(3).Level, 6);
    EXPECT_EQ(Actor(4).Level, 3);
    EXPECT_EQ(Actor(5).Level, 1);
}

TEST_F(ScriptActorCommands, ExperienceAndLevelsReportThroughThePool) {
    Database().Actors.GetById(1).ActorLearning.AddNext().LearnLevel = 3;
    Database().Actors.GetById(1).ActorLearning.GetAt(0).LearnSkill = 2;
    Run({L(Cmd::ChangeExperience, {1, 1, 0, 0, 120, 1})});
    EXPECT_EQ(Actor(1).Level, 3);
    // The interpreter moves the pooled report into the message window as one page.
    EXPECT_EQ(MessagePool().Count(), 0);
    const std::vector<std::string>& lines = MessageWindow().Lines;
    // Rising from level 1 to 3 in one command gives a single level line naming the final level,
    // followed by one line for the skill learned there.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("actor1"), std::string::npos);
    EXPECT_NE(lines[0].find("3"), std::string::npos);
    EXPECT_NE(lines[1].find("Spark learned"), std::string::npos);
    MessageWindow().Close();
    Run({L(Cmd::ChangeExperience, {1, 1, 1, 0, 100, 1}), L(Cmd::ChangeLevel, {1, 2, 0, 0, 4, 0})});
    EXPECT_EQ(Actor(1).Level, 1);
    // 120 - 100 leaves 20 points, too few for level 2, so the level falls with the experience.
    EXPECT_EQ(Actor(1).Exp, 20);
    EXPECT_EQ(Actor(2).Level, 5);
    EXPECT_EQ(MessagePool().Count(), 0);
}

TEST_F(ScriptActorCommands, ParametersSkillsStatesAndRecovery) {
    System().SetVariable(5, 40);
    Run({L(Cmd::ChangeParameters, {1, 1, 0, 0, 0, 25}), // max HP + 25
         L(Cmd::ChangeParameters, {1, 1, 1, 2, 1, 5}),  // attack - variable 5
         L(Cmd::ChangeParameters, {1, 1, 0, 9, 0, 5}),  // no such parameter
         L(Cmd::ChangeSkills, {1, 1, 0, 0, 2}), L(Cmd::ChangeSkills, {1, 1, 0, 0, 3}),
         L(Cmd::ChangeSkills, {1, 1, 0, 0, 77}), L(Cmd::ChangeSkills, {1, 1, 1, 0, 3}),
         L(Cmd::ChangeState, {1, 1, 0, 2}), L(Cmd::ChangeState, {1, 1, 0, 55}),
         L(Cmd::ChangeSp, {1, 1, 1, 0, 100})});
    TLcfgPlayerItem& actor = Actor(1);
    EXPECT_EQ(actor.MaxHp(), 126);
    EXPECT_EQ(actor.BaseAttack(), 60);
    // The whole list is compared, so it also shows that skill 3 was forgotten again and that 77,
    // which has no record, was never stored.
    EXPECT_EQ(actor.Skills, (std::vector<std::uint16_t>{2}));
    EXPECT_TRUE(actor.HasState(2));
    EXPECT_EQ(actor.Sp, 0);
    // HP goes from its old 101 to the raised maximum of 126, so recovery must use the changed
    // parameter and not the curve alone.
    Run({L(Cmd::FullRecovery, {1, 1})});
    EXPECT_FALSE(actor.HasState(2));
    EXPECT_EQ(actor.Hp, 126);
    EXPECT_EQ(actor.Sp, 30);
}

TEST_F(ScriptActorCommands, EquipmentFromTheInventoryIntoTheRightHand) {
    PartyInfo().GainItem(1, 1);
    PartyInfo().GainItem(2, 1);
    PartyInfo().GainItem(3, 1);
    // Set before the commands run: with this flag the second weapon goes into the shield slot
    // instead of replacing the first.
    Actor(1).TwoWeapons = 1;
    Run({L(Cmd::ChangeEquipment, {1, 1, 0, 0, 1}), L(Cmd::ChangeEquipment, {1, 1, 0, 0, 2}),
         L(Cmd::ChangeEquipment, {1, 1, 0, 0, 3}), L(Cmd::ChangeEquipment, {1, 1, 0, 0, 9})});
    TLcfgPlayerItem& actor = Actor(1);
    EXPECT_EQ(actor.EquipmentAt(SlotWeapon), 1);
    EXPECT_EQ(actor.EquipmentAt(SlotShield), 2);
    EXPECT_EQ(actor.EquipmentAt(SlotHelmet), 3);
    // Each piece worn has left the inventory. The later removals put them back, so the same
    // counter shows that nothing is lost or doubled.
    EXPECT_EQ(PartyInfo().ItemKindCount(), 0);
    Run({L(Cmd::ChangeEquipment, {1, 1, 1, SlotHelmet}), L(Cmd::ChangeEquipment, {1, 1, 1, 17})});
    EXPECT_EQ(PartyInfo().ItemCount(3), 1);
    // Slot value 5 takes off everything still worn. The two weapons join the helmet already
    // returned, which makes three kinds.
    Run({L(Cmd::ChangeEquipment, {1, 1, 1, 5})});
    EXPECT_EQ(PartyInfo().ItemKindCount(), 3);
}

TEST_F(ScriptActorCommands, HpLossWithoutMayKillLeavesOneAndDamageCountsTheDefence) {
    Join({1, 2});
    Run({L(Cmd::ChangeHp, {0, 0, 1, 0, 5000, 0})});
    EXPECT_EQ(Actor(1).Hp, 1);
    EXPECT_EQ(Actor(2).Hp, 1);
    EXPECT_EQ(ActiveScene(), SceneMap);
    Run({L(Cmd::ChangeHp, {0, 0, 0, 0, 30})});
    EXPECT_EQ(Actor(1).Hp, 31);

    // Base 100, defence factor 200 against defence 100, no variance: 50, kept in variable 9.
    Run({L(Cmd::DamageActors, {1, 3, 100, 200, 0, 0, 1, 9})});
    EXPECT_EQ(Var(9), 50);
    EXPECT_EQ(Actor(3).Hp, 51);
    // Spirit counts at 1/800; damage is never below 0; variance spreads it around.
    Run({L(Cmd::DamageActors, {1, 3, 20, 200, 800, 0, 1, 9})});
    EXPECT_EQ(Var(9), 0);
    EXPECT_EQ(Actor(3).Hp, 51);
    for (int i = 0; i < 20; ++i) {
        Run({L(Cmd::DamageActors, {1, 4, 100, 0, 0, 10, 1, 9})});
        EXPECT_GE(Var(9), 50);
        EXPECT_LE(Var(9), 150);
        // A hit may exceed the 101 HP, so HP is put back for the next round. Actor 4 is not in the
        // party, so its fall cannot end the game.
        Actor(4).Hp = 101;
    }
}

TEST_F(ScriptActorCommands, APartyThatCanNoLongerActEndsTheGameOnTheMap) {
    // The game-over fade draws the map.
    GameMap().Tiles().LoadChipSetBitmap("ActorTestTiles", GenerateChipSetPicture());
    GameMap().Tiles().SetChipSet(TChipSetLook{"ActorTestTiles", 0, 0});
    Join({1, 2});
    Run({L(Cmd::ChangeHp, {1, 1, 1, 0, 5000, 1})});
    EXPECT_TRUE(Actor(1).HasState(DeathState));
    EXPECT_EQ(ActiveScene(), SceneMap) << "one member still stands";
    // Off the map the check waits.
    SetActiveScene(SceneMenu);
    Run({L(Cmd::ChangeHp, {1, 2, 1, 0, 5000, 1})});
    EXPECT_EQ(ActiveScene(), SceneMenu);
    SetActiveScene(SceneMap);
    // Actor 2 was brought down in the menu and is raised first, so that DamageActors has a
    // standing member to fell. Its target 0 hits the whole party, and with both down on the map
    // the game ends.
    Run({L(Cmd::FullRecovery, {1, 2}), L(Cmd::DamageActors, {0, 0, 5000, 0, 0, 0, 0, 0})});
    EXPECT_EQ(ActiveScene(), SceneGameOver);
}

TEST_F(ScriptActorCommands, NamesTitlesAndLooks) {
    // Actor 2 joins first and leads, so its new graphic must show on the player character. Actor 1
    // stands at position 1, the index FaceAt is asked for below.
    Join({2, 1});
    Run({L(Cmd::ChangeActorName, {2}, 0, "Ilse"), L(Cmd::ChangeActorTitle, {2}, 0, "Scout"),
         L(Cmd::ChangeActorGraphic, {2, 7, 1}, 0, "Travellers"), L(Cmd::ChangeActorFace, {1, 3}, 0, "Faces"),
         L(Cmd::ChangeActorName, {42}, 0, "Nobody")});
    EXPECT_EQ(Actor(2).GetName(), "Ilse");
    EXPECT_EQ(Actor(2).GetTitle(), "Scout");
    EXPECT_EQ(PlayerCharacter().GraphicName, "Travellers");
    EXPECT_EQ(PlayerCharacter().GraphicIndex, 7);
    EXPECT_EQ(PartyInfo().FaceAt(1).Name, "Faces");
    EXPECT_EQ(PartyInfo().FaceAt(1).Index, 3);
    // Back to the database's: the override goes.
    Run({L(Cmd::ChangeActorName, {2}, 0, "actor2")});
    // Name is the stored override, not the text shown. Giving the actor its database name must
    // store the marker instead of a copy of that text.
    EXPECT_EQ(Actor(2).Name, UseDatabaseText);
}

} // namespace
} // namespace tavrel::test
