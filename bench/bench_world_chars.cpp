// Cost of one field frame's character updates: 50 to 800 events wandering on a 500 by 500 map, with the
// player standing among them. The cost must grow with the number of characters, never with the map's area.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/LD_Database.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "platform/GameServices.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "tests/world/FakeWorldMap.h"
#include "world/CharacterIndex.h"
#include "world/LGD_Party.h"
#include "world/WorldMapPort.h"

namespace tavrel {
namespace {

// Runs the ForcedRoute in place of the character's usual self movement, so each event in the
// benchmark does the same kind of work on every update.
class TWanderer : public TLcfgCharacter {
public:
    void UpdateSelfMovement() override { RunMoveRoute(ForcedRoute, RouteIndex, true); }
};

// Open ground everywhere; the character list is the events, then the player, filed by tile as the runtime
// map files them. The display never moves, so the figures are the characters' own.
class TOpenMap : public test::TFakeWorldMap {
public:
    explicit TOpenMap(int size) {
        W = size;
        H = size;
    }
    std::vector<std::unique_ptr<TWanderer>> Events;

    bool IsPassable(int x, int y, int, int) override { return InBounds(x, y); }
    int LowerPassageOfTile(int) const override { return 0x0F; }
    int UpperPassageOfTile(int) const override { return 0x1F; }
    int LowerTileAt(int, int) const override { return 5000; }
    int UpperTileAt(int, int) const override { return 10000; }
    int TileEventAt(int, int, int) const override { return 0; }
    int TerrainAt(int, int) const override { return 1; }
    int EncounterSteps() const override { return 0; }
    int CharacterCount() const override { return static_cast<int>(Events.size()) + 1; }
    TLcfgCharacter& CharacterAt(int i) override {
        if (i < static_cast<int>(Events.size())) return *Events[static_cast<std::size_t>(i)];
        return PlayerCharacter();
    }
    void FileCharacters() {
        Index.Reset(CharacterCount());
        for (int i = 0; i < CharacterCount(); ++i) {
            TLcfgCharacter& c = CharacterAt(i);
            c.TileSlot.Index = &Index;
            c.TileSlot.Slot = i;
            Index.File(i, c.X, c.Y);
        }
    }
    TLcfgCharacter* NextCharacterOn(int x, int y, int& cursor) override {
        int slot = Index.First(x, y);
        while (slot != TCharacterIndex::None && slot <= cursor)
            slot = Index.Next(slot);
        if (slot == TCharacterIndex::None) return nullptr;
        cursor = slot;
        return &CharacterAt(slot);
    }
    TCharacterIndex Index;
    int DisplayX() const override { return 0; }
    int DisplayY() const override { return 0; }
    void SetDisplayX(int) override {}
    void SetDisplayY(int) override {}
    bool ScrollRight(int) override { return false; }
    bool ScrollLeft(int) override { return false; }
    bool ScrollDown(int) override { return false; }
    bool ScrollUp(int) override { return false; }
};

void BM_CharacterFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TOpenMap map(500);
    Services().WorldMap = &map;
    CreateInput();
    Random().Seed(3);
    TLcfMoveCommandList wander;
    wander.Append(MoveCommand(8)); // a step in a random direction, repeated
    for (int i = 0; i < count; ++i) {
        auto e = std::make_unique<TWanderer>();
        e->SetId(i + 1);
        e->MapId = 1;
        // Packed in a block around the player so that they meet and block each other.
        e->X = 230 + (i % 40);
        e->Y = 230 + (i / 40);
        e->MoveSpeed = 4;
        e->SetMoveRoute(wander, 6, true, true);
        map.Events.push_back(std::move(e));
    }
    TLcfgParty& player = PlayerCharacter();
    player.Reset();
    player.MapId = 1;
    player.X = 250;
    player.Y = 250;
    map.FileCharacters();
    for (auto _ : state) {
        for (int i = 0; i < map.CharacterCount(); ++i)
            map.CharacterAt(i).UpdatedThisFrame = 0;
        for (int i = 0; i < map.CharacterCount(); ++i)
            map.CharacterAt(i).Update();
        int onScreen = 0;
        for (int i = 0; i < map.CharacterCount(); ++i)
            onScreen += map.CharacterAt(i).IsOnScreen() ? 1 : 0;
        benchmark::DoNotOptimize(onScreen);
    }
    state.SetItemsProcessed(state.iterations() * count);
    player.TileSlot.Index = nullptr;
    DestroyInput();
    Services().WorldMap = nullptr;
}
BENCHMARK(BM_CharacterFrame)->Arg(50)->Arg(200)->Arg(800);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
