/*
 * Runs one map frame in two halves: Update moves scripts, characters, timers and the screen on,
 * and Draw paints the result from the ground up to the windows. Scripts do not change maps
 * themselves: RequestTransfer notes the target and DoTransfer carries it out near the end of
 * Update, after all scripts have had their turn. StartBattle, RunInn and CheckGameOver take over
 * the screen and music directly, and the first and last also switch the active scene, which Update
 * then notices. Battle carries the fight's set-up across that switch.
 */
#include "world/LS_Field.h"

#include "party/DebugReturn.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "audio/Sonmere.h"
#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/FloorDivision.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/RunLog.h"
#include "platform/StartupFlags.h"
#include "world/FieldMessageWindow.h"
#include "world/FieldPanorama.h"
#include "world/FieldScripts.h"
#include "world/FieldServices.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_Ship.h"

namespace tavrel {

namespace {

// With this erase transition a transfer skips the pattern reset and the erasing; a battle start
// skips just the pattern reset.
constexpr int NoTransition = 20;
// Bounds the inn's wait, so that looping music cannot hold the player there.
constexpr int InnFrameLimit = 600;
constexpr int ChainedTransferLimit = 16;
// Not owned: Create points it at the scene object.
TLcfFieldScene* Instance = nullptr;

using TDrawEntry = TLcfFieldScene::TDrawEntry;

// Orders by layer, then from the top of the screen down, so that a character standing lower covers
// one behind it. The sort is stable, so full ties keep the order in which Draw filed them.
void SortForDrawing(std::vector<TDrawEntry>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TDrawEntry& a, const TDrawEntry& b) {
        // The top bit of Layer plays no part in the order: 0x81 and 0x01 both compare as 1.
        const int la = a.Character->Layer & 0x7F, lb = b.Character->Layer & 0x7F;
        if (la != lb) return la < lb;
        if (a.ScreenY != b.ScreenY) return a.ScreenY < b.ScreenY;
        // At equal height the player sorts last and is therefore drawn over the others.
        if (a.IsPlayer != b.IsPlayer) return b.IsPlayer;
        return a.ScreenX < b.ScreenX;
    });
}

// The position is taken once here, so sorting and row selection in a frame work from the same
// numbers.
TDrawEntry EntryOf(TLcfgCharacter& character, bool isPlayer) {
    return {&character, character.ScreenX(), character.ScreenY(), isPlayer};
}

} // namespace

TLcfFieldScene* FieldScene() {
    return Instance;
}

void TLcfFieldScene::Create() {
    Instance = this;
}

// Clearing Entered makes the next Update fade in, and a transfer still waiting is dropped. Battle
// and HealParty are left as they are.
void TLcfFieldScene::Reset() {
    TLcfScene::Reset();
    Entered = 0;
    TransferPending = 0;
    TransferMap = TransferX = TransferY = TransferDirection = 0;
    MustDraw = 0;
}

void TLcfFieldScene::Update() {
    if (!Entered) {
        FadeIn(10);
        Entered = 1;
    }
    IFieldMessageWindow& message = FieldMessageWindow();
    message.ForgetOpen();
    TLcfgMap& map = GameMap();
    map.RefileCharacters();
    const int count = map.CharacterCount();
    // Cleared in a pass of its own before anything runs, so a mark set during this frame is not
    // wiped by a later turn of the loop.
    for (int i = 0; i < count; ++i)
        map.CharacterAt(i).UpdatedThisFrame = 0;
    CommonEventStates().UpdateParallel();
    // The count is read again on each turn, because updates may change the list while it is being
    // walked.
    for (int i = 0; i < map.CharacterCount(); ++i)
        map.CharacterAt(i).Update();
    message.Update();
    PartyInfo().UpdateTimers();
    Screen().Update();
    Pictures().UpdateAll();
    FieldScripts().UpdateForeground();
    Panorama().Update();
    // Placed after the foreground scripts, so a transfer they request normally happens in the same
    // frame.
    DoTransfer();
    if (message.ClosePhase() == 7) MustDraw = 1;
    // Catches a scene change made by any step above. Clearing Entered brings the fade-in back on
    // return.
    if (ActiveScene() != SceneMap) {
        FadeOut(10);
        Entered = 0;
    } else if (StartupFlags().TestPlayMode && KeyState().KeyDown(Vk::F9)) {
        // Entered stays set on this path, so coming back from the debug scene does not fade in.
        DebugReturnScene() = SceneMap;
        SetActiveScene(SceneDebug);
    }
}

// The event part of Update on its own, without the player and vehicles. DoTransfer uses it to let
// the new map's events run once before the screen is shown.
void TLcfFieldScene::UpdateAllEvents() {
    TLcfgMap& map = GameMap();
    map.RefileCharacters();
    for (TLcfgEventItem& event : map.Events)
        event.UpdatedThisFrame = 0;
    CommonEventStates().UpdateParallel();
    for (TLcfgEventItem& event : map.Events)
        event.Update();
}

