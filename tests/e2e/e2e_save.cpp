// The program on a copy of the demo game, by keyboard only: the title's new game, a walk to the town's
// chronicler (a save point), a save into slot 3, a few steps away, F12 back to the title, continue and load
// slot 3. The slot file (also through the LCF tool), the state at the end and the screenshots show the party
// back where it was saved.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/FileIo.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_spine_png.h"
#include "tests/platform/TempFolder.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

using test::ReadSaveImage;
using test::ReadText;
using test::SameShare;
using TReplay = test::TTapReplay;

// The start logo ends by frame 200; the map is entered about 100 frames after new game. A key takes
// effect in the wait of the frame before its own, so a screenshot of a screen is taken a few frames before
// the key that leaves it.
TReplay SaveAndLoadReplay() {
    TReplay r;
    r.WaitUntil(240);
    r.Mark("title", -5);
    r.Tap("Decision"); // new game
    r.WaitUntil(380);
    r.Tap("Left", 2); // from the start (15, 12) to (13, 12), facing the chronicler beside
    r.Mark("chronicler", -5);
    r.Tap("Decision", 1, 40);
    r.Tap("Down", 2); // slot 1 is the last save slot of a new game
    r.Mark("list slot 3", -5);
    r.Tap("Decision", 1, 60);
    r.Mark("saved", -5);
    r.Tap("Right", 2);
    r.WaitUntil(r.End() + 10);
    r.Mark("walked away", -5);
    r.Tap("F12", 1, 100); // held 4 frames, then 20 more before the title
    r.Mark("title again", -5);
    r.Tap("Down");
    r.Tap("Decision", 1, 60); // continue
    r.Mark("load list", -5);
    r.Tap("Decision", 1, 110);
    r.Mark("loaded");
    r.WaitUntil(r.End() + 10);
    return r;
}

class SaveEndToEnd : public test::TGameCopyTest {
protected:
    SaveEndToEnd() : TGameCopyTest("save") {}
    void SetUp() override {
        Tool = fs::path(TAVREL_BINARY_DIR) / "tools" / "tavrel-lcf" / "tavrel-lcf";
        if (!fs::exists(Tool)) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        TGameCopyTest::SetUp();
    }
    fs::path Tool;
};

