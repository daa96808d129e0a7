// The commands of the map, movement, screen, pictures, audio and system as small scripts with the state
// they leave: parameters and their defaults, wait options, modes, clamps, the result slots of scenes.
#include "data/LD_ChipSet.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/VendelDraw.h"
#include "platform/Errors.h"
#include "script/ScriptWindow.h"
#include "tests/party/TestGameFolder.h"
#include "tests/script/ScriptFixture.h"
#include "ui/LcfMessageWindow.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_Teleport.h"

namespace tavrel::test {
namespace {

// Runs short event scripts through the foreground interpreter and checks the state each command
// leaves. SetUp puts the shared screen, pictures, message window and database into a known state
// and loads a generated tile picture, since commands that fade or transfer draw the map. Most
// tests go through Run, which executes lines until the script ends or starts to wait, and read the
// result from the same shared objects. Tests that need whole frames, a failure or a calling event
// set the script up themselves and drive the interpreter or the scene directly. What a test
// changes in shared objects beyond the reset here, such as the brightness or the ridden vehicle,
// it puts back itself.
class ScriptWorldCommands : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        Screen().Reset();
        Pictures().EraseAll();
        MessageWindow().Hide();
        Database().ResetDatabase();
        // Commands that run transitions and fades draw the map.
        GameMap().Tiles().LoadChipSetBitmap("cmds", GenerateChipSetPicture());
        // The look refers to its picture by the name "cmds", so the bitmap is loaded under that
        // name first. A test that makes another tile set can reuse the name and needs no picture
        // file.
        GameMap().Tiles().SetChipSet(TChipSetLook{"cmds", 0, 0});
        // Transitions and fades wait whole frames: on the virtual clock only.
        Display().SetFast(true);
    }
    void TearDown() override {
        Display().SetFast(false);
        Screen().Reset();
        MessageWindow().Hide();
        ScriptWorld::TearDown();
        Database().ResetDatabase();
    }
    // Runs the lines in the foreground until the script ends or waits; the frames it waits are returned.
    int Run(std::vector<TLcfEventScriptLine> lines) {
        // The script belongs to event 0, so no map event counts as the running one. A test that
        // needs a caller event has to call Setup itself.
        Foreground().Setup(0, Script(lines));
        // The loop tests WaitFrames before the first command, so it relies on Setup clearing the
        // wait of the previous script. Lines after a waiting command do not run, and the bound of
        // 1000 commands ends a script that would loop forever.
        for (int i = 0; i < 1000 && Foreground().IsRunning() && ForegroundScript().WaitFrames == 0; ++i)
            if (!Foreground().ExecuteCommand()) break;
        // The result is 0 both for a script that ran to its end and for one whose command returned
        // false, so a 0 alone does not show that the last line was reached.
        return ForegroundScript().WaitFrames;
    }
};

TEST_F(ScriptWorldCommands, TintFlashAndShakeTakeTheirModesDurationsAndWaits) {
    // Tint over 0 and 20 tenths; the wait option waits the frames, at least one.
    EXPECT_EQ(Run({L(Cmd::TintScreen, {50, 60, 70, 80, 0, 0})}), 0);
    EXPECT_EQ(Screen().ToneFrames, 0);
    EXPECT_DOUBLE_EQ(Screen().CurrentRed, 50) << "a tint over 0 frames is there at once";
    EXPECT_EQ(Run({L(Cmd::TintScreen, {150, 100, 100, 100, 20, 1})}), 120);
    // Durations are tenths of a second at 60 frames a second: 20 tenths are 20 * 6 = 120 frames.
    // Run advances no screen frames, so all 120 are left and the current red is still the 50 of
    // the tint before.
    EXPECT_EQ(Screen().ToneFrames, 120);
    EXPECT_DOUBLE_EQ(Screen().CurrentRed, 50);
    EXPECT_EQ(Run({L(Cmd::TintScreen, {500, -3, 100, 100, -7, 1})}), 1) << "negative: 0 frames, the wait 1";
    // Colour targets are clamped to 0..200: 500 becomes 200 and -3 becomes 0.
    EXPECT_EQ(Screen().ToneRed, 200);
    EXPECT_EQ(Screen().ToneGreen, 0);

    // The number of parameters matters as well as their values: six have no mode and mean a single
    // flash, a seventh chooses the mode.
    struct TFlashCase {
        std::vector<std::int32_t> Params;
        int Mode;
        int Frames;
        int Wait;
    };
    // Every case asks for the wait and 5 tenths, which is 5 * 6 = 30 frames. Only the single flash
    // waits them; the repeating one keeps its 30 frames as its length and lets the script go on,
    // and the stopped one has no frames at all.
    for (const TFlashCase& c : std::vector<TFlashCase>{{{31, 0, 0, 20, 5, 1}, FlashOnce, 30, 30},
                                                       {{31, 0, 0, 20, 5, 1, 0}, FlashOnce, 30, 30},
                                                       {{31, 0, 0, 20, 5, 1, 1}, FlashRepeating, 30, 0},
                                                       {{31, 0, 0, 20, 5, 1, 2}, FlashStopped, 0, 0}}) {
        // Each case starts from a running single flash, so the stop has 30 frames to clear and the
        // repeating case has a mode to change.
        Screen().SetFlash(0, 0, 0, 0, 30, FlashOnce);
        TLcfEventScriptLine line = L(Cmd::FlashScreen);
        line.Params = c.Params;
        EXPECT_EQ(Run({line}), c.Wait);
        EXPECT_EQ(Screen().FlashMode, c.Mode) << c.Params.size();
        EXPECT_EQ(Screen().FlashFrames, c.Frames);
    }
    // The colours 1, 2, 3, 4 differ from the 31s of the command, so a flash that was started after
    // all would show in the red value.
    Screen().SetFlash(1, 2, 3, 4, 30, FlashOnce);
    Run({L(Cmd::FlashScreen, {31, 31, 31, 31, 5, 1, 9})});
    EXPECT_EQ(Screen().FlashRed, 1) << "an unknown mode does nothing";

    EXPECT_EQ(Run({L(Cmd::ShakeScreen, {5, 6, 10, 1})}), 60) << "fewer than 5 parameters: once";
    EXPECT_EQ(Screen().ShakeFrames, 60);
    EXPECT_EQ(Run({L(Cmd::ShakeScreen, {5, 6, 10, 1, 1})}), 0) << "continuous: no wait";
    // The continuous shake takes 65535 frames in place of its 10 tenths. Mode 2 below sets the
    // count back to 0, whatever duration it is given.
    EXPECT_EQ(Screen().ShakeFrames, 65535);
    EXPECT_EQ(Screen().ShakeMode, 1);
    Run({L(Cmd::ShakeScreen, {5, 6, 10, 1, 2})});
    EXPECT_EQ(Screen().ShakeFrames, 0);

    Run({L(Cmd::Weather, {WeatherSnow, 2})});
    EXPECT_EQ(Screen().WeatherKind, WeatherSnow);
    EXPECT_EQ(Screen().WeatherStrength, 2);
}

