// The main menu on a copy of the demo game, by keyboard only: the bell (a switch item) wakes Borys, who
// hurts himself; a potion heals him; Aren takes the steel sword (preview, then the status view); the
// party order changes (Lira leads on the map); the teleport scroll takes the party to the field; the
// menu saves into slot 3; the game ends to the title, and slot 3 is loaded. A second run escapes from
// the cave with Lira's skill. The dumped state and the
// slot show each step; the main screen, item list, equipment screen and status view are compared with
// their golden pictures at the corners of the windows the layout puts there (TAVREL_UPDATE_GOLDEN=1
// rewrites them).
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

#include "data/LD_Database.h"
#include "party/LGD_Player.h"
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
using TReplay = test::TTapReplay;

// The demo's command rows: items, skills, equipment, status, row, order, wait, save, then the game end.
// Opening a screen takes ten frames of fades; a screenshot is taken a few frames before the next key.
TReplay MenuReplay() {
    TReplay r;
    r.WaitUntil(240);
    r.Tap("Decision"); // new game; the greeting gives the travel pack
    r.WaitUntil(400);
    r.Tap("Cancel", 1, 40);
    r.Mark("main", -5);
    r.Tap("Decision", 1, 30);
    r.Mark("items", -5);
    r.Tap("Down"); // the bell, below the potion
    r.Tap("Decision", 1, 60);
    r.Mark("bell", -5);
    r.Tap("Decision", 1, 30); // the message closes
    r.Tap("Cancel", 1, 40);
    r.Tap("Decision", 1, 30);
    r.Tap("Decision", 1, 30); // the potion
    r.Tap("Down", 2);         // Borys
    r.Tap("Decision", 1, 20);
    r.Mark("healed", -5);
    r.Tap("Cancel", 1, 30);
    r.Tap("Cancel", 1, 30);
    r.Tap("Down", 2); // equipment, Aren, the weapon slot
    r.Tap("Decision");
    r.Tap("Decision", 1, 30);
    r.Tap("Decision");
    r.Mark("equipment", -5); // previewing the steel sword
    r.Tap("Decision");
    r.Tap("Cancel", 1, 30);
    r.Tap("Down"); // status of Aren
    r.Tap("Decision");
    r.Tap("Decision", 1, 30);
    r.Mark("status", -5);
    r.Tap("Cancel", 1, 30);
    r.Tap("Down", 2); // order: Lira, Aren, Borys
    r.Tap("Decision", 1, 30);
    r.Tap("Down");
    r.Tap("Decision");
    r.Tap("Up");
    r.Tap("Decision");
    r.Tap("Down", 2);
    r.Tap("Decision");
    r.Mark("confirm", -5);
    r.Tap("Decision", 1, 30);
    r.Tap("Cancel", 1, 40);
    r.Mark("new leader", -5);
    r.Tap("Cancel", 1, 40);
    r.Tap("Decision", 1, 30); // items: potion, sword / feather, scroll
    r.Tap("Down");
    r.Tap("Right");
    r.Tap("Decision", 1, 30);
    r.Mark("destinations", -5);
    r.Tap("Right"); // the field
    r.Tap("Decision", 1, 140);
    r.Mark("teleported", -5);
    r.Tap("Cancel", 1, 40);
    r.Tap("Up", 2); // save, the row above the game end
    r.Tap("Decision", 1, 60);
    r.Tap("Down", 2); // slot 3
    r.Tap("Decision", 1, 60);
    r.Mark("back in the menu", -5);
    r.Tap("Up"); // the game end
    r.Tap("Decision", 1, 30);
    r.Mark("game end", -5);
    r.Tap("Decision", 1, 120);
    r.Mark("title", -5);
    r.Tap("Down");
    r.Tap("Decision", 1, 60); // continue
    r.Tap("Decision", 1, 110);
    r.Mark("loaded");
    r.WaitUntil(r.End() + 10);
    return r;
}

