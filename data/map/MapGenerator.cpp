/*
 * Builds a map's upper and lower tile layers from its generator settings and a shuffled list of
 * points: events, start positions, the player and random cells. Each layer gets its own generation
 * object, which works on a grid of marks beside the layer. The lower layer is marked, trimmed to
 * what the points can reach and only then painted, with walls last; the upper layer receives small
 * objects directly. Both layers draw from one random source, so adding, removing or reordering a
 * draw changes everything generated after it.
 */
#include "data/map/MapGenerator.h"

#include <algorithm>
#include <vector>

namespace tavrel {

namespace {

// A marked cell holds the tile it will receive with this bit set, so that tile 0 is a mark too.
constexpr std::uint32_t MarkedBit = 1u << 16;
// Regions are numbered by point index from 0, so -1 cannot clash with one.
constexpr int NoRegion = -1;

// The values run clockwise, and Walker relies on it: adding 2 modulo 4 gives the opposite heading,
// adding 1 the next one clockwise. North is towards smaller y.
enum THeading : int { North = 0, East = 1, South = 2, WestHeading = 3 };

// Serves one run over one layer: construct, TakePoints, then Upper or Lower, then PeakBytes. The
// layer, settings and random source are held by reference and must outlive it, and the layer must
// not change size meanwhile.
class TGeneration {
public:
    TGeneration(TLcfMapLayer& layer, const TGeneratorSettings& settings, const TLinkedKinds& linked,
                TRandom& random)
        : Layer_(layer), Set_(settings), Random_(random), Painter_(layer, linked), W_(layer.Width),
          H_(layer.Height), T_(settings.TallWalls ? 2 : 1) {
        const std::size_t cells = static_cast<std::size_t>(W_) * static_cast<std::size_t>(H_);
        Marks_.assign(cells, 0);
    }

    // The clamp needs a layer of at least one cell each way, which GenerateLayerAround has
    // checked.
    void TakePoints(std::vector<TGeneratorPoint> points) {
        Points_ = std::move(points);
        // Off the grid a point would lead paths and marks out of the layer.
        for (TGeneratorPoint& p : Points_)
            p = {std::clamp(p.X, 0, W_ - 1), std::clamp(p.Y, 0, H_ - 1)};
        NoteWorkingBytes();
    }
    void Upper();
    void Lower();

    // The most working data held at one time.
    std::size_t PeakBytes() const { return Peak_; }

private:
    int R(int n) { return Random_.R(n); }
    int Tile(int entry) const { return Set_.Tiles[static_cast<std::size_t>(entry)]; }
    int Floor() const { return Tile(GeneratorTile::Floor); }
    bool Inside(int x, int y) const { return x >= 0 && x < W_ && y >= 0 && y < H_; }
    // Row by row, as in the layer's Tiles. There is no range check, so Marked, MarkAt and Unmark
    // may be called only for cells inside.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(W_) + static_cast<std::size_t>(x);
    }
    bool Marked(int x, int y) const { return Marks_[Index(x, y)] != 0; }
    // Cells outside count as marked, so that nothing walks off the grid.
    bool MarkedOrOutside(int x, int y) const { return !Inside(x, y) || Marked(x, y); }
    // Strips the flag bits: a mark of 65541 is tile 5. An unmarked cell also gives 0, so callers
    // test Marked first.
    int MarkAt(int x, int y) const { return static_cast<int>(Marks_[Index(x, y)] & 0xFFFF); }
    // Cells outside are ignored, which lets callers mark a ring around a point at the edge. The
    // cast keeps a tile number from spilling into the flag bits.
    void Mark(int x, int y, int tile) {
        if (Inside(x, y)) Marks_[Index(x, y)] = MarkedBit | static_cast<std::uint16_t>(tile);
    }
    void Unmark(int x, int y) { Marks_[Index(x, y)] = 0; }
    // Must be called while the buffers are at their largest, since it only sees current
    // capacities. The extra argument counts storage local to a caller, such as the stack in
    // DropUnreachedFloor.
    void NoteWorkingBytes(std::size_t extra = 0) {
        Peak_ =
            std::max(Peak_, Marks_.capacity() * sizeof(std::uint32_t) + Regions_.capacity() * sizeof(int) +
                                Points_.capacity() * sizeof(TGeneratorPoint) + extra);
    }
    void Paint(int x, int y, int tile) {
        Painter_.PaintTile = tile;
        Painter_.PaintCell(x, y);
    }