TEST_F(ScriptWorldCommands, PicturesTakeTheirParametersAndNumbersOutsideTheTableStop) {
    // With p1 = 1, p2 and p3 are variable numbers, not coordinates: variables 3 and 4 give the
    // position (40, 50). Had they been read as constants, the picture would be at (3, 4).
    System().SetVariable(3, 40);
    System().SetVariable(4, 50);
    // p1 = 1: the position from variables; 15 parameters: the bottom half takes the top's transparency.
    Run({L(Cmd::ShowPicture, {7, 1, 3, 4, 1, 150, 30, 1, 100, 90, 80, 70, 1, 5, 60}, 0, "")});
    const TLcfgPictureItem& picture = Pictures().Item(7);
    EXPECT_DOUBLE_EQ(picture.CurrentX, 40);
    EXPECT_DOUBLE_EQ(picture.CurrentY, 50);
    EXPECT_TRUE(picture.MovesWithMap);
    EXPECT_DOUBLE_EQ(picture.Magnification, 150);
    EXPECT_DOUBLE_EQ(picture.TopTransparency, 30);
    // The line's last value, p14 = 60, is not used for the bottom half while there are only 15
    // parameters, so the bottom stays at the top's 30. The next command has a p15 as well, and
    // then p14 counts.
    EXPECT_DOUBLE_EQ(picture.BottomTransparency, 30);
    EXPECT_EQ(picture.Effect, PictureRotation);
    Run({L(Cmd::ShowPicture, {8, 0, 1, 2, 0, 100, 30, 1, 100, 100, 100, 100, 0, 0, 60, 0}, 0, "")});
    EXPECT_DOUBLE_EQ(Pictures().Item(8).BottomTransparency, 60) << "16 parameters: p14 is the bottom's";

    // Move over 3 tenths with the wait; 17 parameters give the bottom its own value.
    EXPECT_EQ(Run({L(Cmd::MovePicture, {7, 0, 100, 110, 0, 50, 10, 0, 100, 100, 100, 100, 0, 0, 3, 1, 90})}),
              18);
    // p14 = 3 tenths gives 3 * 6 = 18 frames, and p15 = 1 makes the script wait the same number.
    // No frame has passed yet, so all 18 are left and the new transparencies are still targets: 10
    // from p6 and 90 from p16.
    EXPECT_EQ(Pictures().Item(7).MoveFrames, 18);
    EXPECT_EQ(Pictures().Item(7).TargetBottomTransparency, 90);
    EXPECT_EQ(Pictures().Item(7).TargetTopTransparency, 10);

    // Picture numbers run from 1 to 50, so 0 and 51 are the nearest wrong ones on either side.
    // Showing, moving and erasing each have to refuse them by throwing.
    for (int number : {0, 51, -1}) {
        for (int code : {Cmd::ShowPicture, Cmd::MovePicture, Cmd::ErasePicture}) {
            Foreground().Setup(0, Script({L(code, {number, 0, 1, 1})}));
            EXPECT_THROW(Foreground().UpdateForeground(), EAssertionFailure) << number << " " << code;
        }
    }
    Run({L(Cmd::ErasePicture, {7})});
    EXPECT_TRUE(Pictures().Item(7).PictureName.empty());
}

