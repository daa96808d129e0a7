// A small map for character tests: tiles with passage flags, looping, an event list, the player and the
// vehicles in the character list, and a field whose event triggers are written down.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "party/LGD_System.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "tests/world/FakeWorldMap.h"
#include "world/FieldServices.h"
#include "world/LGD_Party.h"
#include "world/LGD_Screen.h"
#include "world/LGD_Ship.h"
#include "world/WorldMapPort.h"

namespace tavrel::test {

// A map event that moves only by the route it is given (its own route runs as a page route would).
class TTestEvent : public TLcfgCharacter {
public:
    TLcfMoveRoute OwnRoute;
    // Position in OwnRoute, kept apart from RouteIndex so that a forced route does not disturb it.
    std::int32_t OwnIndex = 0;
    // Off by default: without a forced route the event then stands still.
    bool UsesOwnRoute = false;
    // A forced route comes first, and OwnRoute is not run while it lasts. The last argument tells
    // RunMoveRoute which of the two kinds it is handling.
    void UpdateSelfMovement() override {
        if (RouteForced)
            RunMoveRoute(ForcedRoute, RouteIndex, true);
        else if (UsesOwnRoute)
            RunMoveRoute(OwnRoute, OwnIndex, false);
    }
};

// The low four bits, one for each direction.
constexpr int Open = 0x0F;
// On an upper tile this bit hands the decision on to the lower tile; without it the upper tile
// decides alone.
constexpr int Star = 0x10;
constexpr int Counter = 0x40;

// Tile ids: lower tile 5000 + k uses passage slot k; upper 10000 + k uses upper slot k; upper 10000 is
// the open, empty tile.
class TTestMap : public TFakeWorldMap {
public:
    std::vector<int> Lower, Upper, Terrain;
    std::vector<int> LowerFlags = std::vector<int>(162, Open);
    std::vector<int> UpperFlags = std::vector<int>(144, Open | Star);
    std::vector<std::unique_ptr<TTestEvent>> Events;
    bool PlayerListed = true;
    int Steps = 0;

    TTestMap(int w = 20, int h = 15) { Resize(w, h); }
    // Back to a fresh open 20 by 15 map without events.
    void Clear() {
        // PlayerListed, Id and Entered are not touched and keep their values.
        LoopH = LoopV = false;
        // Destroys the events, so references from an earlier AddEvent() must not be used after
        // this.
        Events.clear();
        LowerFlags.assign(162, Open);
        UpperFlags.assign(144, Open | Star);
        DispX = DispY = 0;
        Steps = 0;
        Resize(20, 15);
    }
    // Groups of ids share a slot: 2500 gives 2, 3050 gives 4, 4020 gives 6. From 5000 on each id
    // has its own, starting at 5000 - 4982 = 18. Callers keep negative ids out.
    static int LowerSlot(int id) {
        if (id < 3000) return id / 1000;
        if (id < 4000) return (id - 3000) / 50 + 3;
        if (id < 5000) return (id - 4000) / 50 + 6;
        return id - 4982;
    }
    // Throws away every tile set before. The passage flags stay, except for upper slot 0.
    void Resize(int w, int h) {
        W = w;
        H = h;
        Lower.assign(static_cast<std::size_t>(w * h), 5000);
        Upper.assign(static_cast<std::size_t>(w * h), 10000);
        Terrain.assign(static_cast<std::size_t>(w * h), 1);
        // Every tile now uses upper slot 0, so flags left there by an earlier SetUpper() would
        // otherwise apply to the whole map.
        UpperFlags[0] = Open | Star;
    }
    // Row by row, without any check: coordinates must be wrapped or known to be on the map.
    std::size_t At(int x, int y) const { return static_cast<std::size_t>(y * W + x); }
    void SetLower(int x, int y, int slot, int flags) {
        Lower[At(x, y)] = 5000 + slot;
        // The 18 matches LowerSlot(): slot 3 is tile 5003, which reads its flags from entry 21.
        // All tiles with the same slot change together.
        LowerFlags[static_cast<std::size_t>(slot) + 18] = flags;
    }
    void SetUpper(int x, int y, int slot, int flags) {
        Upper[At(x, y)] = 10000 + slot;
        UpperFlags[static_cast<std::size_t>(slot)] = flags;
    }
    // A wall: an upper tile passable from nowhere.
    void Block(int x, int y) { SetUpper(x, y, 1, 0); }
    // The reference stays good when more events are added, because the list holds pointers and the
    // event itself does not move. It ends when the event is erased or the list cleared.
    TTestEvent& AddEvent(int id, int x, int y) {
        auto e = std::make_unique<TTestEvent>();
        e->SetId(id);
        e->MapId = Id;
        e->X = x;
        e->Y = y;
        e->GraphicName = "";
        e->GraphicIndex = 0;
        e->Layer = 1;
        Events.push_back(std::move(e));
        return *Events.back();
    }