    // Where paths, corridors and rooms meet a point: the point, moved off the outermost rows and
    // columns when the map has inner cells, so that a border kept clear cannot cut the way to it.
    TGeneratorPoint Joint(TGeneratorPoint p) const {
        // With a width of 20, column 0 becomes 1 and column 19 becomes 18. A map two cells wide
        // has no inner column, so X stays as it is.
        if (W_ >= 3) p.X = std::clamp(p.X, 1, W_ - 2);
        if (H_ >= 3) p.Y = std::clamp(p.Y, 1, H_ - 2);
        return p;
    }
    void ConnectPoints();
    void MarkColumn(int x, int fromY, int toY);
    // Marks a row from left to right; with branches, each cell may become the branch point.
    void MarkRow(int y, int fromX, int toX, TGeneratorPoint* branch);
    void RoomsAndCorridors();
    void Corridor(int region, TGeneratorPoint from, TGeneratorPoint to);
    void Room(int region, int x, int y);
    void Maze();
    void Walker(int x, int y, int heading, int rowStep);
    void ClearOuterMarks();
    void WidenPaths();
    void Walls();
    void DropUnreachedFloor();

    TLcfMapLayer& Layer_;
    const TGeneratorSettings& Set_;
    TRandom& Random_;
    TLayerPainter Painter_;
    // T_ is the first row an open field or an object may use: 2 with tall walls, otherwise 1,
    // leaving rows above for the wall tiles.
    int W_, H_, T_;
    // One entry per cell; 0 means unmarked.
    std::vector<std::uint32_t> Marks_;
    // Holds data only while RoomsAndCorridors runs.
    std::vector<int> Regions_;
    std::vector<TGeneratorPoint> Points_;
    std::size_t Peak_ = 0;
};

// In modes other than the open field the layer is left holding nothing but its fill tile.
void TGeneration::Upper() {
    std::fill(Layer_.Tiles.begin(), Layer_.Tiles.end(), Layer_.FillTile);
    if (Set_.Mode != GeneratorOpenField) return;
    for (const TGeneratorPoint& p : Points_)
        Mark(p.X, p.Y, 1);
    // Which of an object's tiles decides whether the cells right, below and below-right of the block may
    // already hold something.
    static constexpr int Tested[3][3] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 2}};
    const int fill = Layer_.FillTile;
    bool place = false;
    // The upper bounds keep the 2 x 2 block off the last row and column, so the neighbours at x +
    // 1 and y + 1 can be tested without a range check.
    for (int y = T_; y <= H_ - 3; ++y)
        for (int x = 1; x <= W_ - 3; ++x)
            for (int o = 0; o < 3; ++o) {
                if (o == 0 && R(32) == 0) place = true;
                // With the object switched off, the test stops before the draw, so this setting
                // also shifts the random sequence for later cells.
                if (o == 1 && Set_.Object2 && R(64) == 0) place = true;
                if (o == 2 && Set_.Object3 && R(128) == 0) place = true;
                // Each object has four consecutive tiles, in the order top left, top right, bottom
                // left, bottom right.
                const int base = GeneratorTile::Object1 + 4 * o;
                if (Marked(x, y)) place = false;
                const TGeneratorPoint cells[3] = {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
                // A marked neighbour blocks the object only if the tile chosen by Tested differs
                // from the fill tile. A blocked object is given up, not moved to another cell.
                for (int i = 0; i < 3; ++i)
                    if (Tile(base + Tested[o][i]) != fill && Marked(cells[i].X, cells[i].Y)) place = false;
                if (!place) continue;
                const TGeneratorPoint block[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
                for (int i = 0; i < 4; ++i) {
                    Layer_.SetTileAt(block[i].X, block[i].Y, static_cast<std::uint16_t>(Tile(base + i)));
                    // The marks make later cells of the scan see this block as occupied.
                    Mark(block[i].X, block[i].Y, Tile(base + i));
                }
            }
}

// Both ends are included and may come in either order: 7 to 3 marks rows 3 to 7.
void TGeneration::MarkColumn(int x, int fromY, int toY) {
    for (int y = std::min(fromY, toY); y <= std::max(fromY, toY); ++y)
        Mark(x, y, Floor());
}

void TGeneration::MarkRow(int y, int fromX, int toX, TGeneratorPoint* branch) {
    for (int x = std::min(fromX, toX); x <= std::max(fromX, toX); ++x) {
        Mark(x, y, Floor());
        // A later hit replaces an earlier one, so the rightmost wins. Without a branch pointer no
        // random number is drawn.
        if (branch && R(16) == 15) *branch = {x, y};
    }
}

// Links the points in list order with L-shaped paths. Each path starts at the previous point's
// joint, or at a branch cell picked on the previous path's row, so all paths hang together.
void TGeneration::ConnectPoints() {
    if (Points_.empty()) return;
    TGeneratorPoint branch = Joint(Points_[0]);
    for (std::size_t j = 0; j + 1 < Points_.size(); ++j) {
        const TGeneratorPoint from = branch, to = Joint(Points_[j + 1]);
        const bool straight = from.X == to.X || from.Y == to.Y;
        // Points already in line have just one route, and no draw is spent on them.
        const bool pathB = !straight && R(2) > 0;
        // Must be set before the marking below, because MarkRow may replace it with a cell of the
        // new path.
        branch = to;
        // The two cases bend at opposite corners. From (8, 2) to (3, 6), this one marks column 8
        // down to row 6 and then row 6 back to column 3; the other marks row 2 first and then
        // column 3. Only this case can yield a branch.
        if (!pathB) {
            if (from.X >= to.X) {
                MarkColumn(from.X, from.Y, to.Y);
                MarkRow(to.Y, from.X, to.X, &branch);
            } else {
                MarkRow(from.Y, from.X, to.X, &branch);
                MarkColumn(to.X, from.Y, to.Y);
            }
        } else if (from.X >= to.X) {
            MarkRow(from.Y, from.X, to.X, nullptr);
            MarkColumn(to.X, from.Y, to.Y);
        } else {
            MarkColumn(from.X, from.Y, to.Y);
            MarkRow(to.Y, from.X, to.X, nullptr);
        }
    }
}

// Gives a rectangle around the cell to the region, overwriting what was there. With RoomWidth 4, x
// = 10 and draws of 1 and 0, it spans columns 7 to 12. Sides are clipped to the grid, and a
// strongly negative size gives an empty rectangle.
void TGeneration::Room(int region, int x, int y) {
    // In 64 bits: room sizes come from the map file and may be anything.
    const std::int64_t halfW = Set_.RoomWidth / 2, halfH = Set_.RoomHeight / 2;
    const std::int64_t left = std::max<std::int64_t>(0, x - R(2) - halfW);
    const std::int64_t top = std::max<std::int64_t>(0, y - R(2) - halfH);
    const std::int64_t right = std::min<std::int64_t>(x + R(2) + halfW, W_ - 1);
    const std::int64_t bottom = std::min<std::int64_t>(y + R(2) + halfH, H_ - 1);
    for (std::int64_t ry = top; ry <= bottom; ++ry)
        for (std::int64_t rx = left; rx <= right; ++rx)
            Regions_[Index(static_cast<int>(rx), static_cast<int>(ry))] = region;
}

// Walks along the row first and then along the column, claiming cells for its region.
void TGeneration::Corridor(int region, TGeneratorPoint from, TGeneratorPoint to) {
    auto visit = [&](int x, int y) {
        int& here = Regions_[Index(x, y)];
        // Where the corridor meets another region's cell, a room is opened, so crossings become
        // junction rooms.
        if (here != NoRegion && here != region) Room(region, x, y);
        Regions_[Index(x, y)] = region;
    };
    const int stepX = to.X > from.X ? 1 : -1;
    // Both loops stop short of the target cell; the room placed there later covers it for any size
    // that is not negative.
    for (int x = from.X; x != to.X; x += stepX)
        visit(x, from.Y);
    const int stepY = to.Y > from.Y ? 1 : -1;
    for (int y = from.Y; y != to.Y; y += stepY)
        visit(to.X, y);
}

void TGeneration::RoomsAndCorridors() {
    Regions_.assign(Marks_.size(), NoRegion);
    NoteWorkingBytes();
    // Corridors come before the rooms. In the other order, a corridor entering the next point's
    // room would find a foreign region there and open another room on it.
    for (std::size_t j = 0; j + 1 < Points_.size(); ++j)
        Corridor(static_cast<int>(j), Joint(Points_[j]), Joint(Points_[j + 1]));
    for (std::size_t j = 0; j < Points_.size(); ++j)
        Room(static_cast<int>(j), Joint(Points_[j]).X, Joint(Points_[j]).Y);
    for (int y = 0; y < H_; ++y)
        for (int x = 0; x < W_; ++x)
            if (Regions_[Index(x, y)] != NoRegion) Mark(x, y, Floor());
    // The regions have become marks by now, so their memory is given back before the remaining
    // steps.
    Regions_.clear();
    Regions_.shrink_to_fit();
}

// Lays floor in straight segments until it meets a marked cell or the edge. Each round either
// returns or marks new cells, so the walk must end.
void TGeneration::Walker(int x, int y, int heading, int rowStep) {
    int reverse = (heading + 2) % 4;
    for (bool first = true;; first = false) {
        int d = R(8);
        // Draws above 3 select the heading passed in, not the direction of the last segment, so
        // the walker tends to drift the way it started.
        if (d > 3) d = heading;
        // Turning straight back would hit its own trail. After a step east, a draw of west (3)
        // becomes north (0).
        if (d == reverse) d = (d + 1) % 4;
        reverse = (d + 2) % 4;
        // A walker whose first draw is not its own heading ends without a mark, so not every start
        // yields a passage.
        if (first && d != heading) return;
        const int dx = d == East ? 1 : (d == WestHeading ? -1 : 0);
        const int dy = d == South ? 1 : (d == North ? -1 : 0);
        // Segments span one spacing of the start positions, 4 columns or rowStep rows, which keeps
        // walkers on a common lattice.
        const int length = dx != 0 ? 4 : rowStep;
        for (int i = 0; i < length; ++i) {
            if (MarkedOrOutside(x + i * dx, y + i * dy)) return;
            Mark(x + i * dx, y + i * dy, Floor());
        }
        x += length * dx;
        y += length * dy;
    }
}

void TGeneration::Maze() {
    // The border is marked for the time being as a fence that stops the walkers; ClearOuterMarks
    // takes it away at the end.
    for (int x = 0; x < W_; ++x) {
        Mark(x, 0, Floor());
        Mark(x, H_ - 1, Floor());
    }
    for (int y = 0; y < H_; ++y) {
        Mark(0, y, Floor());
        Mark(W_ - 1, y, Floor());
    }
    const int rowStep = MazeRowStep(Set_);
    for (int y = 1; y < H_ - 1; y += rowStep) {
        // On a very narrow map the start may lie outside the grid; Walker then returns before
        // marking.
        Walker(1, y, East, rowStep);
        Walker(MazeFarStart(W_), y, WestHeading, rowStep);
    }
    for (int x = 1; x < W_ - 1; x += 4) {
        Walker(x, 1, South, rowStep);
        Walker(x, MazeFarStart(H_), North, rowStep);
    }
    // Runs after the walkers, since paths laid earlier would stop them. It joins the points
    // whatever shape the maze took.
    ConnectPoints();
    ClearOuterMarks();
}

// Clears all four edges; corners are cleared twice without effect.
void TGeneration::ClearOuterMarks() {
    for (int x = 0; x < W_; ++x) {
        Unmark(x, 0);
        Unmark(x, H_ - 1);
    }
    for (int y = 0; y < H_; ++y) {
        Unmark(0, y);
        Unmark(W_ - 1, y);
    }
}

// The first pass copies marks one cell left, the second one cell up. A lone mark at (5, 5) becomes
// the block (4, 4) to (5, 5). Running either loop backwards would smear a mark across the whole
// row or column.
void TGeneration::WidenPaths() {
    // Forward order: each cell reads a neighbour the pass has not reached yet.
    for (int y = 1; y <= H_ - 1; ++y)
        for (int x = 1; x <= W_ - 2; ++x)
            if (Marked(x + 1, y)) Marks_[Index(x, y)] = Marks_[Index(x + 1, y)];
    for (int y = 1; y <= H_ - 2; ++y)
        for (int x = 1; x <= W_ - 1; ++x)
            if (Marked(x, y + 1)) Marks_[Index(x, y)] = Marks_[Index(x, y + 1)];
}

// The maze's walkers start beside the border and may end on it; once its marks are cleared, a walker
// that met nothing else is floor no point leads to. Such floor is not kept.
void TGeneration::DropUnreachedFloor() {
    // A spare bit above MarkedBit, so the stored tile and mark survive the search.
    constexpr std::uint32_t Reached = 1u << 17;
    std::vector<std::uint32_t> stack;
    auto visit = [&](int x, int y) {
        if (!Inside(x, y)) return;
        std::uint32_t& mark = Marks_[Index(x, y)];
        if (mark == 0 || (mark & Reached) != 0) return;
        // Set when the cell is pushed, not when it is popped, so a cell enters the stack at most
        // once.
        mark |= Reached;
        stack.push_back(static_cast<std::uint32_t>(Index(x, y)));
    };
    for (const TGeneratorPoint& p : Points_)
        visit(p.X, p.Y);
    // An explicit stack instead of recursion, because a region may span millions of cells. Steps
    // go four ways, so floor touching only at a corner is not connected.
    while (!stack.empty()) {
        const std::uint32_t at = stack.back();
        stack.pop_back();
        const int x = static_cast<int>(at % static_cast<std::uint32_t>(W_));
        const int y = static_cast<int>(at / static_cast<std::uint32_t>(W_));
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    // A vector's capacity does not shrink on pop_back, so it still shows the stack's largest size
    // here.
    NoteWorkingBytes(stack.capacity() * sizeof(std::uint32_t));
    for (std::uint32_t& mark : Marks_)
        mark = (mark & Reached) != 0 ? mark & ~Reached : 0;
}

// Works on floor cells whose upper neighbour is unmarked. The marks are only read, so what is
// painted for one cell does not alter the decision for another.
void TGeneration::Walls() {
    const int floor = Floor();
    for (int y = 1; y < H_; ++y)
        for (int x = 0; x < W_; ++x) {
            if (!Marked(x, y) || Marked(x, y - 1)) continue;
            const bool twoUp = y - 2 >= 0;
            // A gap one cell high between two floors has no room for a wall and is painted as
            // floor.
            int above = twoUp && Marked(x, y - 2) ? floor : Tile(GeneratorTile::Wall);
            int upper = -1;
            if (Set_.TallWalls && twoUp && !Marked(x, y - 2)) {
                upper = Tile(GeneratorTile::UpperWall);
                // A gap two cells high is closed likewise: with floor at rows 10 and 7, rows 9 and
                // 8 become floor. If row 7 is unmarked, row 9 gets the wall and row 8 the upper
                // wall.
                if (y - 3 >= 0 && Marked(x, y - 3)) upper = above = floor;
            }
            Paint(x, y - 1, above);
            if (upper >= 0) Paint(x, y - 2, upper);
        }
}

// The order of steps matters: lay out marks, widen them, open the surroundings of points, clear
// the border, join the points again, drop unreachable floor, vary it, paint, and add walls.
void TGeneration::Lower() {
    const int solid = Tile(GeneratorTile::Solid), floor = Floor();
    // Painting the solid tile on every cell of a layer that holds only it leaves each cell with the
    // settled tile; filled at once, the layer is ready for the marks.
    std::fill(Layer_.Tiles.begin(), Layer_.Tiles.end(), static_cast<std::uint16_t>(SettledTile(solid)));
    switch (Set_.Mode) {
    case GeneratorPaths:
        ConnectPoints();
        break;
    case GeneratorRooms:
        RoomsAndCorridors();
        break;
    case GeneratorMaze:
        Maze();
        break;
    case GeneratorOpenField:
        for (int y = T_; y <= H_ - 1; ++y)
            for (int x = 1; x <= W_ - 1; ++x)
                Mark(x, y, floor);
        break;
    // An unknown mode lays out nothing itself; floor then comes only from the points handled
    // below.
    default:
        break;
    }
    if (Set_.WidePaths > 0) WidenPaths();
    // Opens the eight cells around each point, so that a point is not walled in.
    for (const TGeneratorPoint& p : Points_)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) Mark(p.X + dx, p.Y + dy, floor);
    if (Set_.ClearBorder) ClearOuterMarks();
    // Has to follow the border clearing, which would otherwise erase a border point and its link.
    // From (0, 0) this marks (1, 0) and then (1, 1), the joint.
    for (const TGeneratorPoint& p : Points_) {
        Mark(p.X, p.Y, floor);
        // A point on the border (the party's or a vehicle's) steps onto its joint, also from a corner.
        const TGeneratorPoint joint = Joint(p);
        MarkRow(p.Y, p.X, joint.X, nullptr);
        MarkColumn(joint.X, p.Y, joint.Y);
    }
    // Needs the points marked, as the search starts from them and skips unmarked cells. With an
    // empty point list, no floor would remain.
    DropUnreachedFloor();
    // A variant that is switched off falls back to plain floor while its draws are still made, so
    // the switch leaves the random sequence alone.
    const int variant1 = Set_.FloorVariant1 ? Tile(GeneratorTile::FloorVariant1) : floor;
    const int variant2 = Set_.FloorVariant2 ? Tile(GeneratorTile::FloorVariant2) : floor;
    for (int y = 0; y < H_; ++y)
        for (int x = 0; x < W_; ++x) {
            if (!Marked(x, y) || MarkAt(x, y) != floor) continue;
            const int r = R(16);
            if (r >= 1 && r <= 3) Mark(x, y, variant1);
            if (r == 4) Mark(x, y, variant2);
        }
    // Painting waits until the marks are final, so dropped cells are never painted as floor.
    for (int y = 0; y < H_; ++y)
        for (int x = 0; x < W_; ++x)
            if (Marked(x, y)) Paint(x, y, MarkAt(x, y));
    Walls();
}

} // namespace