TEST_F(ScriptWorldCommands, ATransferFromAParallelEventWaitsForTheEndOfTheMapFrame) {
    TLcfgEventItem& event =
        AddEvent(1, 2, 2, {Script({L(Cmd::TransferPlayer, {1, 4, 5, 3}), SetVar(9, 0, 1)})}, TriggerParallel);
    (void)event;
    // The parallel script gets its own interpreter over the event's Parallel state, apart from the
    // foreground one that Run uses. Only UpdateParallel is called, so the transfer can be seen as
    // a request before anything carries it out.
    TLcfgRegularScripter parallel(GameMap().Events.GetById(1).Parallel);
    parallel.Setup(1, GameMap().Events.GetById(1).Page->Script);
    parallel.UpdateParallel();
    EXPECT_EQ(Scene.TransferPending, 1);
    EXPECT_EQ(PlayerCharacter().X, 10) << "the parallel script does not move the player itself";
    EXPECT_EQ(Var(9), 1) << "its next line runs in the same frame";
    // With the board already dark the transfer runs no transitions. The brightness belongs to the
    // shared board, so it is set back at the end.
    Display().Board().SetBrightness(0);
    Scene.DoTransfer();
    EXPECT_EQ(PlayerCharacter().X, 4);
    EXPECT_EQ(PlayerCharacter().Y, 5);
    EXPECT_EQ(PlayerCharacter().Facing, DirDown);
    // The events' update inside the transfer runs the parallel page again, which asks again every time:
    // the transfer ends anyway and the request waits for the next frame.
    EXPECT_EQ(Scene.TransferPending, 1);
    Display().Board().SetBrightness(100);
}

TEST_F(ScriptWorldCommands, PositionsVehiclesAndQueries) {
    AddEvent(1, 2, 3, {Script({})});
    AddEvent(2, 6, 7, {Script({})});
    // Event 1 is put at (5, 5) facing right and then changes places with event 2 at (6, 7). The
    // swap exchanges the positions only: event 1 ends at (6, 7) and still faces right.
    Run({L(Cmd::SetEventPosition, {1, 0, 5, 5, 2}), L(Cmd::SwapEventPositions, {1, 2})});
    EXPECT_EQ(GameMap().Events.GetById(1).X, 6);
    EXPECT_EQ(GameMap().Events.GetById(1).Y, 7);
    EXPECT_EQ(GameMap().Events.GetById(2).X, 5);
    EXPECT_EQ(GameMap().Events.GetById(1).Facing, DirRight);
    // After the swap event 2 stands on (5, 5), so variable 11 gets 2. The player's map, x and y go
    // into the three variables named, here 1, 10 and 10.
    Run({L(Cmd::GetEventId, {0, 5, 5, 11}), L(Cmd::StorePlayerPosition, {12, 13, 14})});
    EXPECT_EQ(Var(11), 2);
    EXPECT_EQ(Var(12), 1);
    EXPECT_EQ(Var(13), 10);
    EXPECT_EQ(Var(14), 10);
    Foreground().Setup(0, Script({L(Cmd::SetEventPosition, {44, 0, 1, 1})}));
    EXPECT_THROW(Foreground().UpdateForeground(), ETavrelError) << "a missing event is the lookup's failure";

    // The boat on the player's map, then set while ridden: the player goes with it.
    Run({L(Cmd::SetVehiclePosition, {0, 0, 1, 3, 3, 4})});
    TLcfgShip& boat = Vehicle(VehicleBoat);
    EXPECT_EQ(boat.X, 3);
    EXPECT_EQ(boat.Facing, DirLeft);
    TLcfgParty& player = PlayerCharacter();
    // The ride is set up by hand instead of by boarding, with player and boat on the same tile, so
    // that the next command finds the boat in use and has to move both.
    player.Aboard = 1;
    player.VehicleKind = VehicleBoat;
    player.SetPosition(1, 3, 3);
    Run({L(Cmd::SetVehiclePosition, {0, 0, 1, 8, 9, 0})});
    EXPECT_EQ(player.X, 8);
    EXPECT_EQ(player.Y, 9);
    EXPECT_EQ(boat.X, 8);
    EXPECT_EQ(boat.Y, 9);
    player.Aboard = 0;
    player.VehicleKind = VehicleNone;
}

