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

    TGameWindowEnvironment environment;
    System().ActiveScene = 2;
    EXPECT_EQ(environment.CurrentScene(), 2);
    System().ActiveScene = 0;
    EXPECT_EQ(&environment.SystemGraphic(), &System().SystemGraphic());
    PartyInfo().Reset();
    Database().Reset();
}

} // namespace
} // namespace tavrel
