#include "ui/GameWindowSources.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"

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
    EXPECT_EQ(content.ItemDescription(99), "");

    TLcfSkillItem& fire = Database().Skills.FindOrCreate(3);
    fire.SkillName = "Fire";
    fire.SkillSpPercent = 1;
    fire.SkillSpCostPercent = 25;
    EXPECT_EQ(content.SkillName(3), "Fire");
    EXPECT_EQ(content.SkillCost(3).Value, 25);
    EXPECT_TRUE(content.SkillCost(3).Percentage);

    // Commands 1 to 4: attack, subset, item, subset.
    const int kinds[] = {CommandAttack, CommandSkillSubset, CommandItem, CommandSkillSubset};
    for (int id = 1; id <= 4; ++id)
        Database().BattleSettings.BattleCommands.FindOrCreate(id).CommandKind = kinds[id - 1];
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
    EXPECT_EQ(&environment.SystemGraphic(), &System().SystemGraphic());
    PartyInfo().Reset();
    Database().Reset();
}

} // namespace
} // namespace tavrel