TEST_F(ScriptWorldCommands, ATransferByVariablesTakesTheirValuesAndAnotherMapForgetsTheFramesEvents) {
    Display().Board().SetBrightness(0); // no transitions
    System().SetVariable(21, 1);
    System().SetVariable(22, 3);
    System().SetVariable(23, 4);
    struct TCase {
        std::vector<std::int32_t> Params;
        int Facing;
    };
    // Each case starts with the facing the one before left, so their order matters: up becomes
    // right, the line without p3 keeps right, 4 turns left, and 0 keeps left.
    PlayerCharacter().Facing = DirUp;
    // The variables name the values; p3 turns the player, and a line without it keeps the facing.
    for (const TCase& c : {TCase{{21, 22, 23, 2}, DirRight}, TCase{{21, 23, 22}, DirRight},
                           TCase{{21, 22, 23, 4}, DirLeft}, TCase{{21, 22, 23, 0}, DirLeft}}) {
        TLcfEventScriptLine line = L(Cmd::TransferPlayerByVariables);
        line.Params = c.Params;
        Run({line});
        EXPECT_EQ(PlayerCharacter().MapId, 1);
        // The expected position is read through the variable numbers of the line itself. The first
        // case gives (3, 4); the second names the variables the other way round and gives (4, 3).
        EXPECT_EQ(PlayerCharacter().X, System().GetVariable(c.Params[1]));
        EXPECT_EQ(PlayerCharacter().Y, System().GetVariable(c.Params[2]));
        EXPECT_EQ(PlayerCharacter().Facing, c.Facing) << c.Params.size() << " " << c.Params.back();
    }

    // Map 2 has an event 1 of its own. Event 1 of map 1 calls its second page, which transfers the party
    // there and then erases "its" event: no frame refers to an event of the old map any more, so nothing
    // on the new map is erased.
    TTestGameFolder game("transfer-vars");
    TLcfMap second;
    second.MapWidth = 20;
    second.MapHeight = 15;
    // The event on map 2 has the same number as the caller on map 1 on purpose. With another
    // number, an erase applied to the wrong map would find nothing and go unnoticed.
    TLcfEventItem& there = second.MapEvents.FindOrCreate(1);
    there.EventX = 2;
    there.EventY = 2;
    there.EventPages.FindOrCreate(1);
    // The transfer loads map 2 from the game folder, so the file has to be there, under this name,
    // before the script runs.
    WriteFileAtomically((game.Path / "Map0002.lmu").string(), second.WriteFile());
    AddEvent(1, 5, 5,
             {Script({}), Script({L(Cmd::TransferPlayerByVariables, {24, 22, 23}), L(Cmd::EraseEvent),
                                  SetVar(25, 0, 7)})});
    System().SetVariable(24, 2);
    Foreground().Setup(1, Script({L(Cmd::CallEvent, {1, 1, 2}), SetVar(26, 0, 8)}));
    // This is Run's loop written out, because Run would set the script up for event 0 and here
    // event 1 has to be the running event.
    for (int i = 0; i < 10 && Foreground().IsRunning() && ForegroundScript().WaitFrames == 0; ++i)
        if (!Foreground().ExecuteCommand()) break;
    EXPECT_EQ(PlayerCharacter().MapId, 2);
    // Both levels of the call outlive the change of map: the called page sets variable 25 after
    // the transfer, and the calling script then sets 26.
    EXPECT_EQ(Var(25), 7) << "the called script goes on on the new map";
    EXPECT_EQ(Var(26), 8);
    ASSERT_NE(GameMap().Events.FindById(1), nullptr);
    EXPECT_TRUE(GameMap().Events.GetById(1).Active) << "the new map's event 1 is not the caller";
    Display().Board().SetBrightness(100);
}

TEST_F(ScriptWorldCommands, RideOrLeaveBoardsWhatStandsAheadOrUnderfootAndLeavesIt) {
    struct TCase {
        const char* What;
        int Kind, Map, X, Y;
        int VehicleKind;
        bool Boarding, Aboard;
    };
    // The player stands at (10, 10) facing right.
    const TCase cases[] = {
        {"boat ahead", VehicleBoat, 1, 11, 10, VehicleBoat, true, false},
        {"ship ahead", VehicleShip, 1, 11, 10, VehicleShip, true, false},
        {"flying vehicle underfoot", VehicleAirship, 1, 10, 10, VehicleAirship, false, true},
        {"boat behind", VehicleBoat, 1, 9, 10, VehicleNone, false, false},
        {"ship on another map", VehicleShip, 7, 11, 10, VehicleNone, false, false},
    };
    for (const TCase& c : cases) {
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        player.MapId = 1;
        player.X = 10;
        player.Y = 10;
        player.Facing = player.MoveDirection = DirRight;
        // All three vehicles are moved to map 99 first, so only the one placed below can be
        // boarded. Otherwise one left over from the previous case could be found.
        for (int k = 1; k <= 3; ++k) {
            Vehicle(k).Reset();
            Vehicle(k).MapId = 99;
        }
        Vehicle(c.Kind).SetPosition(c.Map, c.X, c.Y);
        Run({L(Cmd::RideOrLeaveVehicle)});
        EXPECT_EQ(player.VehicleKind, c.VehicleKind) << c.What;
        // A boat or ship ahead is boarded by a step, so right after the command the player is
        // Boarding and not yet Aboard. The flying vehicle is underfoot, needs no step, and has the
        // player Aboard at once.
        EXPECT_EQ(player.Boarding != 0, c.Boarding) << c.What;
        EXPECT_EQ(player.Aboard != 0, c.Aboard) << c.What;
        if (c.Kind == VehicleAirship) {
            EXPECT_EQ(Vehicle(VehicleAirship).Ascent, 256) << "the flying vehicle rises";
            // Asked again while it rises: nothing happens.
            Run({L(Cmd::RideOrLeaveVehicle)});
            EXPECT_EQ(Vehicle(VehicleAirship).Descent, 0);
            EXPECT_TRUE(player.Aboard);
        }
    }
    // Aboard: the boat is left onto the passable tile ahead, the flying vehicle comes down where it is.
    TLcfgParty& player = PlayerCharacter();
    for (int kind : {VehicleBoat, VehicleAirship}) {
        player.Reset();
        player.MapId = 1;
        player.X = 10;
        player.Y = 10;
        player.Facing = player.MoveDirection = DirRight;
        for (int k = 1; k <= 3; ++k)
            Vehicle(k).Reset();
        Vehicle(kind).SetPosition(1, 10, 10);
        // The player is put aboard directly, because boarding through the command would leave a
        // step or a rise still to be finished before leaving could be tried.
        player.Aboard = 1;
        player.VehicleKind = kind;
        Run({L(Cmd::RideOrLeaveVehicle)});
        if (kind == VehicleBoat) {
            // Leaving a boat ends the ride at once in the player's fields, while Leaving marks the
            // step ashore. The flying vehicle starts its descent from 256 instead and turns the
            // player to the left.
            EXPECT_EQ(player.Leaving, 1);
            EXPECT_EQ(player.VehicleKind, VehicleNone);
            EXPECT_EQ(player.Aboard, 0);
        } else {
            EXPECT_EQ(Vehicle(VehicleAirship).Descent, 256);
            EXPECT_EQ(player.Facing, DirLeft);
        }
    }
    player.Reset();
    player.MapId = 1;
    player.X = player.Y = 10;
    player.Aboard = 0;
    player.VehicleKind = VehicleNone;
    player.Flying = 0;
}