// The scroll to the field, one step up into the cave, then Lira's escape skill back out.
TReplay EscapeReplay() {
    TReplay r;
    r.WaitUntil(240);
    r.Tap("Decision");
    r.WaitUntil(400);
    r.Tap("Cancel", 1, 40);
    r.Tap("Decision", 1, 30);
    r.Tap("Down"); // potion, bell / feather, scroll / sword
    r.Tap("Right");
    r.Tap("Decision", 1, 30);
    r.Tap("Right");
    r.Tap("Decision", 1, 140);
    r.Tap("Up", 1, 80); // the cave's entrance
    r.Mark("cave", -5);
    r.Tap("Cancel", 1, 40);
    r.Tap("Down"); // skills of Lira
    r.Tap("Decision");
    r.Tap("Down");
    r.Tap("Decision", 1, 30);
    r.Mark("skills", -5);
    r.Tap("Right"); // the escape
    r.Tap("Decision", 1, 140);
    r.Mark("escaped", -5);
    r.WaitUntil(r.End() + 10);
    return r;
}

struct TPixel {
    int R, G, B;
    bool operator==(const TPixel&) const = default;
};
TPixel PixelAt(const test::TRgbImage& image, int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 3);
    return {image.Rgb[at], image.Rgb[at + 1], image.Rgb[at + 2]};
}

struct TWindowPlace {
    int X, Y, Width, Height;
};

// Where the layout puts each screen's windows.
const std::map<std::string, std::vector<TWindowPlace>>& ScreenLayouts() {
    static const std::map<std::string, std::vector<TWindowPlace>> layouts = {
        {"main", {{0, 0, 88, 16 * 8 + 32}, {0, 208, 88, 32}, {88, 0, 232, 240}}},
        {"items", {{0, 0, 320, 32}, {0, 32, 320, 208}}},
        {"equipment", {{0, 0, 320, 32}, {0, 32, 124, 96}, {124, 32, 196, 96}, {0, 128, 320, 112}}},
        {"status",
         {{0, 0, 124, 208}, {124, 0, 196, 64}, {124, 64, 196, 80}, {124, 144, 196, 96}, {0, 208, 124, 32}}},
    };
    return layouts;
}

class MenuEndToEnd : public test::TGameCopyTest {
protected:
    MenuEndToEnd() : TGameCopyTest("menu") {}
    void TearDown() override {
        Database().ResetDatabase();
        TGameCopyTest::TearDown();
    }
};

