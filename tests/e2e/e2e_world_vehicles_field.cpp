// The demo game's map scene run in this process (the title is not needed): the party walks down the town's
// dock, boards the boat, sails along the harbour to the map's left edge and steps ashore. The boards before
// boarding and after leaving are written as PNG files to look at, and checked for where the party, the
// boat and the camera are.
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "gfx/ImageWriter.h"
#include "gfx/LcfScene.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/TimerService.h"
#include "world/FieldServices.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"
#include "world/WorldMapPort.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// The map world's own services, except that started events are taken at once, as the interpreter will
// take them: until it exists, a started event (the town's entry event) would hold the party forever.
class TNoInterpreterField : public IFieldServices {
public:
    IFieldServices* World = nullptr;
    bool StartEventsAt(int x, int y, int trigger, bool byKey, bool sameLevel) override {
        return World->StartEventsAt(x, y, trigger, byKey, sameLevel);
    }
    bool PageEventAt(int x, int y, bool sameLevelOnly) override {
        return World->PageEventAt(x, y, sameLevelOnly);
    }
    bool EventsWaiting() override { return false; }
    void RefreshEventPages() override { World->RefreshEventPages(); }
    bool InterpreterRunning() override { return false; }
    bool MessageShown() override { return World->MessageShown(); }
    int ShakeX() override { return World->ShakeX(); }
    int ShakeY() override { return World->ShakeY(); }
    void ScreenTone(int& r, int& g, int& b, int& s) override { World->ScreenTone(r, g, b, s); }
    void FlashScreen(int r, int g, int b, int strength, int frames) override {
        World->FlashScreen(r, g, b, strength, frames);
    }
    void StartEncounterBattle(const TEncounterBattle& battle) override {
        World->StartEncounterBattle(battle);
    }
    bool TroopMayAppear(int troop, int terrain) override { return World->TroopMayAppear(troop, terrain); }
    TLeaderLook LeaderLook() override { return World->LeaderLook(); }
    int MemberCount() override { return World->MemberCount(); }
    bool TerrainDamage(int amount) override { return World->TerrainDamage(amount); }
    void StepEffects() override { World->StepEffects(); }
};

class WorldVehiclesField : public ::testing::Test {
protected:
    void SetUp() override {
        Game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        if (!fs::exists(Game / "Tavrel_RT.ldb")) GTEST_SKIP() << "build the demo game first";
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetMaxLag(20);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        KeyState().ReleaseAll();
        CreateInput();
        ResetServices();
        OldGameFolder = GameFolder();
        SetGameFolder(Game.string() + "/");
        MapTree().LoadMapTree();
        Database().LoadDatabase();
        WireFieldWorld();
        Field.World = &FieldServices();
        Services().Field = &Field;
        System().Reset();
        std::vector<int> party;
        for (int i = 0; i < Database().System.StartPartyCount(); ++i)
            party.push_back(Database().System.StartPartyMember(i));
        Actors().NewGame();
        PartyInfo().StartNewGame(party, Database().Actors.Count());
        for (int kind = 1; kind <= 3; ++kind)
            Vehicle(kind).Reset();
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        const TLcfMapStartPosition& start = MapTree().StartPosition;
        player.SetPosition(start.PartyStartMap, start.PartyStartX, start.PartyStartY);
        SetActiveScene(SceneMap);
        Scene.Create();
        Started = true;
    }
    void TearDown() override {
        if (!Started) return;
        KeyState().ReleaseAll();
        DestroyInput();
        SetDisplay(nullptr);
        ResetServices();
        SetGameFolder(OldGameFolder);
    }
    // One frame of the loop for the map scene, with the keys held as given.
    void Frames(int count, std::initializer_list<int> held = {}) {
        for (int vk : held)
            KeyState().SetKey(vk, true);
        for (int i = 0; i < count; ++i) {
            AdvanceVirtualTime(1000.0 / 60);
            Input().Update();
            Scene.Update();
            for (TLcfgEventItem& event : GameMap().Events)
                event.Started = 0;
            Scene.Draw();
            // One press: the key goes up after the first frame.
            if (held.size() == 1 && *held.begin() == Vk::Return) KeyState().SetKey(Vk::Return, false);
        }
        for (int vk : held)
            KeyState().SetKey(vk, false);
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
    }
    static void Shot(const fs::path& file) {
        const TVendelBoard& board = Display().Board();
        WriteFileAtomically(
            file.string(),
            EncodePngRgb565(board.Width(), board.Height(),
                            {board.Pixels(), static_cast<std::size_t>(board.Width() * board.Height())}));
    }