TEST_F(ScriptWorldCommands, TerrainQueriesSeeTileChangesAndTheChangedTileSet) {
    TLcfMap& file = GameMap().MapFile();
    file.LowerLayer.SetTileAt(4, 6, 5003);
    file.UpperLayer.SetTileAt(4, 6, 10002);
    // The other tiles have terrain 1, so a lookup that missed the two marked slots would show up
    // as 1 and not as 7 or 8.
    ChipSet.TerrainTable.fill(1);
    ChipSet.TerrainTable[static_cast<std::size_t>(TileSlot(5003))] = 7;
    ChipSet.TerrainTable[static_cast<std::size_t>(TileSlot(5009))] = 8;
    System().SetVariable(31, 4);
    System().SetVariable(32, 6);
    // Constants and variables; the changed lower tile brings its own terrain, the upper layer has none.
    Run({L(Cmd::GetTerrainId, {0, 4, 6, 40}), L(Cmd::GetTerrainId, {1, 31, 32, 41}),
         L(Cmd::GetTerrainId, {0, 5, 6, 42}), L(Cmd::ChangeTile, {1, 2, 9}),
         L(Cmd::GetTerrainId, {0, 4, 6, 43}), L(Cmd::ChangeTile, {0, 3, 9}),
         L(Cmd::GetTerrainId, {1, 31, 32, 44})});
    EXPECT_EQ(Var(40), 7);
    EXPECT_EQ(Var(41), 7);
    EXPECT_EQ(Var(42), 1);
    // Tile changes count within their layer: upper 2 to 9 turns 10002 into 10009, and lower 3 to 9
    // turns 5003 into 5009. Only the lower change moves the terrain, from 7 to 8.
    EXPECT_EQ(Var(43), 7) << "an upper tile change leaves the terrain";
    EXPECT_EQ(GameMap().UpperTileAt(4, 6), 10009);
    EXPECT_EQ(Var(44), 8);
    EXPECT_EQ(GameMap().LowerTileAt(4, 6), 5009);
    // The substitution changes every tile of that kind, and again from the new kind on.
    Run({L(Cmd::ChangeTile, {0, 9, 3}), L(Cmd::GetTerrainId, {0, 4, 6, 45})});
    EXPECT_EQ(Var(45), 7);

    // Tile set 2 gives the same tile 5003 terrain 12 instead of 7, so the last query shows which
    // table was used. The tile on the map does not change.
    TLcfChipSetItem& other = Database().ChipSets.FindOrCreate(2);
    other.ChipSetGraphic = "cmds";
    other.TerrainTable.fill(1);
    other.TerrainTable[static_cast<std::size_t>(TileSlot(5003))] = 12;
    Run({L(Cmd::ChangeTileSet, {2}), L(Cmd::GetTerrainId, {0, 4, 6, 46})});
    EXPECT_EQ(GameMap().TileSetOverride, 2);
    EXPECT_EQ(GameMap().TileSet, &other);
    EXPECT_EQ(Var(46), 12) << "the terrain comes from the new tile set";
    Foreground().Setup(0, Script({L(Cmd::ChangeTileSet, {77})}));
    EXPECT_THROW(Foreground().UpdateForeground(), ETavrelError)
        << "a missing tile set is the lookup's failure";
}