    int LowerPassageOfTile(int tileId) const override {
        const int slot = tileId >= 0 ? LowerSlot(tileId) : -1;
        return slot >= 0 && slot < 162 ? LowerFlags[static_cast<std::size_t>(slot)] : 0;
    }
    int UpperPassageOfTile(int tileId) const override {
        const int slot = tileId - 10000;
        return slot >= 0 && slot < 144 ? UpperFlags[static_cast<std::size_t>(slot)] : 0;
    }
    int LowerTileAt(int x, int y) const override {
        return InBounds(x, y) ? Lower[At(WrapX(x), WrapY(y))] : 0;
    }
    int UpperTileAt(int x, int y) const override {
        return InBounds(x, y) ? Upper[At(WrapX(x), WrapY(y))] : 0;
    }
    int TerrainAt(int x, int y) const override {
        return InBounds(x, y) ? Terrain[At(WrapX(x), WrapY(y))] : 0;
    }
    int EncounterSteps() const override { return Steps; }
    int TileEventAt(int x, int y, int excludeId) const override {
        int found = 0;
        for (const auto& e : Events)
            if (!e->Through && e->X == x && e->Y == y && e->Layer == 0 && e->GraphicName.empty() &&
                e->Id != excludeId)
                found = 10000 + e->GraphicIndex;
        return found;
    }
    bool IsPassable(int x, int y, int excludeId, int d) override {
        if (!InBounds(x, y)) return false;
        const int lowerId = LowerTileAt(x, y);
        const int l = LowerPassageOfTile(lowerId);
        int u = UpperPassageOfTile(UpperTileAt(x, y));
        const int e = TileEventAt(x, y, excludeId);
        if (e > 0 && (UpperPassageOfTile(e) & Star) == 0) u = UpperPassageOfTile(e);
        static const bool wallEdge[50] = {
            false, false, false, false, false, false, false, false, false, false, false, false, false,
            false, false, false, false, false, false, false, true,  true,  true,  true,  false, false,
            false, false, false, false, false, false, false, true,  true,  true,  true,  true,  false,
            false, false, false, true,  true,  false, true,  true,  false, false, false};
        auto edge = [&] { return (l & 0x20) != 0 && wallEdge[lowerId % 50]; };
        if (d == 4) {
            if ((u & 0x0F) == 0) return false;
            if ((u & Star) == 0) return true;
            return (l & 0x0F) != 0 || edge();
        }
        if (d < 0 || d > 3) return false;
        const int b = 1 << d;
        if ((u & b) == 0) return false;
        if ((u & Star) == 0) return true;
        return (l & b) != 0 || edge();
    }
    int CharacterCount() const override {
        int n = static_cast<int>(Events.size()) + (PlayerListed ? 1 : 0);
        for (int k = 1; k <= 3; ++k)
            if (Vehicle(k).MapId == PlayerCharacter().MapId) ++n;
        return n;
    }
    TLcfgCharacter& CharacterAt(int index) override {
        const int events = static_cast<int>(Events.size());
        if (index < events) return *Events[static_cast<std::size_t>(index)];
        index -= events;
        if (PlayerListed) {
            if (index == 0) return PlayerCharacter();
            --index;
        }
        for (int k = 1; k <= 3; ++k)
            if (Vehicle(k).MapId == PlayerCharacter().MapId && index-- == 0) return Vehicle(k);
        throw std::out_of_range("character index");
    }
    void EnterMap(bool) override { ++Entered; }
    int Entered = 0;