TGeneratorSettings GeneratorSettingsOf(const TLcfMap& map) {
    TGeneratorSettings s;
    s.Mode = map.GeneratorMode;
    s.WidePaths = map.GeneratorWidePaths;
    s.RoomWidth = map.GeneratorRoomWidth;
    s.RoomHeight = map.GeneratorRoomHeight;
    s.ClearBorder = map.GeneratorClearBorder != 0;
    s.TallWalls = map.GeneratorTallWalls != 0;
    s.FloorVariant1 = map.GeneratorFloorVariant1 != 0;
    s.FloorVariant2 = map.GeneratorFloorVariant2 != 0;
    s.Object2 = map.GeneratorObject2 != 0;
    s.Object3 = map.GeneratorObject3 != 0;
    // The number copied is the size of the settings' array, which must not exceed the map's 55
    // entries.
    std::copy_n(map.GeneratorTiles.begin(), s.Tiles.size(), s.Tiles.begin());
    return s;
}

// The events plus at least five more: a 20 x 15 map adds 5, a 100 x 100 map adds 7.
// GeneratorPoints relies on the first four extra slots for the player and the three start
// positions.
std::int64_t GeneratorPointCount(int width, int height, std::size_t eventCount) {
    return static_cast<std::int64_t>(eventCount) + (static_cast<std::int64_t>(width) + height) / 100 + 5;
}