TEST_F(SaveEndToEnd, SaveAtTheChroniclerResetWithF12ThenContinueAndLoadSlotThree) {
    const TReplay replay = SaveAndLoadReplay();
    Run(replay);
    const std::string log = ReadText(Dir / "run.log");
    // The scenes in order: title, map, save list, map; the reset's title, load list, map.
    std::size_t at = 0;
    for (const char* change : {"scene -1 -> 6", "scene 6 -> 0", "scene 0 -> 5", "scene 5 -> 0",
                               "scene -1 -> 6", "scene 6 -> 5", "scene 5 -> 0"}) {
        at = log.find(change, at);
        ASSERT_NE(at, std::string::npos) << change << " missing in order:\n" << log;
        ++at;
    }

    // Only slot 3 was written, with the party beside the chronicler, facing him.
    std::vector<std::string> saves;
    for (const auto& entry : fs::directory_iterator(Dir / "game"))
        if (entry.path().extension() == ".lsd") saves.push_back(entry.path().filename().string());
    ASSERT_EQ(saves, std::vector<std::string>{"Save03.lsd"});
    auto saved = ReadSaveImage(Dir / "game" / "Save03.lsd");
    EXPECT_EQ(saved->PlayerState.MapId, 1);
    EXPECT_EQ(saved->PlayerState.X, 13);
    EXPECT_EQ(saved->PlayerState.Y, 12);
    EXPECT_EQ(saved->PlayerState.Facing, 3);
    EXPECT_EQ(saved->SystemState.LastSaveSlot, 3);
    EXPECT_EQ(saved->SystemState.SaveCount, 1);
    EXPECT_FALSE(saved->Header.LeaderName.empty());
    EXPECT_GT(saved->Header.SaveTime, 45658.5);
    // The LCF tool shows the slot's file and builds it back byte for byte.
    const fs::path json = Dir / "Save03.json", rebuilt = Dir / "rebuilt.lsd";
    ASSERT_EQ(std::system(("'" + Tool.string() + "' dump '" + (Dir / "game" / "Save03.lsd").string() +
                           "' >'" + json.string() + "'")
                              .c_str()),
              0);
    EXPECT_NE(ReadText(json).find("\"LeaderName\""), std::string::npos);
    ASSERT_EQ(
        std::system(
            ("'" + Tool.string() + "' build '" + json.string() + "' '" + rebuilt.string() + "'").c_str()),
        0);
    EXPECT_EQ(ReadText(rebuilt), ReadText(Dir / "game" / "Save03.lsd"));

    auto end = ReadSaveImage(Dir / "end.lsd");
    EXPECT_EQ(end->PlayerState.MapId, saved->PlayerState.MapId);
    EXPECT_EQ(end->PlayerState.X, saved->PlayerState.X);
    EXPECT_EQ(end->PlayerState.Y, saved->PlayerState.Y);
    EXPECT_EQ(end->PlayerState.Facing, saved->PlayerState.Facing);
    EXPECT_EQ(end->MapState.DisplayX(), saved->MapState.DisplayX());
    EXPECT_EQ(end->MapState.DisplayY(), saved->MapState.DisplayY());
    EXPECT_EQ(end->PartyState.PartySize(), saved->PartyState.PartySize());

    // The map after loading looks as it did just after saving (townsfolk and water move a little); two
    // steps away it had scrolled.
    const test::TRgbImage afterSave = Image("saved"), away = Image("walked away"), loaded = Image("loaded");
    EXPECT_GT(SameShare(afterSave, loaded, 0, 0, 320, 240), 0.95);
    EXPECT_LT(SameShare(afterSave, away, 0, 0, 320, 240), 0.8);
    // The reset's title is the title picture again, not the logo: all but the command window as before.
    const test::TRgbImage title = Image("title"), titleAgain = Image("title again");
    EXPECT_EQ(SameShare(title, titleAgain, 0, 0, 320, 140), 1.0);
    EXPECT_LT(SameShare(title, titleAgain, 0, 140, 320, 240), 1.0) << "continue turns from grey to white";
    // The lists on their slot 3: the save list over the empty slots, the load list showing the save.
    const test::TRgbImage saveList = Image("list slot 3"), loadList = Image("load list");
    EXPECT_LT(SameShare(saveList, loadList, 0, 168, 320, 232), 0.9) << "slot 3 shows its leader and faces";
}

// A save of this game whose camera pan, pan target and pan speed are far apart (past what the int range
// can hold between them) loads from the title's continue and plays on: no overflow, the display on the map.
TEST_F(SaveEndToEnd, ASaveWithTheCameraFarOffLoadsAndPlaysOn) {
    fs::copy_file(fs::path(TAVREL_SOURCE_DIR) / "tests" / "fixtures" / "data" / "save-pan-overflow.lsd",
                  Dir / "game" / "Save01.lsd");
    TReplay r;
    r.WaitUntil(240);
    r.Tap("Down");
    r.Tap("Decision", 1, 60);  // continue
    r.Tap("Decision", 1, 110); // slot 1
    r.WaitUntil(r.End() + 200);
    r.Mark("playing", -5);
    Run(r);
    EXPECT_NE(ReadText(Dir / "run.log").find("scene 5 -> 0"), std::string::npos);
    auto saved = ReadSaveImage(Dir / "game" / "Save01.lsd");
    auto end = ReadSaveImage(Dir / "end.lsd");
    EXPECT_EQ(end->PlayerState.MapId, saved->PlayerState.MapId);
    EXPECT_EQ(end->PlayerState.PanTargetY, saved->PlayerState.PanTargetY);
    EXPECT_GE(end->MapState.DisplayX(), 0);
    EXPECT_GE(end->MapState.DisplayY(), 0);
}

} // namespace
} // namespace tavrel