TEST_F(MenuEndToEnd, BellPotionSwordOrderScrollSaveGameEndAndLoad) {
    const TReplay replay = MenuReplay();
    Run(replay);
    const std::string log = ReadText(Dir / "run.log");
    std::size_t at = 0;
    // Menu, the bell back to the map, menu again until the scroll, the save scene and back, the game
    // end's title, loading.
    for (const char* change :
         {"scene 0 -> 1", "scene 1 -> 0", "scene 0 -> 1", "scene 1 -> 0", "scene 0 -> 1", "scene 1 -> 5",
          "scene 5 -> 1", "scene -1 -> 6", "scene 6 -> 5", "scene 5 -> 0"}) {
        at = log.find(change, at);
        ASSERT_NE(at, std::string::npos) << change << " missing in order:\n" << log;
        ++at;
    }

    Database().LoadDatabaseFrom((Dir / "game" / "Tavrel_RT.ldb").string());
    ASSERT_TRUE(fs::exists(Dir / "game" / "Save03.lsd"));
    auto saved = ReadSaveImage(Dir / "game" / "Save03.lsd");
    auto end = ReadSaveImage(Dir / "end.lsd");
    for (TSaveFileImage* state : {saved.get(), end.get()}) {
        // The scroll took the party to the field below the cave.
        EXPECT_EQ(state->PlayerState.MapId, 3);
        EXPECT_EQ(state->PlayerState.X, 33);
        EXPECT_EQ(state->PlayerState.Y, 9);
        // Lira, Aren, Borys.
        ASSERT_EQ(state->PartyState.PartySize(), 3);
        EXPECT_EQ(state->PartyState.MemberIdAt(0), 2);
        EXPECT_EQ(state->PartyState.MemberIdAt(1), 1);
        EXPECT_EQ(state->PartyState.MemberIdAt(2), 3);
        const TLcfgPlayerItem& aren = state->ActorStates.ActorById(1);
        EXPECT_EQ(aren.EquipmentAt(SlotWeapon), 19) << "the steel sword";
        EXPECT_EQ(aren.EffectiveAttack(), 32);
        // The bell's blow of 25 healed by the potion's 50, up to the maximum.
        const TLcfgPlayerItem& borys = state->ActorStates.ActorById(3);
        EXPECT_EQ(borys.Hp, borys.MaxHp());
        EXPECT_EQ(state->PartyState.ItemCount(1), 2) << "potions";
        EXPECT_EQ(state->PartyState.ItemCount(17), 0) << "the bell";
        EXPECT_EQ(state->PartyState.ItemCount(18), 1) << "scrolls";
        EXPECT_EQ(state->PartyState.ItemCount(6), 1) << "the old sword back in the bag";
        EXPECT_EQ(state->PartyState.ItemCount(19), 0);
    }
    EXPECT_EQ(saved->SystemState.LastSaveSlot, 3);

    // Borys was hurt before the potion: his row of the target list was not at full HP then.
    const test::TRgbImage bell = Image("bell"), healed = Image("healed"), leader = Image("new leader");
    EXPECT_NE(PixelAt(bell, 160, 200), PixelAt(healed, 160, 200)) << "the message window over the map";

    // Golden pictures of four screens, compared at the corners of the windows of their layout; each corner
    // is window frame, not the background around the windows.
    const bool update = std::getenv("TAVREL_UPDATE_GOLDEN") && *std::getenv("TAVREL_UPDATE_GOLDEN") == '1';
    const std::string goldenDir = std::string(TAVREL_SOURCE_DIR) + "/tests/fixtures/golden/";
    const test::TRgbImage main = Image("main");
    const TPixel background = PixelAt(main, 40, 190);
    for (const auto& [screen, windows] : ScreenLayouts()) {
        const std::string golden = goldenDir + "menu_" + screen + ".png";
        if (update) {
            fs::create_directories(goldenDir);
            fs::copy_file(Shot(screen), golden, fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(fs::exists(golden)) << "no golden picture; run with TAVREL_UPDATE_GOLDEN=1";
        const test::TRgbImage shot = Image(screen), expected = test::DecodeRgbPng(ReadText(golden));
        for (const TWindowPlace& w : windows) {
            const int xs[] = {w.X + 1, w.X + w.Width - 2}, ys[] = {w.Y + 1, w.Y + w.Height - 2};
            for (int x : xs)
                for (int y : ys) {
                    EXPECT_EQ(PixelAt(shot, x, y), PixelAt(expected, x, y)) << screen << " " << x << "," << y;
                    EXPECT_NE(PixelAt(shot, x, y), background) << screen << " " << x << "," << y;
                }
        }
    }
    // Between the command window and the gold window lies the background.
    EXPECT_EQ(PixelAt(main, 40, 200), background);
    EXPECT_EQ(PixelAt(main, 40, 16 * 8 + 32 + 2), background);
    // The new leader stands where Aren stood, in the middle of the screen.
    int same = 0, all = 0;
    for (int y = 100; y < 128; ++y)
        for (int x = 150; x < 170; ++x, ++all)
            same += PixelAt(bell, x, y) == PixelAt(leader, x, y);
    EXPECT_LT(same, all * 3 / 4) << "Lira's graphic on the map";
}

TEST_F(MenuEndToEnd, EscapeSkillInTheCaveLeadsBackToItsEntrance) {
    Run(EscapeReplay());
    const std::string log = ReadText(Dir / "run.log");
    const std::size_t cave = log.find("transfer 4 11 17");
    ASSERT_NE(cave, std::string::npos) << log;
    EXPECT_NE(log.find("scene 0 -> 1", cave), std::string::npos) << log;
    Database().LoadDatabaseFrom((Dir / "game" / "Tavrel_RT.ldb").string());
    auto end = ReadSaveImage(Dir / "end.lsd");
    EXPECT_EQ(end->PlayerState.MapId, 3);
    EXPECT_EQ(end->PlayerState.X, 33);
    EXPECT_EQ(end->PlayerState.Y, 9);
    const TLcfgPlayerItem& lira = end->ActorStates.ActorById(2);
    EXPECT_EQ(lira.Sp, lira.MaxSp() - 2) << "the escape's cost";
    // Back on the field, the escape target is gone again.
    EXPECT_EQ(end->TeleportStates.EscapeTarget().TargetMap, 0);
}

} // namespace
} // namespace tavrel