    fs::path Game;
    std::string OldGameFolder;
    THeadlessTimerScope Scope;
    TLcfFieldScene Scene;
    TNoInterpreterField Field;
    bool Started = false;
};

TEST_F(WorldVehiclesField, PartyBoardsTheBoatCrossesTheHarbourAndStepsAshore) {
    TLcfgParty& player = PlayerCharacter();
    TLcfgShip& boat = Vehicle(VehicleBoat);
    ASSERT_EQ(player.X, 15);
    ASSERT_EQ(player.Y, 12);
    ASSERT_EQ(boat.MapId, player.MapId) << "the boat is moored in town";
    const fs::path out = fs::path(TAVREL_BINARY_DIR) / "e2e-world-vehicles";
    fs::create_directories(out);

    Frames(20);            // the scene fades in
    Frames(1, {Vk::Left}); // one step to the dock's column
    Frames(10);
    EXPECT_EQ(player.X, 14);
    Frames(140, {Vk::Down}); // down the dock until the water stops the party
    EXPECT_EQ(player.Y, 21);
    Frames(1, {Vk::Left}); // the water refuses the step: the party faces the boat
    Frames(4);
    EXPECT_EQ(player.Facing, DirLeft);
    Shot(out / "before-boarding.png");
    Frames(1, {Vk::Return});
    Frames(12);
    EXPECT_TRUE(player.Aboard);
    EXPECT_EQ(player.X, 13);

    Frames(150, {Vk::Left}); // sail to the map's left edge
    EXPECT_EQ(player.X, 0);
    EXPECT_EQ(boat.X, 0);
    Frames(60, {Vk::Up}); // up to the shore: the boat stops on the last water row
    EXPECT_EQ(player.Y, 19);
    Frames(1, {Vk::Return}); // step ashore
    Frames(16);
    EXPECT_FALSE(player.InVehicle());
    EXPECT_EQ(player.X, 0);
    EXPECT_EQ(player.Y, 18);
    EXPECT_EQ(boat.X, 0);
    EXPECT_EQ(boat.Y, 19);
    EXPECT_EQ(boat.Facing, DirLeft);
    Shot(out / "after-landing.png");

    // The camera against the left and bottom edges (30 by 24 tiles): the display is at (0, 9 tiles).
    EXPECT_EQ(GameMap().DisplayX(), 0);
    EXPECT_EQ(GameMap().DisplayY(), 9 * 256);
    // The characters alone, drawn by themselves on a cleared board, sit on the tiles the state says.
    TVendelBoard& board = Display().Board();
    board.Clear(0);
    for (int i = 0; i < GameMap().CharacterCount(); ++i) {
        TLcfgCharacter& c = GameMap().CharacterAt(i);
        if (&c == &player || &c == &boat) c.Draw(board);
    }
    Shot(out / "after-landing-characters.png");
    // A sprite stands on the bottom of its tile and reaches one tile up.
    auto lit = [&](int tx, int ty) {
        int count = 0;
        for (int y = 16 * (ty - 9) - 16; y < 16 * (ty - 9) + 16; ++y)
            for (int x = 16 * tx; x < 16 * tx + 16; ++x)
                count += y >= 0 && board.Pixel(x, y) != 0 ? 1 : 0;
        return count;
    };
    EXPECT_GT(lit(0, 19), 0) << "the boat waits on the water below the party";
    EXPECT_GT(lit(0, 18), 0) << "the party stands on the sand";
    EXPECT_EQ(lit(13, 21), 0) << "nothing where the boat was moored";
    EXPECT_EQ(lit(3, 18), 0);
    std::cout << "boards in " << out << "\n";
}

} // namespace
} // namespace tavrel