// The distance between the maze's start rows, which is also the length of Walker's vertical
// segments; both must use the same value.
int MazeRowStep(const TGeneratorSettings& settings) {
    if (settings.TallWalls) return settings.WidePaths > 0 ? 6 : 8;
    return settings.WidePaths > 0 ? 5 : 6;
}

// The last of the positions 1, 5, 9 and so on that is not past side - 1: 17 for a side of 20, 13
// for a side of 15.
int MazeFarStart(int side) {
    return (side - 2) / 4 * 4 + 1;
}

// Fills the list with events first, then random cells, some of which are replaced by the start
// positions and the player. The final shuffle decides the order in which paths link them.
std::vector<TGeneratorPoint> GeneratorPoints(int width, int height, const TGeneratorPlaces& places,
                                             TRandom& random) {
    const std::size_t events = places.Events.size();
    std::vector<TGeneratorPoint> points(static_cast<std::size_t>(GeneratorPointCount(width, height, events)));
    // Moves an event on the border one cell inward: with a side of 20, 0 becomes 1 and 19 becomes
    // 18. Other values pass unchanged, and TakePoints clamps those off the grid.
    auto edge = [](int v, int side) {
        if (v == 0) return 1;
        if (v == side - 1) return side - 2;
        return v;
    };
    for (std::size_t i = 0; i < events; ++i)
        points[i] = {edge(places.Events[i].X, width), edge(places.Events[i].Y, height)};
    // All extra slots are drawn, even those overwritten below, so known start positions do not
    // change how many numbers are used.
    for (std::size_t i = events; i < points.size(); ++i) {
        const int x = random.R(width - 2) + 1;
        points[i] = {x, random.R(height - 3) + 2};
    }
    if (places.Starts && places.MapId != 0)
        for (int v = 1; v <= 3; ++v)
            if (places.Starts->StartMap(v) == places.MapId)
                points[events + static_cast<std::size_t>(v)] = {places.Starts->StartX(v),
                                                                places.Starts->StartY(v)};
    // Takes the slot just before the three start positions. A negative PlayerX means there is no
    // player point.
    if (places.PlayerX >= 0) points[events] = {places.PlayerX, places.PlayerY};
    const int n = static_cast<int>(std::min<std::size_t>(points.size(), 0x7FFFFFFF));
    for (int j = 0; j < n; ++j)
        std::swap(points[static_cast<std::size_t>(j)], points[static_cast<std::size_t>(random.R(n))]);
    return points;
}