TEST_F(ScriptWorldCommands, AChangedPanoramaTakesItsOverridesBeforeItIsSet) {
    TTestGameFolder game("panorama-command");
    game.AddPicture("Panorama", "Sky", 320, 240, [](int x, int) { return 1 + x % 5; });
    game.AddPicture("Panorama", "Dusk", 160, 120, [](int, int) { return 2; });
    // The map's own panorama does not loop; the command's overrides do.
    TLcfMap& file = GameMap().MapFile();
    file.PanoramaEnabled = 1;
    file.PanoramaGraphic = "Dusk";
    GameMap().SetupPanorama();
    Run({L(Cmd::ChangePanorama, {1, 0, 1, -2, 0, 3}, 0, "Sky")});
    // This refers to the live panorama, so the checks after each later command read its current
    // state without fetching it again.
    const TLcfgPanorama& panorama = Panorama();
    EXPECT_EQ(panorama.PictureName, "Sky");
    EXPECT_EQ(panorama.PanoramaWidth, 320);
    EXPECT_TRUE(panorama.LoopH);
    EXPECT_FALSE(panorama.LoopV);
    EXPECT_TRUE(panorama.AutoH);
    EXPECT_FALSE(panorama.AutoV);
    EXPECT_EQ(panorama.SpeedH, -2);
    // Each direction has its own speed and automatic switch: the vertical speed 3 is stored
    // although vertical scrolling is off.
    EXPECT_EQ(panorama.SpeedV, 3);
    const int offset = panorama.OffsetX;
    Panorama().Update();
    EXPECT_EQ(panorama.OffsetX, offset + 4) << "speed -2 scrolls 4 thirty-seconds of a pixel a frame";

    // The same picture again with other settings: the settings change, the picture stays loaded.
    const int rebuilt = panorama.RebuildCount;
    Run({L(Cmd::ChangePanorama, {0, 1, 0, 0, 1, -8}, 0, "Sky")});
    EXPECT_FALSE(panorama.LoopH);
    EXPECT_TRUE(panorama.LoopV);
    EXPECT_TRUE(panorama.AutoV);
    EXPECT_EQ(panorama.SpeedV, -8);
    // The same name causes no rebuild although loops and speeds changed. A different name does
    // load: "Dusk" below brings its width of 160.
    EXPECT_EQ(panorama.RebuildCount, rebuilt);
    EXPECT_EQ(GameMap().PanoramaOverride, "Sky");
    Run({L(Cmd::ChangePanorama, {0, 0, 0, 0, 0, 0}, 0, "Dusk")});
    EXPECT_EQ(panorama.PanoramaWidth, 160);
}

TEST_F(ScriptWorldCommands, VehicleGraphicsChangeAndTheDatabasesOwnClearsTheOverride) {
    // The boat's own graphic is "Boats" with index 2. Only a command naming this very pair, as the
    // last one here does, clears the override and lets the database's graphic show through again.
    Database().System.Vehicle1Graphic = "Boats";
    Database().System.Vehicle1Index = 2;
    Run({L(Cmd::ChangeVehicleGraphic, {0, 5}, 0, "Raft"), L(Cmd::ChangeVehicleGraphic, {2, 1}, 0, "Kite"),
         L(Cmd::ChangeVehicleGraphic, {3, 4}, 0, "None"), L(Cmd::ChangeVehicleGraphic, {-1, 4}, 0, "None")});
    EXPECT_EQ(Vehicle(VehicleBoat).GraphicName, "Raft");
    EXPECT_EQ(Vehicle(VehicleBoat).GraphicIndex, 5);
    EXPECT_EQ(Vehicle(VehicleAirship).GraphicName, "Kite");
    EXPECT_EQ(Vehicle(VehicleShip).GraphicOverride, "") << "slots outside 0..2 change nothing";
    // While ridden the boat changes all the same.
    TLcfgParty& player = PlayerCharacter();
    player.Aboard = 1;
    player.VehicleKind = VehicleBoat;
    Run({L(Cmd::ChangeVehicleGraphic, {0, 6}, 0, "Barge")});
    EXPECT_EQ(Vehicle(VehicleBoat).GraphicName, "Barge");
    EXPECT_EQ(Vehicle(VehicleBoat).GraphicIndex, 6);
    Run({L(Cmd::ChangeVehicleGraphic, {0, 2}, 0, "Boats")});
    EXPECT_EQ(Vehicle(VehicleBoat).GraphicOverride, "");
    EXPECT_EQ(Vehicle(VehicleBoat).GraphicName, "Boats");
    player.Aboard = 0;
    player.VehicleKind = VehicleNone;
}

