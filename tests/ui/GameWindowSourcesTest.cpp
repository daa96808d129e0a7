/*
 * Checks that the content and environment objects the windows use pass through to the global
 * Database(), PartyInfo() and System(). Each test writes to those globals, then reads the value
 * back through TGameWindowContent or TGameWindowEnvironment, and in one case writes through the
 * environment and reads from System(). Because the globals outlive a test, the tests reset what
 * they touch both at the start and at the end.
 */
#include "ui/GameWindowSources.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "tests/party/PartyFakes.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(GameWindowSources, ReadTheGameStateAndVocabulary) {
    Database().Reset();
    PartyInfo().Reset();
    Database().Vocabulary.SetTerm(95, "G");
    Database().Vocabulary.SetTerm(128, "Lv");
    PartyInfo().GainGold(250);
    TGameWindowContent content;
    EXPECT_EQ(content.Gold(), 250);
    EXPECT_EQ(content.CurrencyUnit(), "G");
    EXPECT_EQ(content.LevelLabel(), "Lv");
    EXPECT_EQ(content.ItemListLength(0), PartyInfo().ItemKindCount());
    EXPECT_EQ(content.ItemListLength(1), 0);

    // The content object was built before this row existed, so the checks below pass only if it
    // looks items up on each call instead of copying them when constructed.
    TLcfItemItem& potion = Database().Items.FindOrCreate(2);
    potion.ItemName = "Potion";
    potion.ItemDescription = "Heals";
    PartyInfo().GainItem(2, 3);
    ASSERT_EQ(content.ItemListLength(0), 1);
    const TItemListEntry entry = content.ItemListEntry(0, 0);
    EXPECT_EQ(entry.ItemId, 2);
    EXPECT_EQ(entry.Name, "Potion");
    EXPECT_EQ(entry.Count, 3);
    EXPECT_EQ(content.ItemDescription(2), "Heals");
    // An item id with no row gives empty text, while a missing actor throws in the next test.
    EXPECT_EQ(content.ItemDescription(99), "");

    TLcfSkillItem& fire = Database().Skills.FindOrCreate(3);
    fire.SkillName = "Fire";
    fire.SkillSpPercent = 1;
    fire.SkillSpCostPercent = 25;
    EXPECT_EQ(content.SkillName(3), "Fire");
    // With SkillSpPercent set, the cost is taken from SkillSpCostPercent, so 25 means a percentage
    // and not 25 points.
    EXPECT_EQ(content.SkillCost(3).Value, 25);
    EXPECT_TRUE(content.SkillCost(3).Percentage);

    // Commands 1 to 4: attack, subset, item, subset.
    const int kinds[] = {CommandAttack, CommandSkillSubset, CommandItem, CommandSkillSubset};
    for (int id = 1; id <= 4; ++id)
        Database().BattleSettings.BattleCommands.FindOrCreate(id).CommandKind = kinds[id - 1];
    // The position counts subset commands alone: command 2 is the first (0) and command 4 the
    // second (1), with attack and item skipped. Another kind of command (3) or an unknown id (9)
    // has no position.
    EXPECT_EQ(content.SkillSubsetPosition(2), 0);
    EXPECT_EQ(content.SkillSubsetPosition(4), 1);
    EXPECT_EQ(content.SkillSubsetPosition(3), std::nullopt);
    EXPECT_EQ(content.SkillSubsetPosition(9), std::nullopt);

    TGameWindowEnvironment environment;
    Database().BattleSettings.BattleWindowSmall = 1;
    Database().BattleSettings.BattleLayout = 2;
    EXPECT_TRUE(environment.BattleWindowSmall());
    EXPECT_EQ(environment.BattleLayout(), 2);
    SetActiveScene(2);
    EXPECT_EQ(environment.CurrentScene(), 2);
    SetActiveScene(0);
    // Comparing addresses proves that the windows share the one graphic and do not get a copy.
    EXPECT_EQ(&environment.SystemGraphic(), &System().SystemGraphic());
    PartyInfo().Reset();
    Database().Reset();
}

TEST(GameWindowSources, GiveTheMessageWindowVariablesNamesOptionsAndTheFace) {
    Database().Reset();
    PartyInfo().Reset();
    System().Reset();
    test::TFakeRoster roster;
    roster.Add(3);
    PartyInfo().SetActorRoster(&roster);
    TGameWindowContent content;
    TGameWindowEnvironment environment;

    System().SetVariable(4, -5);
    EXPECT_EQ(content.Variable(4), -5);
    EXPECT_EQ(content.Variable(-1), 0);
    environment.SetVariable(7, 123);
    EXPECT_EQ(System().GetVariable(7), 123);
    // Removing index 0 each time empties the party whatever its size, with no index to adjust as
    // the list shrinks.
    while (PartyInfo().PartySize() > 0)
        PartyInfo().RemoveMember(PartyInfo().MemberIdAt(0));
    EXPECT_EQ(content.LeaderId(), 0) << "an empty party";
    PartyInfo().AddMember(3);
    EXPECT_EQ(content.LeaderId(), 3);
    EXPECT_THROW(content.ActorName(9), ETavrelError) << "a missing actor raises the actor table's message";

    System().MessagePosition = 1;
    System().MessageKeepPlayerVisible = 0;
    EXPECT_EQ(environment.MessagePosition(), 1);
    EXPECT_FALSE(environment.MessageKeepPlayerVisible());
    EXPECT_EQ(environment.MessageFace(), nullptr);
    System().FaceActive = 1;
    System().SetFace("Faces", 2, true, false);
    EXPECT_EQ(environment.MessageFace(), &System().FaceSheet());
    EXPECT_TRUE(environment.MessageFaceRight());
    // The sheet set above stays loaded; clearing the flag alone is enough to hide the face.
    System().FaceActive = 0;
    EXPECT_EQ(environment.MessageFace(), nullptr) << "no face for the system's own lines";
    EXPECT_FALSE(environment.PrintsAtOnce());

    // The roster is a local object, so the party must let go of the pointer before the test
    // returns.
    PartyInfo().SetActorRoster(nullptr);
    PartyInfo().Reset();
    System().Reset();
    Database().Reset();
}

} // namespace
} // namespace tavrel