// px and py are the 0 to 15 pixels by which the view cuts into a tile. With py = 5, row 1 starts
// at y = -5.
void TLcfFieldScene::DrawTiles(TVendelBoard& board, const TFieldTileGather::TPass& pass, int px, int py) {
    TLcfChipSetGraphic& tiles = GameMap().Tiles();
    const int counter = System().GlobalFrameCount;
    std::array<int, TileColumns> lowerRow{}, upperRow{};
    for (int row = 0; row < TileRows; ++row) {
        const int sx = -16 - px, sy = 16 * (row - 1) - py;
        // A row wholly above or below the board (the margin row at a whole-tile offset) shows nothing.
        if (sy + 16 <= 0 || sy >= board.Height()) continue;
        // The pass is stored row after row, so row 2 begins at cell 2 * TileColumns.
        DrawTilePairRow(board, tiles, counter,
                        std::span<const TTilePair>(pass).subspan(static_cast<std::size_t>(row * TileColumns),
                                                                 TileColumns),
                        sx, sy, lowerRow, upperRow);
    }
}

// Rows take precedence over layers: a character in a higher row is drawn before one in a lower row
// even if its layer is greater. Layer decides only within a row.
void TLcfFieldScene::DrawByRows(TVendelBoard& board, int py) {
    std::vector<TDrawEntry>& list = Levels_[1];
    // Row by row for the rows -1..16, each row's characters in list order. When the whole list has one
    // layer it is sorted by ScreenY first, and that is the list order over the rows' span.
    const bool oneLayer = std::all_of(list.begin(), list.end(), [&](const TDrawEntry& e) {
        return (e.Character->Layer & 0x7F) == (list.front().Character->Layer & 0x7F);
    });
    if (oneLayer) {
        // These are the outer edges of rows -1 and 16. With py = 5 the span is -21 < ScreenY <=
        // 267.
        const int top = -16 - py, bottom = 16 * 17 - py;
        for (TDrawEntry& entry : list)
            if (entry.ScreenY > top && entry.ScreenY <= bottom) entry.Character->Draw(board);
        return;
    }
    // Each row excludes its upper edge and includes its lower one, so a character falls into one
    // row at most. With py = 5, row 0 takes ScreenY -4 to 11.
    for (int row = -1; row <= 16; ++row)
        for (TDrawEntry& entry : list)
            if (entry.ScreenY > 16 * row - py && entry.ScreenY <= 16 * row - py + 16)
                entry.Character->Draw(board);
}

void TLcfFieldScene::DrawTimers(TVendelBoard& board) {
    TLcfgPartyInfo& party = PartyInfo();
    // The timers move to the bottom while the message window is at the top.
    const int y = FieldMessageWindow().AtTop() ? 220 : 4;
    TLcfSystemGraphic& graphic = System().SystemGraphic();
    const TPartyTimer first = party.Timer(0), second = party.Timer(1);
    if (first.Visible) graphic.DrawTimer(board, 4, y, first.Frames);
    if (second.Visible) graphic.DrawTimer(board, 276, y, second.Frames);
}