    // One field frame: flags cleared, every character updated in list order.
    void Frame() {
        // All flags are cleared before the first update, because one character's step can update
        // another ahead of its turn. Clearing and updating in a single loop would move that one
        // twice.
        for (int i = 0; i < CharacterCount(); ++i)
            CharacterAt(i).UpdatedThisFrame = 0;
        for (int i = 0; i < CharacterCount(); ++i)
            CharacterAt(i).Update();
    }
};

// Event triggers written down; events "with a page" are the ids listed in PageEvents.
class TTestField : public IFieldServices {
public:
    // Not owned; it must be set before events are looked up, which SetUp() does.
    TTestMap* Map = nullptr;
    struct TStart {
        int Id, Trigger;
        bool ByKey;
    };
    std::vector<TStart> Started;
    // (id, trigger) pairs: which event starts by which trigger.
    std::vector<std::pair<int, int>> Triggers;
    bool Running = false;
    bool Message = false;
    std::vector<TEncounterBattle> Battles;
    std::vector<int> Flashes;
    int Refreshes = 0;
    int DamageAmount = 0;

    // Does not stop at the first hit: every active event on the tile with a matching pair in
    // Triggers is recorded. sameLevel true takes layer 1 only, false takes only the other layers.
    bool StartEventsAt(int x, int y, int trigger, bool byKey, bool sameLevel) override {
        bool any = false;
        for (const auto& e : Map->Events) {
            if (!e->Active || e->X != x || e->Y != y || (e->Layer == 1) != sameLevel) continue;
            for (auto [id, t] : Triggers)
                if (id == e->Id && t == trigger) {
                    Started.push_back({e->Id, trigger, byKey});
                    any = true;
                }
        }
        return any;
    }
    // Being Active is what counts as having a page here. Without sameLevelOnly the layer does not
    // matter.
    bool PageEventAt(int x, int y, bool sameLevelOnly) override {
        for (const auto& e : Map->Events)
            if (e->Active && e->X == x && e->Y == y && (!sameLevelOnly || e->Layer == 1)) return true;
        return false;
    }
    void RefreshEventPages() override { ++Refreshes; }
    bool InterpreterRunning() override { return Running; }
    bool MessageShown() override { return Message; }
    void StartEncounterBattle(const TEncounterBattle& battle) override { Battles.push_back(battle); }
    void FlashScreen(int, int, int, int strength, int) override { Flashes.push_back(strength); }
    bool TerrainDamage(int amount) override {
        // Adds up over the calls, so a test sees the total.
        DamageAmount += amount;
        return amount > 0;
    }
    TLeaderLook LeaderLook() override { return {}; }
};

// Every test starts from a fresh player, vehicles parked on another map, an empty terrain table with
// terrain 1 ordinary ground, and the map and field above.
class WorldTest : public ::testing::Test {
protected:
    TTestMap Map;
    TTestField Field;

    void SetUp() override {
        Field.Map = &Map;
        ResetServices();
        Services().WorldMap = &Map;
        Services().Field = &Field;
        Database().Terrains.Clear();
        auto& ground = Database().Terrains.FindOrCreate(1);
        ground.Reset();
        ground.FootstepSound.SoundName = "(OFF)";
        System().ResizeSwitches(20);
        PlayerCharacter().Reset();
        for (int k = 1; k <= 3; ++k) {
            Vehicle(k).Reset();
            Vehicle(k).MapId = 99;
        }
        Random().Seed(7);
        // Characters are drawn in the screen's tone and flash: another test's tint would colour them.
        Screen().Reset();
        // On the map (so the vehicles there are listed) but on no tile a test uses.
        PlacePlayer(-100, -100);
        // The player reads the input every frame.
        KeyState().ReleaseAll();
        CreateInput();
    }
    void TearDown() override {
        DestroyInput();
        KeyState().ReleaseAll();
        ResetServices();
        Database().Terrains.Clear();
        PlayerCharacter().Reset();
    }
    TLcfgParty& Player() { return PlayerCharacter(); }
    void PlacePlayer(int x, int y) {
        Player().MapId = Map.Id;
        Player().X = x;
        Player().Y = y;
        Player().MoveRemaining = 0;
    }
    // Frames until the character stands still (at most limit).
    int FramesToStop(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Map.Frame();
            bool moving = false;
            for (int c = 0; c < Map.CharacterCount(); ++c)
                moving = moving || Map.CharacterAt(c).MoveRemaining > 0;
            if (!moving) return i;
        }
        return -1;
    }
};

// Makes commands from bare codes. A command with a parameter, such as a switch number, has to be
// appended to a list by hand.
inline TLcfMoveCommandList Route(std::initializer_list<int> codes) {
    TLcfMoveCommandList list;
    for (int code : codes)
        list.Append(MoveCommand(code));
    return list;
}

} // namespace tavrel::test
