/*
 * Tests the gold, help, item and skill windows against the fixture's made-up content and
 * environment. Each test sets the scene, options and lists first, then sets the window up, since
 * placement and contents are worked out from them. The item and skill windows carry a help window
 * of their own, whose text follows the cursor and whose expected form has narrowed spaces.
 */
#include "tests/ui/WindowFixture.h"
#include "ui/LcfGoldWindow.h"
#include "ui/LcfHelpWindow.h"
#include "ui/LcfItemWindow.h"
#include "ui/LcfSkillWindow.h"

namespace tavrel {
namespace {

using test::WindowTest;

// Counts pixels of one palette index in the columns from left up to, but not including, right.
// Both bounds are clamped to the sheet, so the large default for right means the full width.
int CountIndex(const TVendelSheet& sheet, int index, int left = 0, int right = 1 << 20) {
    int count = 0;
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = std::max(0, left); x < std::min(sheet.Width(), right); ++x)
            count += sheet.Pixel(x, y) == index;
    return count;
}

TEST_F(WindowTest, GoldShowsOnceTheWindowHasOpened) {
    Content.GoldAmount = 1234;
    TLcfGoldWindow gold;
    gold.SetupAndRefresh(200, 0, 120, 32, true);
    const int color0 = test::SystemIndex::TextColor, color1 = color0 + 1;
    // Opening takes seven steps. For the first six the amount must not be on the sheet at all.
    for (int k = 0; k < 6; ++k) {
        Steps(gold, 1);
        EXPECT_EQ(CountIndex(gold.FrameSheet, color0), 0) << k;
    }
    Steps(gold, 1);
    ASSERT_TRUE(gold.IsReady());
    // "%6d" of 1234 ends 44 pixels from the right edge with a one-byte unit.
    EXPECT_GT(CountIndex(gold.FrameSheet, color0, 120 - 6 - 44, 120 - 6 - 8), 20);
    // The number is padded to six characters of 6 pixels. 1234 leaves two blanks, so the 12 pixels
    // from column 70 on stay empty and the digits start at 82.
    EXPECT_EQ(CountIndex(gold.FrameSheet, color0, 0, 120 - 6 - 44 + 12), 0);
    EXPECT_GT(CountIndex(gold.FrameSheet, color1, 120 - 6 - 8, 120), 5);
}

TEST_F(WindowTest, HelpTextNarrowsSingleByteSpacesOnly) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\x01b"
    // would be one character.
    EXPECT_EQ(NarrowSpaces("a b  c"), "a\x01"
                                      "b\x01\x01"
                                      "c");
    // A space in the trail position of a double-byte character stays.
    EXPECT_EQ(NarrowSpaces("\x81\x20 x"), "\x81\x20\x01x");
    TLcfHelpWindow help;
    help.Setup(0, 0, 320, 32, false);
    help.SetText("Hi there");
    EXPECT_EQ(help.Text, "Hi\x01there");
    // "there" begins 3 pixels after "Hi", not 6.
    TVendelSheet reference(320, 32);
    Environment.System.Graphic.PaintText(reference, 8, 0, "Hi", 8);
    // Text starts at 8 and "Hi" takes 2 * 6 pixels, so a 3-pixel space puts the next word at 8 +
    // 12 + 3 = 23.
    Environment.System.Graphic.PaintText(reference, 23, 0, "there", 8);
    for (int y = 0; y < 32; ++y)
        for (int x = 8; x < 60; ++x)
            ASSERT_EQ(help.ContentSheet.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
    help.Hide();
    EXPECT_TRUE(help.Text.empty());
}

class ItemWindowTest : public WindowTest {
protected:
    void SetUp() override {
        // The base must run too, as it registers Content and creates the input object.
        WindowTest::SetUp();
        Content.Items = {{5, "Potion", 3, true}, {7, "Key", 1, false}, {9, "Ether", 12, true}};
    }
    TLcfItemWindow Items;
};

TEST_F(ItemWindowTest, MenuListOfThePartyWithHelpLine) {
    Environment.Scene = MenuSceneId;
    Items.SetupList(0);
    EXPECT_EQ(Items.Columns, 2);
    // The list fills the screen below a help line of 32 pixels: 32 + 208 = 240.
    EXPECT_EQ(TVendelRect::FromSize(Items.X, Items.Y, Items.Width, Items.Height),
              TVendelRect::FromSize(0, 32, 320, 208));
    EXPECT_EQ(Items.ItemCount, 3);
    EXPECT_TRUE(Items.InputEnabled);
    EXPECT_EQ(Items.HelpWindow.Text, "Opis\x01"
                                     "5");
    Tap(Items, Vk::Right);
    EXPECT_EQ(Items.SelectedItem(), 7);
    EXPECT_EQ(Items.HelpWindow.Text, "Opis\x01"
                                     "7");
    EXPECT_TRUE(Items.IsItemSelected(7));
    // The unusable key is drawn in colour 3 in the second column.
    EXPECT_GT(CountIndex(Items.ContentSheet, test::SystemIndex::TextColor + 3, 160, 320), 10);
    EXPECT_EQ(CountIndex(Items.ContentSheet, test::SystemIndex::TextColor + 3, 0, 160), 0);
    Items.Hide();
    EXPECT_FALSE(Items.HelpWindow.IsSetUp());
}

TEST_F(ItemWindowTest, BattlePlacementFollowsLayoutAndWindowSize) {
    Environment.Scene = BattleSceneId;
    struct TCase {
        int Layout;
        bool Small;
        TVendelRect Rect;
        int Rows;
    };
    // The bottom edge is fixed and the height varies: 160 + 80 and 172 + 68 both end at 240, while
    // in layout 2 64 + 80 and 76 + 68 both end at 144.
    const TCase cases[] = {{0, false, TVendelRect::FromSize(0, 160, 320, 80), 4},
                           {2, false, TVendelRect::FromSize(0, 64, 320, 80), 4},
                           {1, true, TVendelRect::FromSize(0, 172, 320, 68), 3},
                           {2, true, TVendelRect::FromSize(0, 76, 320, 68), 3}};
    for (const auto& c : cases) {
        Environment.Layout = c.Layout;
        Environment.Small = c.Small;
        Items.SetupList(1);
        EXPECT_EQ(TVendelRect::FromSize(Items.X, Items.Y, Items.Width, Items.Height), c.Rect) << c.Layout;
        EXPECT_EQ(Items.VisibleRows, c.Rows);
        EXPECT_EQ(Items.OwnerActor, 1);
    }
}

class SkillWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Content.SkillIds = {1, 2, 3, 4, 5};
        // After the name come the skill type, the cost with its percentage flag, and whether the
        // skill can be used.
        Content.Skills = {{1, {"Cure", 0, {7, false}, true}},
                          {2, {"Fire", 4, {30, true}, true}},
                          {3, {"Ice", 5, {5, false}, false}},
                          {4, {"Bolt", 4, {0, false}, true}},
                          {5, {"Odd", 3, {1, false}, true}}};
        Content.Info = {"Ala", 12, "Zdrowa", 0, 120, 150, 0, 33, 55, 0};
        // Command 6 holds subset position 0 and command 8 position 1, which select skill types 4
        // and 5.
        Content.SubsetCommands = {{6, 0}, {8, 1}};
    }
    TLcfSkillWindow Skills;
};