// Files the visible characters into three levels, then paints upward: lower tiles, level 0, level
// 1, upper tiles, level 2, the flying airship, weather, pictures, animation, message window,
// timers, frame. Moving a step changes what covers what.
void TLcfFieldScene::Draw() {
    MustDraw = 0;
    TVendelBoard& board = Display().Board();
    TLcfgMap& map = GameMap();
    TLcfgParty& player = PlayerCharacter();

    // The lists keep their room from frame to frame.
    for (auto& list : Levels_)
        list.clear();
    for (TLcfgEventItem& event : map.Events) {
        if (!event.Active || !event.Page) continue;
        // Events keep the base on-screen test, so the position it needs is the one the entry keeps.
        const TDrawEntry entry = EntryOf(event, false);
        if (TLcfgCharacter::IsOnScreenAt(entry.ScreenX, entry.ScreenY))
            Levels_[std::min<int>(event.Layer, 2)].push_back(entry);
    }
    // The player is filed without an on-screen test, so level 1 is never empty.
    Levels_[1].push_back(EntryOf(player, true));
    TLcfgShip& airship = Vehicle(VehicleAirship);
    for (int kind = VehicleBoat; kind <= VehicleShip; ++kind)
        if (Vehicle(kind).IsOnScreen()) Levels_[1].push_back(EntryOf(Vehicle(kind), false));
    // In flight the airship is kept out of level 1 and drawn after level 2 instead, above every
    // other character.
    if (airship.IsOnScreen() && !airship.Flying) Levels_[1].push_back(EntryOf(airship, false));
    for (auto& list : Levels_)
        SortForDrawing(list);

    // Display positions are in sixteenths of a pixel, 256 to a tile, while shake is in pixels.
    // DisplayX 1000 without shake gives column 3 and px 14. Display 0 with a shake of 3 gives -48,
    // hence column -1 and px 13; plain division would give column 0.
    const int ox = map.DisplayX() - 16 * FieldServices().ShakeX();
    const int oy = map.DisplayY() - 16 * FieldServices().ShakeY();
    const int firstColumn = FloorDiv(ox, 256), firstRow = FloorDiv(oy, 256);
    const int px = FloorMod(ox / 16, 16), py = FloorMod(oy / 16, 16);

    int red, green, blue, saturation;
    FieldServices().ScreenTone(red, green, blue, saturation);
    const TLcfgScreen& screen = Screen();
    map.Tiles().Sheet().ScreenColor().SetColor(red, green, blue, saturation, screen.FlashRed,
                                               screen.FlashGreen, screen.FlashBlue,
                                               screen.FlashStrengthNow());

    TLcfChipSetGraphic& tiles = map.Tiles();
    // Colour 0 of the tile sheet is see-through on both layers: the upper tiles' empty parts show the lower
    // ones, the lower tiles' show the panorama.
    tiles.SetTransparent(true);
    // Both tile passes visit the same tiles; they are looked up once. The kept tiles are drawn without what
    // shows through them, so a panorama is drawn afresh under the tiles every frame.
    const bool panorama = Panorama().Draws();
    if (CachesTiles && !panorama) {
        const bool tilesChanged = Gather_.Gather(map, tiles, firstColumn, firstRow);
        // The window starts one tile before the first visible one, matching its origin at -16 - px
        // and -16 - py. A size of 0 marks an axis on which the map does not loop.
        const TTileWindow window{Gather_.Below(),
                                 TileColumns,
                                 TileRows,
                                 firstColumn - 1,
                                 firstRow - 1,
                                 -16 - px,
                                 -16 - py,
                                 map.LoopsH() ? map.Width() : 0,
                                 map.LoopsV() ? map.Height() : 0};
        TileCache_.Draw(board, tiles, System().GlobalFrameCount, window, !tilesChanged);
    } else {
        Gather_.Gather(map, tiles, firstColumn, firstRow, true);
        // The gather no longer says what changed since the kept tiles were last checked.
        TileCache_.Recheck();
        // Without this, the last frame would remain wherever neither panorama nor tile covers the
        // board.
        board.Clear();
        DrawPanoramaUnderTiles(board, map, tiles, firstColumn, firstRow, px, py, FieldServices().ShakeX(),
                               FieldServices().ShakeY());
        DrawTiles(board, Gather_.Below(), px, py);
    }
    // Characters stand on the map with their sheets' colour 0 see-through.
    map.Sprites().CharTransparent = true;
    for (TDrawEntry& entry : Levels_[0])
        entry.Character->Draw(board);
    DrawByRows(board, py);
    DrawTiles(board, Gather_.Above(), px, py);
    for (TDrawEntry& entry : Levels_[2])
        entry.Character->Draw(board);
    if (airship.IsOnScreen() && airship.Flying) airship.Draw(board);
    Screen().DrawWeather(board);
    Pictures().DrawAll(board);
    Screen().DrawMapAnimation(board);
    FieldMessageWindow().Draw(board);
    DrawTimers(board);
    if (Database().System.UseFrame == 1) System().SystemGraphic().DrawFrameOverlay(board);
}

// Only records the target. A second request before DoTransfer runs replaces the first.
void TLcfFieldScene::RequestTransfer(int map, int x, int y, int direction) {
    TransferMap = map;
    TransferX = x;
    TransferY = y;
    TransferDirection = direction;
    TransferPending = 1;
}