std::size_t GenerateLayerAround(TLcfMapLayer& layer, bool upper, const TGeneratorSettings& settings,
                                const TLinkedKinds& linked, std::vector<TGeneratorPoint> points,
                                TRandom& random) {
    const std::int64_t w = layer.Width, h = layer.Height;
    // A layer of bad size, or one whose Tiles do not match it, is left untouched and gives 0.
    // TGeneration indexes without checks and depends on this. The sides are tested before the
    // product is used.
    if (w < 1 || h < 1 || w > MaxMapSide || h > MaxMapSide || w * h > MaxMapTiles ||
        layer.Tiles.size() != static_cast<std::size_t>(w * h))
        return 0;
    TGeneration generation(layer, settings, linked, random);
    generation.TakePoints(std::move(points));
    if (upper)
        generation.Upper();
    else
        generation.Lower();
    return generation.PeakBytes();
}

std::size_t GenerateLayer(TLcfMapLayer& layer, bool upper, const TGeneratorSettings& settings,
                          const TLinkedKinds& linked, const TGeneratorPlaces& places, TRandom& random) {
    const std::int64_t w = layer.Width, h = layer.Height;
    // Checked here as well because GeneratorPoints sizes its list and draws numbers from the width
    // and height first; a rejected layer uses up no draws.
    if (w < 1 || h < 1 || w > MaxMapSide || h > MaxMapSide || w * h > MaxMapTiles) return 0;
    return GenerateLayerAround(layer, upper, settings, linked,
                               GeneratorPoints(layer.Width, layer.Height, places, random), random);
}

void GenerateMapLayers(TLcfMap& map, const TLcfMapStartPosition* starts, const TLinkedKinds& linked,
                       int playerX, int playerY, TRandom& random) {
    std::vector<TGeneratorPoint> events;
    events.reserve(static_cast<std::size_t>(map.MapEvents.Count()));
    for (int i = 0; i < map.MapEvents.Count(); ++i) {
        const TLcfEventItem& event = *map.MapEvents.ItemAt(i);
        events.push_back({event.EventX, event.EventY});
    }
    const TGeneratorSettings settings = GeneratorSettingsOf(map);
    // The player is left out (-1) for the upper layer and filled in only for the lower one.
    TGeneratorPlaces places{map.Id, events, starts, -1, -1};
    // The upper layer comes first and uses up draws from the shared source; swapping the two calls
    // would change both layers. Each call draws its own list of points.
    GenerateLayer(map.UpperLayer, true, settings, linked, places, random);
    places.PlayerX = playerX;
    places.PlayerY = playerY;
    GenerateLayer(map.LowerLayer, false, settings, linked, places, random);
}

} // namespace tavrel
