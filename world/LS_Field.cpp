#include "world/LS_Field.h"

#include <algorithm>
#include <vector>

#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "world/FieldServices.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"

namespace tavrel {

namespace {

constexpr int NoTransition = 20;
constexpr int StarBit = 0x10;
TLcfFieldScene* Instance = nullptr;

int FloorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? q - 1 : q;
}

int FloorMod(int value, int divisor) {
    return value - FloorDiv(value, divisor) * divisor;
}

struct TDrawEntry {
    TLcfgCharacter* Character;
    int ScreenX;
    int ScreenY;
    bool IsPlayer;
};

void SortForDrawing(std::vector<TDrawEntry>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TDrawEntry& a, const TDrawEntry& b) {
        const int la = a.Character->Layer & 0x7F, lb = b.Character->Layer & 0x7F;
        if (la != lb) return la < lb;
        if (a.ScreenY != b.ScreenY) return a.ScreenY < b.ScreenY;
        if (a.IsPlayer != b.IsPlayer) return b.IsPlayer;
        return a.ScreenX < b.ScreenX;
    });
}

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
    TLcfgMap& map = GameMap();
    const int count = map.CharacterCount();
    for (int i = 0; i < count; ++i)
        map.CharacterAt(i).UpdatedThisFrame = 0;
    for (int i = 0; i < map.CharacterCount(); ++i)
        map.CharacterAt(i).Update();
    PartyInfo().UpdateTimers();
    // Until the interpreter runs event scripts, a started event's script ends at once: the event is
    // released and turns back to its moving direction.
    for (TLcfgEventItem& event : map.Events)
        if (event.Started) {
            event.Started = 0;
            event.Locked = 0;
            event.UpdateFacing();
        }
    DoTransfer();
    if (System().ActiveScene != SceneMap) {
        FadeOut(10);
        Entered = 0;
    }
}

void TLcfFieldScene::UpdateAllEvents() {
    TLcfgMap& map = GameMap();
    for (TLcfgEventItem& event : map.Events)
        event.UpdatedThisFrame = 0;
    for (TLcfgEventItem& event : map.Events)
        event.Update();
}

void TLcfFieldScene::DrawTiles(TVendelBoard& board, bool starPass, int firstColumn, int firstRow, int px,
                               int py) {
    TLcfgMap& map = GameMap();
    TLcfChipSetGraphic& tiles = map.Tiles();
    const int counter = System().GlobalFrameCount;
    for (int row = -1; row <= 15; ++row)
        for (int column = -1; column <= 20; ++column) {
            const int x = firstColumn + column, y = firstRow + row;
            const int lower = map.LowerTileAt(x, y);
            if (lower < 0) continue;
            const int upper = map.UpperTileAt(x, y);
            const bool lowerStar = (map.LowerPassageOfTile(lower) & StarBit) != 0;
            const bool upperStar = (map.UpperPassageOfTile(upper) & StarBit) != 0;
            const int sx = 16 * column - px, sy = 16 * row - py;
            if (lowerStar == starPass) tiles.DrawLayerTile(board, sx, counter, lower, 16, sy);
            if (upper >= 0 && upperStar == starPass) tiles.DrawLayerTile(board, sx, counter, upper, 16, sy);
        }
}

void TLcfFieldScene::Draw() {
    MustDraw = 0;
    TVendelBoard& board = Display().Board();
    TLcfgMap& map = GameMap();
    TLcfgParty& player = PlayerCharacter();

    std::vector<TDrawEntry> levels[3];
    for (TLcfgEventItem& event : map.Events)
        if (event.Active && event.Page && event.IsOnScreen())
            levels[std::min<int>(event.Layer, 2)].push_back(EntryOf(event, false));
    levels[1].push_back(EntryOf(player, true));
    TLcfgShip& airship = Vehicle(VehicleAirship);
    for (int kind = VehicleBoat; kind <= VehicleShip; ++kind)
        if (Vehicle(kind).IsOnScreen()) levels[1].push_back(EntryOf(Vehicle(kind), false));
    if (airship.IsOnScreen() && !airship.Flying) levels[1].push_back(EntryOf(airship, false));
    for (auto& list : levels)
        SortForDrawing(list);

    board.Clear();
    const int ox = map.DisplayX() - 16 * FieldServices().ShakeX();
    const int oy = map.DisplayY() - 16 * FieldServices().ShakeY();
    const int firstColumn = FloorDiv(ox, 256), firstRow = FloorDiv(oy, 256);
    const int px = FloorMod(ox / 16, 16), py = FloorMod(oy / 16, 16);

    DrawTiles(board, false, firstColumn, firstRow, px, py);
    for (TDrawEntry& entry : levels[0])
        entry.Character->Draw(board);
    for (int row = -1; row <= 16; ++row)
        for (TDrawEntry& entry : levels[1])
            if (entry.ScreenY > 16 * row - py && entry.ScreenY <= 16 * row - py + 16)
                entry.Character->Draw(board);
    DrawTiles(board, true, firstColumn, firstRow, px, py);
    for (TDrawEntry& entry : levels[2])
        entry.Character->Draw(board);
    if (airship.IsOnScreen() && airship.Flying) airship.Draw(board);
}

void TLcfFieldScene::RequestTransfer(int map, int x, int y, int direction) {
    TransferMap = map;
    TransferX = x;
    TransferY = y;
    TransferDirection = direction;
    TransferPending = 1;
}

void TLcfFieldScene::DoTransfer() {
    TLcfgParty& player = PlayerCharacter();
    if (!TransferPending || player.Leaving) return;
    TVendelDraw& display = Display();
    const bool shown = display.Board().Brightness() > 0;
    const int erase = System().TeleportEraseTransition();
    if (shown && erase != NoTransition) {
        player.ResetPattern();
        EraseScreen(erase);
    }
    while (TransferPending) {
        TransferPending = 0;
        player.SetPosition(TransferMap, TransferX, TransferY);
        if (!shown) player.ResetPattern();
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

void TLcfFieldScene::StartBattle() {
    TLcfgSystem& system = System();
    const int erase = system.BattleStartEraseTransition();
    if (erase != NoTransition) PlayerCharacter().ResetPattern();
    DrawAndWait();
    system.MusicBeforeBattle.Assign(system.CurrentMusic);
    system.PlaySound(system.BattleStartSound());
    system.PlayMusic(system.BattleMusic(), false);
    system.ClearFace();
    if (Display().Board().Brightness() > 0) FlashScreen();
    EraseScreen(erase);
    system.ActiveScene = SceneBattle;
}

void TLcfFieldScene::RunInn() {
    TLcfgSystem& system = System();
    TLcfMusic remembered;
    remembered.Assign(system.CurrentMusic);
    system.FadeOutMusic(800);
    PlayerCharacter().ResetPattern();
    FadeOut(3);
    system.PlayMusic(system.InnMusic(), false);
    for (int frame = 0; frame < 600; ++frame) {
        Input().Update();
        if (!Input().Pressed().Empty()) break;
        DrawAndWait();
    }
    system.PlayMusic(remembered, false);
    FadeIn(3);
}

void TLcfFieldScene::CheckGameOver() {
    TLcfgPartyInfo& party = PartyInfo();
    if (party.PartySize() == 0) return;
    for (int i = 0; i < party.PartySize(); ++i) {
        IPartyMember* member = party.MemberAt(i);
        if (!member || member->CanAct()) return;
    }
    TLcfgSystem& system = System();
    system.PlayMusic(system.GameOverMusic(), false);
    system.ActiveScene = SceneGameOver;
    FadeOut(3);
}

} // namespace tavrel