// Erases the screen, moves the party, lets the new map's events run, then shows the screen once,
// however many transfers were chained.
void TLcfFieldScene::DoTransfer() {
    TLcfgParty& player = PlayerCharacter();
    // While the player is still leaving, the request stays pending and is tried again next frame.
    if (!TransferPending || player.Leaving) return;
    FieldMessageWindow().Close();
    TVendelDraw& display = Display();
    // Read before erasing, because afterwards the board may be dark anyway. A transfer begun on a
    // dark screen stays dark.
    const bool shown = display.Board().Brightness() > 0;
    const int erase = System().TeleportEraseTransition();
    if (shown && erase != NoTransition) {
        player.ResetPattern();
        EraseScreen(erase);
    }
    // A parallel script that transfers the party again on arrival would chain transfers here for good; after
    // this many the next one waits for the next frame.
    for (int chained = 0; TransferPending && chained < ChainedTransferLimit; ++chained) {
        // Cleared before the events run, so a request they make sets it again and keeps the loop
        // going.
        TransferPending = 0;
        LogRunEvent("transfer " + std::to_string(TransferMap) + " " + std::to_string(TransferX) + " " +
                    std::to_string(TransferY));
        const int oldMap = player.MapId;
        player.SetPosition(TransferMap, TransferX, TransferY);
        // A move within the same map keeps its pictures, flash and animation.
        if (player.MapId != oldMap) {
            Screen().SetFlash(0, 0, 0, 0, 0, FlashOnce);
            Pictures().EraseAll();
            Screen().StopMapAnimation();
        }
        if (!shown) player.ResetPattern();
        // Requests count directions from 1, characters from 0: 3 (down) becomes 2. Other values
        // keep the facing.
        if (TransferDirection >= 1 && TransferDirection <= 4) {
            player.MoveDirection = static_cast<std::uint8_t>(TransferDirection - 1);
            player.UpdateFacing();
        }
        UpdateAllEvents();
        display.Resync();
    }
    if (!shown) return;
    ShowScreen(System().TeleportShowTransition());
}

// Earlier formations win, so later chances apply to what is left. With formations 1 and 2 allowed
// at 30 and 50, formation 1 comes up 30% of the time, 2 in half of the remaining 70%, and normal
// in the last 35%.
int FormationForTerrain(int terrainId) {
    if (terrainId < 1) return 0;
    const TLcfGroundItem* terrain = Database().Terrains.FindById(terrainId);
    if (!terrain) return 0;
    const int chances[4] = {terrain->SpecialBattleChance1, terrain->SpecialBattleChance2,
                            terrain->SpecialBattleChance3, terrain->SpecialBattleChance4};
    // Bit k - 1 allows formation k: flags 5 try 1 and 3. A formation not allowed draws no random
    // number.
    for (int k = 1; k <= 4; ++k)
        if ((terrain->SpecialBattleFlags & (1 << (k - 1))) != 0 && Random().R(100) < chances[k - 1]) return k;
    return 0;
}

// Expects Battle to be filled in by the caller; only the dark-screen mark and an unset formation
// are completed here.
void TLcfFieldScene::StartBattle() {
    LogRunEvent("battle start " + std::to_string(Battle.TroopId));
    FieldMessageWindow().Close();
    TLcfgSystem& system = System();
    const int erase = system.BattleStartEraseTransition();
    if (erase != NoTransition) PlayerCharacter().ResetPattern();
    DrawAndWait();
    // Must come before the sounds stop and the battle music starts, or the map's music could no
    // longer be restored.
    system.MusicBeforeBattle.Assign(system.CurrentMusic);
    system.StopAllSounds();
    system.PlaySound(system.BattleStartSound());
    system.PlayMusic(system.BattleMusic(), false);
    system.ClearFace();
    // Has to be read before EraseScreen darkens the board.
    const bool shown = Display().Board().Brightness() > 0;
    Battle.ScreenWasDark = !shown;
    if (shown) FlashScreen();
    EraseScreen(erase);
    SetActiveScene(SceneBattle);
    if (Battle.Formation == 0) Battle.Formation = FormationForTerrain(Battle.TerrainId);
}

// Holds the caller until the stay is over, drawing its own frames meanwhile.
void TLcfFieldScene::RunInn() {
    TLcfgSystem& system = System();
    TLcfMusic remembered;
    remembered.Assign(system.CurrentMusic);
    system.FadeOutMusic(800);
    FieldMessageWindow().Close();
    PlayerCharacter().ResetPattern();
    FadeOut(3);
    system.PlayMusic(system.InnMusic(), false);
    // Calling an empty std::function would throw.
    if (HealParty) HealParty();
    for (int frame = 0; frame < InnFrameLimit && IsMusicPlaying(); ++frame) {
        // The loop reads input itself, since no ordinary frame runs while it waits; otherwise a
        // key press could not end the stay.
        Input().Update();
        if (!Input().Pressed().Empty()) break;
        DrawAndWait();
    }
    system.PlayMusic(remembered, false);
    FadeIn(3);
}

void TLcfFieldScene::CheckGameOver() {
    TLcfgPartyInfo& party = PartyInfo();
    // An empty party is not a defeated one.
    if (party.PartySize() == 0) return;
    for (int i = 0; i < party.PartySize(); ++i) {
        IPartyMember* member = party.MemberAt(i);
        // One member able to act is enough to go on, and an empty slot also ends the check without
        // a game over.
        if (!member || member->CanAct()) return;
    }
    // The closing message is left to the game-over fade; field frames run inside this one would start
    // scripts again from within the frame.
    FieldMessageWindow().Close();
    TLcfgSystem& system = System();
    system.PlayMusic(system.GameOverMusic(), false);
    SetActiveScene(SceneGameOver);
    FadeOut(3);
}

} // namespace tavrel
