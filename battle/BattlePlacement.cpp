/*
 * Computes where battlers stand from factor tables indexed by their number and position, scaled by
 * the width, base and depth of the ground. The coordinate functions are pure arithmetic on these
 * tables. PlaceParty builds on them and also writes to the party: rows, next rows and starting
 * gauges. It knows no monster positions, so the facing that depends on them is left to
 * ActorFacing.
 */
#include "battle/BattlePlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/BattleContext.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"

namespace tavrel {

namespace {

using TTable = std::array<std::array<double, PlacementRows>, PlacementRows>;

// Row n - 1 holds the factors of n battlers.
constexpr TTable T1{{
    {0.5},
    {0, 1},
    {0, 0.5, 1},
    {0, 0.33, 0.66, 1},
    {0, 0.25, 0.5, 0.75, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
}};
// Used instead of T1 for the party's heights when surrounded, and instead of T3 for monsters in a
// pincer on a terrain. Short rows are filled up with zeros, as in the other tables.
constexpr TTable T2{{
    {0.5},
    {0.5, 0.5},
    {0, 0.5, 1},
    {0, 0, 1, 1},
    {0, 0.33, 0.5, 0.66, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
}};
// The monsters' usual heights. Neighbours mostly get factors far apart, so that their pictures are
// staggered in depth.
constexpr TTable T3{{
    {0.5},
    {0, 1},
    {0, 1, 0.5},
    {0, 0.75, 0.25, 1},
    {0, 0.5, 1, 0.25, 0.75},
    {0, 0.4, 0.8, 0.2, 0.6, 1},
    {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
    {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98},
}};
// Extra pixels that push a monster away from its screen edge, used in the normal and back attack
// layouts only.
constexpr std::array<std::array<int, PlacementRows>, PlacementRows> Gap{{
    {0},
    {24, 0},
    {48, 48, 0},
    {48, 48, 0, 0},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8, 0},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
}};

constexpr int ScreenWidth = 320;
constexpr int MonsterFloor = 230;
constexpr int ScreenMiddle = 115;
constexpr int FrontRowOffset = 24;
constexpr int ActorHalfHeight = 24;
constexpr int MinActorX = 24;

template <class T> T At(const std::array<std::array<T, PlacementRows>, PlacementRows>& table, int i, int n) {
    // The check has to come before the conversion to size_t, where a negative index would turn
    // into a huge one.
    if (!HasPlacement(i, n)) return T{};
    return table[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i)];
}

// Alt and Side have opposite signs: for an even position Alt gives -1 and Side gives 1.
int Alt(int i) {
    return i % 2 == 0 ? -1 : 1;
}
int Side(int i) {
    return i % 2 == 0 ? 1 : -1;
}

double W(const TPlacementGround& ground) {
    return ground.Width / 1000.0;
}

// Factor 0 stands on the base line and factor 1 lowest on the screen. With base 112 and depth 392
// the sine term is about 45.8, so factors 0, 0.5 and 1 give 112, 134 and 157.
int Drop(const TPlacementGround& ground, double p) {
    return ground.Base + static_cast<int>(std::trunc(std::sin(ground.Depth / 1000.0) * 120 * p));
}

// Factor 1 gives no shift and factor 0 the whole width: a width of 16000 shifts by 16, 8 and 0
// pixels for factors 0, 0.5 and 1.
int Spread(const TPlacementGround& ground, double p) {
    return static_cast<int>(std::trunc(W(ground) * (1 - p)));
}

} // namespace

TPlacementGround PlacementGroundFor(int terrainId, int backdropLayout) {
    if (terrainId > 0)
        if (const TLcfGroundItem* terrain = Database().Terrains.FindById(terrainId))
            return {terrain->TerrainGridWidth, terrain->TerrainGridBase, terrain->TerrainGridDepth, true};
    // Reached also when the terrain id has no record. Each layout other than 2 is treated as
    // layout 1.
    if (backdropLayout == 2) return {24000, 132, 196, false};
    return {16000, 112, 392, false};
}

bool HasPlacement(int i, int n) {
    return n >= 1 && n <= PlacementRows && i >= 0 && i < n;
}

int ActorX(int f, int r, int i, int n, const TPlacementGround& ground) {
    const int spread = Spread(ground, At(T1, i, n));
    if (f == FormationBackAttack) return spread - r + 48;
    if (f == FormationSurround && Side(i) == -1) return spread + 24 + r;
    if (f == FormationPincer) return 172 - r;
    // The normal place, also taken by the even positions of a surrounded party. The first of three
    // front-row actors (r 24) on a width of 16000 stands at 296 - 24 - 16 = 256, the third at 272.
    return 296 - r - spread;
}

int ActorY(int f, int i, int n, const TPlacementGround& ground) {
    return Drop(ground, f == FormationSurround ? At(T2, i, n) : At(T1, i, n));
}

int MonsterX(int f, int k, int n, int h2, const TPlacementGround& ground) {
    const int spread = Spread(ground, At(T1, k, n));
    switch (f) {
    case FormationBackAttack:
        // Mirrors the default case. For the first of two monsters with h2 20 on a width of 16000
        // the default gives 16 + 24 + 20 = 60, and this one 320 - 60 = 260.
        return ScreenWidth - spread - At(Gap, k, n) - h2;
    case FormationSurround:
        return 160 + 16 * Alt(k);
    case FormationPincer:
        return Side(k) == -1 ? spread + 16 + h2 : ScreenWidth - spread - 16 - h2;
    default:
        return spread + At(Gap, k, n) + h2;
    }
}

int MonsterY(int f, int k, int n, const TPlacementGround& ground, bool hasTerrain) {
    return Drop(ground, hasTerrain && f == FormationPincer ? At(T2, k, n) : At(T3, k, n));
}

int ClampMonsterY(int y, int h) {
    // Must come first, because std::clamp needs its lower bound not to exceed the upper one. With
    // h 40 the centre stays within 40..190; above 115 the bounds would cross.
    if (h > MonsterFloor - h) return ScreenMiddle;
    return std::clamp(y, h, MonsterFloor - h);
}

std::vector<TBattlerPlace> PlaceParty(TBattleContext& battle, int formation, bool firstStrike, bool automatic,
                                      const TPlacementGround& ground) {
    const int n = battle.PartySize();
    std::vector<TBattlerPlace> places(static_cast<std::size_t>(n));
    // Needs a pass of its own: the whole party must be known before the second loop changes a row.
    bool frontCanFight = false;
    for (int i = 0; i < n; ++i)
        if (TLcfgPlayerItem* actor = battle.Member(i);
            actor != nullptr && actor->Row == 0 && !actor->IsIncapacitated())
            frontCanFight = true;
    for (int i = 0; i < n; ++i) {
        TLcfgPlayerItem* actor = battle.Member(i);
        // An empty position keeps a zero place, so that the result's indices still match the
        // party's.
        if (actor == nullptr) continue;
        if (!frontCanFight) actor->Row = 0;
        actor->NextRow = actor->Row;
        const int r = actor->Row == 0 ? FrontRowOffset : 0;
        TBattlerPlace& place = places[static_cast<std::size_t>(i)];
        if (automatic) {
            place.X = ActorX(formation, r, i, n, ground);
            place.Y = ActorY(formation, i, n, ground) - ActorHalfHeight;
        } else {
            const TLcfPlayerItem* data = actor->Data();
            const int battleX = data != nullptr ? data->ActorBattleX : 0;
            // A back attack mirrors the stored place: x 220 in the front row gives 196 normally
            // and 320 - 24 - 220 = 76 here.
            place.X = formation == FormationBackAttack ? ScreenWidth - r - battleX : battleX - r;
            place.Y = data != nullptr ? data->ActorBattleY : 0;
        }
        place.X = std::max(place.X, MinActorX);
        place.Facing = formation == FormationSurround ? i % 2 : 0;
        // An incapacitated member keeps the gauge it had. For the others the formation decides
        // first, so a back attack or pincer empties the gauge even with a first strike; only in
        // the remaining formations does a first strike fill it instead of leaving it half full.
        if (!actor->IsIncapacitated()) {
            if (formation == FormationFirstStrike || formation == FormationSurround)
                actor->Gauge = MaxGauge;
            else if (formation == FormationBackAttack || formation == FormationPincer)
                actor->Gauge = 0;
            else if (firstStrike || actor->HasFirstStrike())
                actor->Gauge = MaxGauge;
            else
                actor->Gauge = MaxGauge / 2;
        }
    }
    return places;
}

int ActorFacing(int formation, int i, int actorX, const std::vector<int>& monsterX) {
    if (formation == FormationSurround || formation == FormationPincer) return i % 2;
    // One monster at or to the right of the actor is enough to turn it right. Below, one at or to
    // the left turns it left. Without monsters the results are 0 here and 1 below.
    if (formation == FormationBackAttack) {
        for (int x : monsterX)
            if (x >= actorX) return 1;
        return 0;
    }
    for (int x : monsterX)
        if (actorX >= x) return 0;
    return 1;
}

} // namespace tavrel
