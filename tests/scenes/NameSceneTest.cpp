// The name entry in the frame loop on the demo game: typing, the byte limit with one- and two-byte cells,
// the finish cell with an empty name, cancel, the page switch; and the character pages in the code pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/Options.h"
#include "save/LGD_SaveData.h"
#include "scenes/LS_Name.h"
#include "tests/scenes/DemoFormFixture.h"
#include "ui/LcfNameWindows.h"
#include "ui/SceneRequests.h"

namespace tavrel {
namespace {

constexpr int Decision = Vk::Return, Cancel = Vk::Escape, Up = Vk::Up, Down = Vk::Down, Right = Vk::Right,
              Left = Vk::Left;

struct TNameCase {
    const char* Name;
    const char* Before; // the actor's name, shown at the start
    int Page;
    std::vector<int> Keys;
    const char* Typed;     // the view's text afterwards (while still in the scene)
    const char* NameAfter; // the actor's
    int SceneAfter;
    int Row, Column; // the cursor cell afterwards, -1 to skip
    const char* Sound;
};

void PrintTo(const TNameCase& c, std::ostream* out) {
    *out << c.Name;
}

class NameSceneTest : public test::TDemoFormTest, public ::testing::WithParamInterface<TNameCase> {
protected:
    TLcfNameScene& Scene() { return static_cast<TLcfNameScene&>(Form->Scenes().Scene(SceneName)); }
    bool SceneReady() { return ActiveScene() == SceneName && Scene().Started && Brightness() == 100; }
};

TEST_P(NameSceneTest, CellsCancelAndFinish) {
    const TNameCase& c = GetParam();
    Start(false);
    bool opened = false;
    std::string typed;
    int row = -1, column = -1;
    TapWhen([&] { return opened && SceneReady(); }, c.Keys, 60,
            [&](std::int64_t) {
                if (opened && ActiveScene() == SceneName && Scene().Started) {
                    typed = Scene().ViewWindow.NameText;
                    row = Scene().InputWindow.CharRow;
                    column = Scene().InputWindow.CharColumn;
                }
                if (opened || !TitleReady()) return;
                opened = true;
                SaveData().NewGame();
                Actors().GetById(1).SetName(c.Before);
                NameEntryRequest() = TNameEntryRequest{1, c.Page, true};
                SetActiveScene(SceneName);
            });
    ASSERT_TRUE(opened);
    EXPECT_EQ(ActiveScene(), c.SceneAfter);
    EXPECT_EQ(typed, c.Typed);
    EXPECT_EQ(Actors().GetById(1).GetName(), c.NameAfter);
    if (c.Row >= 0) {
        EXPECT_EQ(row, c.Row);
        EXPECT_EQ(column, c.Column);
    }
    EXPECT_TRUE(test::SoundStarted(c.Sound)) << c.Sound;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameSceneTest,
    ::testing::Values(
        TNameCase{"typeAndFinish",
                  "",
                  0,
                  {Decision, Right, Decision, Up, Left, Left, Decision},
                  "AB",
                  "AB",
                  SceneMap,
                  -1,
                  -1,
                  "Decision.wav"},
        // Up from row 0 lands on row 8; Left from column 0 passes the empty column 9 to the finish cell.
        TNameCase{"emptyFinishRefillsName",
                  "Al",
                  0,
                  {Cancel, Up, Left, Decision},
                  "Al",
                  "Al",
                  SceneName,
                  8,
                  8,
                  "Decision.wav"},
        TNameCase{"tenBytesTakeOneByteCell",
                  "ABCDEFGHIJ",
                  0,
                  {Decision},
                  "ABCDEFGHIJA",
                  "ABCDEFGHIJ",
                  SceneName,
                  0,
                  0,
                  "Decision.wav"},
        // Ten bytes and a two-byte cell ($F, an extra-font glyph) make twelve: the cursor goes to the finish.
        TNameCase{"tenBytesTakeTwoByteCell",
                  "ABCDEFGHIJ",
                  1,
                  {Right, Right, Right, Right, Right, Decision},
                  "ABCDEFGHIJ$F",
                  "ABCDEFGHIJ",
                  SceneName,
                  8,
                  8,
                  "Decision.wav"},
        TNameCase{"twelveBytesFinished",
                  "ABCDEFGHIJ",
                  1,
                  {Right, Right, Right, Right, Right, Decision, Decision},
                  "ABCDEFGHIJ$F",
                  "ABCDEFGHIJ$F",
                  SceneMap,
                  -1,
                  -1,
                  "Decision.wav"},
        TNameCase{"elevenBytesRefused",
                  "ABCDEFGHIJK",
                  0,
                  {Decision},
                  "ABCDEFGHIJK",
                  "ABCDEFGHIJK",
                  SceneName,
                  0,
                  0,
                  "Buzzer.wav"},
        TNameCase{"twelveBytesRefused",
                  "ABCDEFGHIJKL",
                  0,
                  {Decision},
                  "ABCDEFGHIJKL",
                  "ABCDEFGHIJKL",
                  SceneName,
                  0,
                  0,
                  "Buzzer.wav"},
        // Cancel takes two bytes; a name of one byte keeps it.
        TNameCase{"cancelTakesTwoBytes", "Ola", 0, {Cancel}, "O", "Ola", SceneName, 0, 0, "Cancel.wav"},
        TNameCase{
            "cancelKeepsOneByte", "Ola", 0, {Cancel, Cancel}, "O", "Ola", SceneName, 0, 0, "Cancel.wav"},
        // Up lands on row 8; Left twice passes the empty columns 9 and 7 to the page cell; Down wraps to row
        // 0.
        TNameCase{"pageSwitch",
                  "",
                  0,
                  {Up, Left, Left, Decision, Down, Decision},
                  "$G",
                  "",
                  SceneName,
                  0,
                  6,
                  "Decision.wav"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the pages and the byte rules in code pages

class NamePagesTest : public ::testing::Test {
protected:
    void TearDown() override { Options().Encoding = Saved; }
    std::string Saved = Options().Encoding;
};

TEST_F(NamePagesTest, CentralEuropeanGameGetsTheLettersAsBytesOfItsCodePage) {
    Options().Encoding = "CP1250";
    const TNamePage& letters = NameCharacterPage(0);
    const std::string row5[] = {"Z", "\xA3", "\xD3", "\xAF", " ", "z", "\xB3", "\xF3", "\xBF", " "};
    const std::string row7[] = {"\xA5", "\xCA", "\x8C", "\xC6", "\x8F",
                                "\xB9", "\xEA", "\x9C", "\xE6", "\x9F"};
    for (int c = 0; c < NameColumns; ++c) {
        EXPECT_EQ(letters[5][c], row5[c]) << c;
        EXPECT_EQ(letters[7][c], row7[c]) << c;
        EXPECT_EQ(NameCharacterPage(1)[7][c],
                  c < 4 ? NameCharacterPageUtf8(1)[7][c] : (c == 4 ? " " : row7[c]))
            << c;
    }
    EXPECT_EQ(letters[8][6], "<Symbol>");
    EXPECT_EQ(letters[8][7], "");
    EXPECT_EQ(NameCharacterPage(1)[8][6], "<Letter>");
    EXPECT_EQ(NameCharacterPage(1)[0][5], "$F");
}

TEST_F(NamePagesTest, OtherCodePagesKeepWhatTheyCanWriteAndUnmarkTheRest) {
    Options().Encoding = "CP1252";
    EXPECT_EQ(NameCharacterPage(0)[5][2], "\xD3") << "Western has the O with acute";
    EXPECT_EQ(NameCharacterPage(0)[5][1], "L");
    Options().Encoding = "CP932";
    for (int c = 0; c < NameColumns; ++c)
        EXPECT_FALSE(NameCharacterPage(0)[7][c].empty()) << c;
    EXPECT_EQ(NameCharacterPage(0)[7][0], "A");
}

TEST_F(NamePagesTest, CancelAndTheViewNeverCutATwoByteCharacter) {
    Options().Encoding = "CP932";
    const std::string wide = "\x82\xA0"; // one character of two bytes
    struct TCancelCase {
        std::string Before, After;
    };
    for (const TCancelCase& c :
         {TCancelCase{"AB", ""}, TCancelCase{"ABC", "A"}, TCancelCase{"A", "A"}, TCancelCase{"A" + wide, "A"},
          TCancelCase{wide + "B", ""}, TCancelCase{wide + wide, wide}, TCancelCase{"", ""}})
        EXPECT_EQ(TLcfNameScene::CancelLast(c.Before), c.After) << c.Before;
    EXPECT_EQ(CutOnCharacters("ABCDEFGHIJK" + wide, NameByteLimit), "ABCDEFGHIJK");
    EXPECT_EQ(CutOnCharacters("ABCDEFGHIJ" + wide + "X", NameByteLimit), "ABCDEFGHIJ" + wide);
}

} // namespace
} // namespace tavrel