TEST_F(ScriptWorldCommands, MoveRoutesRunAndTheWaitHoldsUntilTheyEnd) {
    AddEvent(1, 2, 2, {Script({})});
    AddEvent(2, 4, 4, {Script({})});
    // Two steps right for event 1, one down for event 2 (codes 1 and 2 of the route encoding), then wait.
    Foreground().Setup(
        0, Script({L(Cmd::SetMoveRoute, {1, 8, 0, 0, 1, 1}), L(Cmd::SetMoveRoute, {2, 8, 0, 0, 2}),
                   L(Cmd::WaitForAllMoves), SetVar(5, 0, 1)}));
    // Run only executes commands and moves nobody, so whole scene frames are needed for the routes
    // to advance. The bound of 200 ends the test if the wait is never released.
    int frames = 0;
    for (; frames < 200 && Var(5) == 0; ++frames)
        Scene.Update();
    EXPECT_EQ(Var(5), 1);
    EXPECT_GT(frames, 8) << "the script waited for the steps";
    // Two steps take event 1 from x 2 to 4, and one step takes event 2 from y 4 to 5. Both
    // positions are final because the wait covers all the routes.
    EXPECT_EQ(GameMap().Events.GetById(1).X, 4);
    EXPECT_EQ(GameMap().Events.GetById(2).Y, 5);

    Run({L(Cmd::SetMoveRoute, {1, 8, 1, 0, 3}), L(Cmd::CancelAllMoveRoutes)});
    EXPECT_FALSE(GameMap().Events.GetById(1).RouteForced);
    Run({L(Cmd::PlayerVisibility, {0})});
    EXPECT_TRUE(PlayerCharacter().Hidden);
    Run({L(Cmd::PlayerVisibility, {1})});
    EXPECT_FALSE(PlayerCharacter().Hidden);
    EXPECT_EQ(Run({L(Cmd::FlashCharacter, {10001, 31, 40, -2, 20, 4, 1})}), 24);
    // The flash colours are clamped to 0..31: green 40 becomes 31 and blue -2 becomes 0. The 4
    // tenths give 4 * 6 = 24 frames for both flash and wait. The target 10001 is the player.
    EXPECT_EQ(PlayerCharacter().FlashGreen, 31);
    EXPECT_EQ(PlayerCharacter().FlashBlue, 0);
    EXPECT_EQ(PlayerCharacter().FlashFrames, 24);
}

TEST_F(ScriptWorldCommands, ScreenTransitionsShowScreenAndTheOverrideOfTheDatabasesValue) {
    Database().System.TeleportShowTransition = 4;
    Run({L(Cmd::ChangeScreenTransition, {1, 7})});
    EXPECT_EQ(System().TransitionOverride(TSystemTransition::TeleportShow), 7);
    Run({L(Cmd::ChangeScreenTransition, {1, 4})});
    EXPECT_EQ(System().TransitionOverride(TSystemTransition::TeleportShow), NoTransitionOverride)
        << "the database's own value removes the override";
    // The value 900 has to be brought below 255, or the stored override could be taken for the
    // mark that means there is none.
    Run({L(Cmd::ChangeScreenTransition, {1, 900})});
    EXPECT_LT(System().TransitionOverride(TSystemTransition::TeleportShow), 255)
        << "kept below the no-override mark";
    Run({L(Cmd::ChangeScreenTransition, {9, 3})});

    // A negative show transition is the transfer's show transition; the screen comes back.
    System().SetTransition(TSystemTransition::TeleportShow, 0);
    Display().Board().SetBrightness(0);
    Run({L(Cmd::ShowScreen, {-1})});
    EXPECT_EQ(Display().Board().Brightness(), 100);
    Display().Board().SetBrightness(100);
}

TEST_F(ScriptWorldCommands, APanOfAnyNumberOfTilesKeepsItsTargetInRange) {
    TLcfgParty& player = PlayerCharacter();
    // The extreme tile counts would overflow 32 bits once scaled to pan units, and repeating them
    // would add up further. After three rounds both targets still stand at the limit of 256000000.
    for (int i = 0; i < 3; ++i)
        Run({L(Cmd::ScrollMap, {2, 0, INT32_MAX, 4, 0}), L(Cmd::ScrollMap, {2, 1, INT32_MIN, 4, 0})});
    EXPECT_EQ(player.PanTargetY, 256000000);
    EXPECT_EQ(player.PanTargetX, 256000000);
    Run({L(Cmd::ScrollMap, {3, 0, 0, 6, 0})});
    EXPECT_EQ(player.PanTargetX, DefaultPanX);
    // A pan of three tiles with the wait waits the frames it takes.
    const int waited = Run({L(Cmd::ScrollMap, {2, 0, 3, 6, 1})});
    // Run advances no frames, so the pan still has its full length left and the wait has to equal
    // it.
    EXPECT_EQ(waited, player.PanFramesLeft());
    EXPECT_GT(waited, 0);
}

TEST_F(ScriptWorldCommands, MapDataTargetsAndPermissions) {
    Run({L(Cmd::ChangeEncounterSteps, {42}), L(Cmd::ChangeTeleportTargets, {0, 3, 4, 5, 1, 9}),
         L(Cmd::SetEscapeTarget, {6, 7, 8, 1, 10}), L(Cmd::AllowTeleport, {0}), L(Cmd::AllowEscape, {0}),
         L(Cmd::AllowSaving, {0}), L(Cmd::AllowMainMenu, {5})});
    EXPECT_EQ(GameMap().EncounterStepsOverride, 42);
    EXPECT_EQ(TeleportTable().TargetById(3).TargetX, 4);
    EXPECT_EQ(TeleportTable().EscapeTarget().TargetMap, 6);
    EXPECT_EQ(TeleportTable().EscapeTarget().TargetSwitch, 10);
    EXPECT_EQ(System().TeleportAllowed, 0);
    EXPECT_EQ(System().EscapeAllowed, 0);
    EXPECT_EQ(System().SaveAllowed, 0);
    // The permission is stored as 0 or 1, so the 5 given here becomes 1.
    EXPECT_EQ(System().MenuAllowed, 1);
    Run({L(Cmd::ChangeTeleportTargets, {1, 3})});
    EXPECT_EQ(TeleportTable().FindById(3), nullptr);
    // The teleport table is shared, and the escape target set above is still in it.
    TeleportTable().Clear();
}