TEST_F(SkillWindowTest, CostsFixedOrPercentageHalvedByTheAttribute) {
    Environment.Scene = MenuSceneId;
    Skills.SetupList(1, 0);
    EXPECT_EQ(Skills.DisplayedCost(1), 7);
    // 30 * 55 / 100 is 16.5, cut to 16. The base is the 55 in Info, not the 33 before it.
    EXPECT_EQ(Skills.DisplayedCost(2), 16); // 30 % of 55
    // The list is not set up again, so the halving has to be looked up when the cost is asked for.
    Content.HalfCost = true;
    EXPECT_EQ(Skills.DisplayedCost(1), 4); // (7 + 1) div 2
    EXPECT_EQ(Skills.DisplayedCost(2), 8); // 16 halved, truncated
}

TEST_F(SkillWindowTest, SubsetCommandShowsOnlyItsSkillType) {
    Environment.Scene = BattleSceneId;
    Skills.SetupList(1, 6);
    EXPECT_TRUE(Skills.Filtered);
    EXPECT_EQ(Skills.SubsetList, (std::vector<int>{2, 4}));
    EXPECT_EQ(Skills.ItemCount, 2);
    Skills.SetupList(1, 8);
    EXPECT_EQ(Skills.SubsetList, (std::vector<int>{3}));
    Skills.SetupList(1, 7); // not a subset command: every skill
    EXPECT_FALSE(Skills.Filtered);
    EXPECT_EQ(Skills.ItemCount, 5);
    // The cursor moves at once, to index 3 of the unfiltered list, but the help text changes only
    // with the next update.
    Skills.SelectSkill(4);
    EXPECT_EQ(Skills.CursorIndex, 3);
    EXPECT_EQ(Skills.HelpWindow.Text, "Skill\x01"
                                      "1");
    Steps(Skills, 1);
    EXPECT_EQ(Skills.HelpWindow.Text, "Skill\x01"
                                      "4");
}

TEST_F(SkillWindowTest, MenuPlacesInfoLineAndListAndBattleLayoutZeroTheSpPanel) {
    Environment.Scene = MenuSceneId;
    Skills.SetupList(1, 0);
    // Two lines of 32 pixels lie above the list, and 64 + 176 = 240.
    EXPECT_EQ(TVendelRect::FromSize(Skills.X, Skills.Y, Skills.Width, Skills.Height),
              TVendelRect::FromSize(0, 64, 320, 176));
    EXPECT_TRUE(Skills.InfoWindow.IsSetUp());
    EXPECT_GT(CountIndex(Skills.InfoWindow.FrameSheet, test::SystemIndex::TextColor), 40);
    Environment.Scene = BattleSceneId;
    Skills.Hide();
    Skills.SetupList(1, 0);
    EXPECT_EQ(TVendelRect::FromSize(Skills.SpWindow.X, Skills.SpWindow.Y, Skills.SpWindow.Width,
                                    Skills.SpWindow.Height),
              TVendelRect::FromSize(260, 136, 60, 32));
    TVendelBoard board;
    Skills.Draw(board);
    // This point lies inside the panel, which covers x 260 to 319 and y 136 to 167.
    EXPECT_NE(board.Pixel(290, 150), 0);
    Environment.Layout = 1;
    // The layout is consulted while drawing, without a new SetupList. A second board is needed
    // because the first still holds the panel's pixels.
    TVendelBoard other;
    Skills.Draw(other);
    EXPECT_EQ(other.Pixel(290, 150), 0);
}

} // namespace
} // namespace tavrel
