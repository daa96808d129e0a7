// Where battlers stand: the automatic placement tables of monsters and party by formation, the ground
// values they are scaled with, the party's places, rows, facings and gauges at the start of a battle.
#pragma once

#include <vector>

namespace tavrel {

struct TBattleContext;
struct TPlacementGround;

// Rows of the tables: numbers of battlers 1..8; columns: positions 0..7.
constexpr int PlacementRows = 8;

// The ground of the automatic placement: the terrain's values, or without a terrain those of the
// backdrop's layout (1 or 2).
TPlacementGround PlacementGroundFor(int terrainId, int backdropLayout);

// Whether a table holds a place for position i of n battlers.
bool HasPlacement(int i, int n);

// The automatic places (formation f, row offset r, position i of n battlers, half width h2 of a monster's
// picture). Outside the tables the factor is 0.
int ActorX(int f, int r, int i, int n, const TPlacementGround& ground);
int ActorY(int f, int i, int n, const TPlacementGround& ground);
int MonsterX(int f, int k, int n, int h2, const TPlacementGround& ground);
int MonsterY(int f, int k, int n, const TPlacementGround& ground, bool hasTerrain);

// A monster's centre kept on the screen for half its picture's height h; a picture too tall for the
// screen stands at the centre line.
int ClampMonsterY(int y, int h);

struct TBattlerPlace {
    int X = 0, Y = 0;
    int Facing = 0;
};

// The party at the start of the battle: everybody to the front row when no front-row member can fight,
// then places, facings and gauges of each member. Returns one place per party position.
std::vector<TBattlerPlace> PlaceParty(TBattleContext& battle, int formation, bool firstStrike, bool automatic,
                                      const TPlacementGround& ground);

// The facing of party member i (0 left, 1 right) against the present monsters' x.
int ActorFacing(int formation, int i, int actorX, const std::vector<int>& monsterX);

} // namespace tavrel