TEST_F(ScriptWorldCommands, MusicIsMemorisedAndPlayedAgainWithoutItsFadeIn) {
    Run({L(Cmd::PlayMusic, {1500, 80, 110, 40}, 0, "Theme"), L(Cmd::MemorizeMusic),
         L(Cmd::PlayMusic, {0, 100, 100, 50}, 0, "Other")});
    EXPECT_EQ(System().CurrentMusic.MusicName, "Other");
    // The memorised music is a copy of its own: it stays "Theme" while "Other" plays. It also
    // keeps its fade-in of 1500; only the music started from it gets 0.
    EXPECT_EQ(System().MemorizedMusic.MusicName, "Theme");
    EXPECT_EQ(System().MemorizedMusic.MusicFadeIn, 1500);
    Run({L(Cmd::PlayMemorizedMusic)});
    EXPECT_EQ(System().CurrentMusic.MusicName, "Theme");
    EXPECT_EQ(System().CurrentMusic.MusicVolume, 80);
    EXPECT_EQ(System().CurrentMusic.MusicFadeIn, 0);

    // Kind 2 is the inn's music and sound 3 the buzzer. Kinds 7 and 12 are outside the known slots
    // and have to pass without a failure.
    Run({L(Cmd::ChangeSystemMusic, {2, 0, 90, 100, 50}, 0, "Rest"), L(Cmd::ChangeSystemMusic, {7}, 0, "X"),
         L(Cmd::ChangeSystemSound, {3, 70, 100, 50}, 0, "Buzz"), L(Cmd::ChangeSystemSound, {12}, 0, "Y")});
    EXPECT_EQ(System().InnMusic().MusicName, "Rest");
    EXPECT_EQ(System().BuzzerSound().SoundName, "Buzz");
}

TEST_F(ScriptWorldCommands, AnInnWithPriceZeroAsksNothingAndAPriceIsAskedAndPaid) {
    PartyInfo().GainGold(100);
    int rests = 0;
    // The callback holds a reference to the local counter, so it has to be taken off the scene
    // before this test returns.
    Scene.HealParty = [&] { ++rests; };
    Display().Board().SetBrightness(0);
    // The two branches write different values, 1 for staying and 2 for leaving, so variable 3
    // tells which one ran. The second script uses 3 and 4, so an old value cannot pass for a new
    // one.
    Foreground().Setup(0, Script({L(Cmd::Inn, {0, 0}), L(Cmd::InnStayCase, {}, 0), SetVar(3, 0, 1, 1),
                                  L(Cmd::EmptyLine, {}, 1), L(Cmd::InnLeaveCase, {}, 0), SetVar(3, 0, 2, 1),
                                  L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)}));
    Foreground().UpdateForeground();
    EXPECT_FALSE(MessageWindow().IsSetUp()) << "no question";
    EXPECT_EQ(rests, 1);
    EXPECT_EQ(Var(3), 1);
    EXPECT_EQ(PartyInfo().Gold(), 100);

    // A price: the question with the price and the two answers; the stay is paid once decided.
    Database().Vocabulary.SetTerm(95, "zl");
    Database().Vocabulary.SetTerm(80, "Nocleg za ");
    Database().Vocabulary.SetTerm(81, ".");
    Database().Vocabulary.SetTerm(83, "Tak");
    Database().Vocabulary.SetTerm(84, "Nie");
    Foreground().Setup(0, Script({L(Cmd::Inn, {0, 30}), L(Cmd::InnStayCase, {}, 0), SetVar(3, 0, 3, 1),
                                  L(Cmd::EmptyLine, {}, 1), L(Cmd::InnLeaveCase, {}, 0), SetVar(3, 0, 4, 1),
                                  L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)}));
    Foreground().UpdateForeground();
    ASSERT_TRUE(MessageWindow().IsSetUp());
    ASSERT_EQ(MessageWindow().Lines.size(), 3u);
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // so the 30 of the price would otherwise become part of it.
    EXPECT_EQ(MessageWindow().Lines[0], "\\$Nocleg za \x01"
                                        "30zl.")
        << "t3 is empty: no second line";
    EXPECT_EQ(MessageWindow().Lines[1], "  \\C[0]Tak");
    EXPECT_TRUE(MessageWindow().PriceCheck);
    EXPECT_EQ(MessageWindow().Price, 30);
    EXPECT_EQ(MessageWindow().CancelValue, 2);
    ASSERT_TRUE(MessageWindow().ChoiceResult);
    // The answer is given by hand in place of a key press: 0 is the first choice, staying. The
    // window is then hidden so that the next update goes on with the script, pays 100 - 30 = 70
    // and rests a second time.
    MessageWindow().ChoiceResult(0);
    MessageWindow().Hide();
    Foreground().UpdateForeground();
    EXPECT_EQ(PartyInfo().Gold(), 70);
    EXPECT_EQ(rests, 2);
    EXPECT_EQ(Var(3), 3);
    Display().Board().SetBrightness(100);
    Scene.HealParty = nullptr;
}

} // namespace
} // namespace tavrel::test
