// The random level generator: rooms, corridors, doors, checks, stairs, and the rendering of the
// grid into the level.
#include "world/generator.h"

#include <algorithm>
#include <cstddef>

#include "base/random.h"
#include "world/dungeon.h"

namespace {

std::size_t CellIndex(int x, int y)
{
    // Flattens grid coordinates row by row: (3, 2) gives 2 * 80 + 3 = 163. Callers check InGrid
    // first, because an x outside 0..79 would land in a neighbouring row.
    return static_cast<std::size_t>(y * LayoutColumns + x);
}

const TRoom& RoomAt(const TLayout& layout, int index)
{
    return layout.rooms[static_cast<std::size_t>(index)];
}

bool Walkable(int type)
{
    // This relies on the order of TCellType: the range 2..6 covers room floor, corridor, door and
    // both stairs, and leaves out walls (1) and empty cells (-1).
    return type >= ctRoomFloor && type <= ctDownStair;
}

}  // namespace

TLayoutCell TLayout::At(int x, int y) const
{
    if (!InGrid(x, y))
        return TLayoutCell{};
    return cells[CellIndex(x, y)];
}

void TLayout::SetType(int x, int y, int type)
{
    if (InGrid(x, y))
        cells[CellIndex(x, y)].type = type;
}

void TLayout::SetRoom(int x, int y, int room)
{
    if (InGrid(x, y))
        cells[CellIndex(x, y)].room = room;
}

void TLayout::Clear()
{
    // GenerateLayout reuses one layout for every attempt, so each cell, the room list and the
    // per-attempt counters must start again from nothing.
    cells.fill(TLayoutCell{});
    rooms.clear();
    counters = TLayoutCounters{};
}

// ---- Rooms ----

bool MarginFree(const TLayout& layout, int x1, int y1, int x2, int y2)
{
    // The scan starts two cells left of and above the room and stops one cell past its right and
    // bottom edges. Cells outside the grid read as empty, so a room at the grid's edge is not
    // rejected for that reason.
    for (int y = y1 - 2; y <= y2 + 1; ++y)
        for (int x = x1 - 2; x <= x2 + 1; ++x)
            if (layout.Type(x, y) != ctEmpty)
                return false;
    return true;
}

bool CoverageGap(const TLayout& layout)
{
    constexpr int windowWidth = 21;
    constexpr int windowHeight = 11;
    // floors[y][x]: room floor cells in columns < x and rows < y.
    std::array<std::array<int, LayoutColumns + 1>, LayoutRows + 1> floors{};
    // Builds a summed-area table with the inclusion-exclusion step. floors[1][1] is 1 exactly when
    // (0, 0) is room floor, and each later entry adds its own cell to the counts above it and to
    // its left.
    for (int y = 0; y < LayoutRows; ++y)
        for (int x = 0; x < LayoutColumns; ++x)
            floors[y + 1][x + 1] = floors[y][x + 1] + floors[y + 1][x] - floors[y][x] +
                                   (layout.Type(x, y) == ctRoomFloor ? 1 : 0);
    for (int j = 0; j + windowHeight <= LayoutRows; ++j)
        for (int i = 0; i + windowWidth <= LayoutColumns; ++i) {
            // Four table lookups give the floor count of any 21 x 11 window in constant time. For
            // i = j = 0 this is floors[11][21] minus two entries from row and column 0, which are
            // always 0, so the count is floors[11][21] alone.
            int inWindow = floors[j + windowHeight][i + windowWidth] - floors[j][i + windowWidth] -
                           floors[j + windowHeight][i] + floors[j][i];
            if (inWindow == 0)
                return true;
        }
    return false;
}

void DrawRoom(TLayout& layout, int x1, int y1, int x2, int y2, int index)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            // Every cell of the rectangle, walls included, records the room index. Room()
            // therefore reports walls as part of the room, and the corridor diggers use that to
            // tell when they reach a room.
            layout.SetRoom(x, y, index);
            bool border = x == x1 || x == x2 || y == y1 || y == y2;
            layout.SetType(x, y, border ? ctWall : ctRoomFloor);
        }
}

bool PlaceRooms(TLayout& layout, TRandom& random)
{
    int missed = 0;
    for (;;) {
        int y1 = random.Random(16);
        // The bottom edge is clipped to the last grid row. For example, y1 = 14 with an extra 2
        // gives y2 = 21, which becomes 20.
        int y2 = y1 + 5 + random.Random(3);
        if (y2 >= LayoutRows)
            y2 = LayoutRows - 1;
        int x1 = random.Random(75);
        int x2 = x1 + 5 + random.Random(7);
        if (x2 >= LayoutColumns)
            x2 = LayoutColumns - 1;
        ++layout.counters.candidates;
        // A rejected candidate adds to the current run of misses. A placed room resets that run to
        // 0, so only MaxMissedCandidates misses in a row end the attempt.
        if (!MarginFree(layout, x1, y1, x2, y2)) {
            ++missed;
            layout.counters.longestMiss = std::max(layout.counters.longestMiss, missed);
            if (missed >= MaxMissedCandidates)
                return false;
            continue;
        }
        missed = 0;
        // The index is taken before push_back, so it equals the room's position in rooms, and the
        // room numbers stored in the cells can be used directly with RoomAt.
        DrawRoom(layout, x1, y1, x2, y2, static_cast<int>(layout.rooms.size()));
        layout.rooms.push_back(TRoom{x1, y1, x2, y2});
        // Placement goes on until there are at least four rooms and every 21 x 11 window contains
        // some floor.
        if (layout.rooms.size() >= 4 && !CoverageGap(layout))
            return true;
    }
}

// ---- Corridors ----

void DigStraight(TLayout& layout, int x1, int y1, int x2, int y2)
{
    // Each step moves by the sign of the difference on each axis. A row or column segment
    // therefore moves along one axis only, and the loop ends when it reaches the end cell.
    int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    for (int x = x1, y = y1;; x += dx, y += dy) {
        layout.SetType(x, y, ctCorridor);
        if (x == x2 && y == y2)
            break;
    }
}

int DigRow(TLayout& layout, TRandom& random, int x, int y, int tx)
{
    if (x == tx)
        return DigFailed;
    int d = x < tx ? 1 : -1;
    // The loop bound tx + d makes tx itself the last cell dug.
    for (; x != tx + d; x += d) {
        layout.SetType(x, y, ctCorridor);
        // Side walls go only on empty cells, so existing floor, corridors and room walls are kept.
        if (layout.Type(x, y - 1) == ctEmpty)
            layout.SetType(x, y - 1, ctWall);
        if (layout.Type(x, y + 1) == ctEmpty)
            layout.SetType(x, y + 1, ctWall);
        int nx = x + d;
        int entered = layout.Room(nx, y);
        // The next cell is looked at before it is dug. If both its upper and lower neighbours
        // belong to rooms, it lies in the middle of a side wall rather than at a corner.
        if (entered != -1 && layout.Room(nx, y - 1) != -1 && layout.Room(nx, y + 1) != -1) {
            // A side wall, not a corner: the corridor goes in here.
            layout.SetType(nx, y, ctCorridor);
            return entered;
        }
        if (entered != -1) {
            // A corner: turn along the wall and go in through the side at a row inside.
            const TRoom& room = RoomAt(layout, entered);
            // Picks an entry row two cells or more inside the room. For y1 = 3 and y2 = 10 this is
            // 5 + Random(3).
            int r = room.y1 + 2 + random.Random(room.y2 - room.y1 - 4);
            DigStraight(layout, x, y, x, r);
            layout.SetType(nx, r, ctCorridor);
            return entered;
        }
        // Meeting a corridor ends the dig, and the next cell is made corridor so that the two
        // corridors join.
        if ((layout.Type(nx, y) == ctEmpty && layout.Type(nx, y - 1) == ctCorridor) ||
            layout.Type(nx, y + 1) == ctCorridor) {
            layout.SetType(nx, y, ctCorridor);
            return DigJoined;
        }
    }
    // Reaching tx without hitting anything leaves the corridor open. DigPath then digs the second
    // leg from here.
    return DigEnded;
}

int DigColumn(TLayout& layout, TRandom& random, int x, int y, int ty)
{
    if (y == ty)
        return DigFailed;
    int d = y < ty ? 1 : -1;
    // This mirrors DigRow with rows and columns swapped: side walls go left and right, and a
    // corner turn runs along a row to a column inside the room.
    for (; y != ty + d; y += d) {
        layout.SetType(x, y, ctCorridor);
        if (layout.Type(x - 1, y) == ctEmpty)
            layout.SetType(x - 1, y, ctWall);
        if (layout.Type(x + 1, y) == ctEmpty)
            layout.SetType(x + 1, y, ctWall);
        int ny = y + d;
        int entered = layout.Room(x, ny);
        if (entered != -1 && layout.Room(x - 1, ny) != -1 && layout.Room(x + 1, ny) != -1) {
            layout.SetType(x, ny, ctCorridor);
            return entered;
        }
        if (entered != -1) {
            const TRoom& room = RoomAt(layout, entered);
            int c = room.x1 + 2 + random.Random(room.x2 - room.x1 - 4);
            DigStraight(layout, x, y, c, y);
            layout.SetType(c, ny, ctCorridor);
            return entered;
        }
        if ((layout.Type(x, ny) == ctEmpty && layout.Type(x - 1, ny) == ctCorridor) ||
            layout.Type(x + 1, ny) == ctCorridor) {
            layout.SetType(x, ny, ctCorridor);
            return DigJoined;
        }
    }
    return DigEnded;
}

int DigPath(TLayout& layout, TRandom& random, int x, int y, int tx, int ty)
{
    // If the cell above or below the start is outside every room, the start lies on a top or
    // bottom wall.
    if (layout.Room(x, y - 1) == -1 || layout.Room(x, y + 1) == -1) {
        // A top or bottom wall: down or up first, then across. A corridor already leaving
        // beside the start is shared.
        if (layout.Type(x - 1, y) == ctCorridor)
            --x;
        else if (layout.Type(x + 1, y) == ctCorridor)
            ++x;
        // The second leg starts at (x, ty), where the first leg stopped, but only if the first leg
        // ended without entering a room, joining a corridor or failing.
        int r = DigColumn(layout, random, x, y, ty);
        if (r == DigEnded)
            r = DigRow(layout, random, x, ty, tx);
        return r;
    }
    // A side wall: across first, then down or up.
    if (layout.Room(x - 1, y) != -1 && layout.Room(x + 1, y) != -1)
        return DigFailed;
    // Moving onto an existing corridor beside the start makes the new corridor share that exit
    // instead of running next to it.
    if (layout.Type(x, y - 1) == ctCorridor)
        --y;
    else if (layout.Type(x, y + 1) == ctCorridor)
        ++y;
    int r = DigRow(layout, random, x, y, tx);
    if (r == DigEnded)
        r = DigColumn(layout, random, tx, y, ty);
    return r;
}

int ConnectPair(TLayout& layout, TRandom& random, int a, int b)
{
    // Both rooms are copied by value, so the code works on its own copies of the rectangles while
    // it digs.
    const TRoom from = RoomAt(layout, a);
    const TRoom to = RoomAt(layout, b);
    // This is a test of whether the column ranges overlap. For example, from = 10..16 and to =
    // 20..28 do not overlap (16 > 20 fails), so the rooms lie side by side.
    if (!(from.x1 < to.x2 && from.x2 > to.x1)) {
        // Side by side: out of a side wall, aiming at the top wall of b.
        int sx = from.x1 >= to.x2 ? from.x1 : from.x2;
        int sy = from.y1 + 1 + random.Random(from.y2 - from.y1 - 2);
        int tx = to.x1 + 1 + random.Random(to.x2 - to.x1 - 2);
        int ty = to.y1;
        return DigPath(layout, random, sx, sy, tx, ty);
    }
    // If both the column and the row ranges overlap, the rectangles overlap each other. There is
    // then no direction to dig in, and the layout is dropped.
    if (from.y1 < to.y2 && from.y2 > to.y1)
        return DigFailed;
    // One above the other: out of the top or bottom wall, aiming at the left wall of b.
    int sy = from.y1 >= to.y2 ? from.y1 : from.y2;
    int sx = from.x1 + 1 + random.Random(from.x2 - from.x1 - 2);
    int ty = to.y1 + 1 + random.Random(to.y2 - to.y1 - 2);
    int tx = to.x1;
    return DigPath(layout, random, sx, sy, tx, ty);
}

bool ConnectRooms(TLayout& layout, TRandom& random)
{
    int last = static_cast<int>(layout.rooms.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Each room is paired with the next one, and the last room with the one before it. With
        // only one room, b becomes -1 and the loop stops, and the function returns true.
        int b = i < last ? i + 1 : i - 1;
        if (b < 0)
            break;
        int r = ConnectPair(layout, random, i, b);
        int chain = 0;
        // A corridor that ran into a third room goes on from that room.
        while (r != b && r >= 0) {
            if (++chain > MaxCorridorChain)
                return false;
            layout.counters.longestChain = std::max(layout.counters.longestChain, chain);
            r = ConnectPair(layout, random, r, b);
        }
        // Only DigFailed, from the first dig or from one later in the chain, rejects the layout.
        if (r == DigFailed)
            return false;
    }
    return true;
}

// ---- Doors, checks, stairs ----

void MarkDoors(TLayout& layout)
{
    // This also turns into doors the corridor cells that corner turns and side entries put into
    // room walls.
    for (const TRoom& room : layout.rooms)
        for (int y = room.y1; y <= room.y2; ++y)
            for (int x = room.x1; x <= room.x2; ++x) {
                bool border = x == room.x1 || x == room.x2 || y == room.y1 || y == room.y2;
                if (border && layout.Type(x, y) == ctCorridor)
                    layout.SetType(x, y, ctDoor);
            }
}

bool StairsJoined(const TLayout& layout)
{
    int start = -1;
    int goal = -1;
    // If more than one cell has the same stair type, the last one in scan order is used.
    for (int i = 0; i < LayoutColumns * LayoutRows; ++i) {
        if (layout.cells[static_cast<std::size_t>(i)].type == ctUpStair)
            start = i;
        else if (layout.cells[static_cast<std::size_t>(i)].type == ctDownStair)
            goal = i;
    }
    if (start < 0 || goal < 0)
        return false;
    std::array<bool, LayoutColumns * LayoutRows> seen{};
    // The seen flags let each cell enter the queue at most once, so a queue the size of the grid
    // cannot overflow.
    std::array<int, LayoutColumns * LayoutRows> queue{};
    int head = 0;
    int tail = 0;
    queue[static_cast<std::size_t>(tail++)] = start;
    seen[static_cast<std::size_t>(start)] = true;
    while (head < tail) {
        int cell = queue[static_cast<std::size_t>(head++)];
        if (cell == goal)
            return true;
        // Turns a flat index back into coordinates: 163 gives cx = 3 and cy = 2.
        int cx = cell % LayoutColumns;
        int cy = cell / LayoutColumns;
        // All eight neighbours count as steps. The cell itself is already marked seen, so it is
        // skipped.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = cx + dx;
                int y = cy + dy;
                if (!TLayout::InGrid(x, y) || !Walkable(layout.Type(x, y)))
                    continue;
                std::size_t index = CellIndex(x, y);
                if (!seen[index]) {
                    seen[index] = true;
                    queue[static_cast<std::size_t>(tail++)] = static_cast<int>(index);
                }
            }
    }
    return false;
}

bool ValidateLayout(const TLayout& layout)
{
    // Checks each 2 x 2 block by its top-left corner, so x and y stop one cell before the last
    // column and row.
    for (int y = 0; y + 1 < LayoutRows; ++y)
        for (int x = 0; x + 1 < LayoutColumns; ++x)
            if (layout.Type(x, y) == ctCorridor && layout.Type(x + 1, y) == ctCorridor &&
                layout.Type(x, y + 1) == ctCorridor && layout.Type(x + 1, y + 1) == ctCorridor)
                return false;
    // A corridor here would touch the grid's edge, and RenderLayout's wall pass writes nothing
    // outside the grid.
    for (int x = 0; x < LayoutColumns; ++x)
        if (layout.Type(x, 0) == ctCorridor || layout.Type(x, LayoutRows - 1) == ctCorridor)
            return false;
    for (int y = 0; y < LayoutRows; ++y)
        if (layout.Type(0, y) == ctCorridor || layout.Type(LayoutColumns - 1, y) == ctCorridor)
            return false;
    // Corridors may end in the rock, and then a group of rooms can be cut off from the rest;
    // a level whose stairs lie in two such groups could not be crossed without digging.
    bool hasStair = std::any_of(layout.cells.begin(), layout.cells.end(), [](const TLayoutCell& cell) {
        return cell.type == ctUpStair || cell.type == ctDownStair;
    });
    // A layout with no stairs yet passes this part of the check.
    return !hasStair || StairsJoined(layout);
}

namespace {

// A stair's cell in a room: at least two cells in from the left and top walls, three from the
// right and bottom walls.
void PutStair(TLayout& layout, TRandom& random, int index, int type)
{
    const TRoom& room = RoomAt(layout, index);
    // For x1 = 10 and x2 = 16 the column is 12 + Random(2).
    int x = room.x1 + 2 + random.Random(room.x2 - room.x1 - 4);
    int y = room.y1 + 2 + random.Random(room.y2 - room.y1 - 4);
    layout.SetType(x, y, type);
}

}  // namespace

void PlaceStairs(TLayout& layout, TRandom& random)
{
    int last = static_cast<int>(layout.rooms.size()) - 1;
    // PlaceStairs runs only after PlaceRooms succeeded, so there are at least four rooms. The down
    // stair is drawn again until it falls in a different room from the up stair.
    int up = random.Random(last);
    PutStair(layout, random, up, ctUpStair);
    int down = random.Random(last);
    while (down == up)
        down = random.Random(last);
    PutStair(layout, random, down, ctDownStair);
}

// ---- Rendering ----

void RenderLayout(const TLayout& layout, TLevel& level, TRandom& random)
{
    for (int y = 0; y < LayoutRows; ++y)
        for (int x = 0; x < LayoutColumns; ++x) {
            TTile& tile = level.Tile(x, y + MapTopRow);
            // Colour 8 is the default for every cell. Only doors and stairs change it.
            tile.Colour = 8;
            switch (layout.Type(x, y)) {
            case ctWall:
                tile.Glyph = GlyphWall;
                break;
            case ctRoomFloor:
            case ctCorridor:
                tile.Glyph = GlyphFloor;
                break;
            case ctDoor:
                // Each door is closed or open at random, and both kinds get colour 2.
                tile.Glyph = random.Random(100) <= 80 ? GlyphClosedDoor : GlyphOpenDoor;
                tile.Colour = 2;
                break;
            case ctUpStair:
                tile.Glyph = GlyphUpStair;
                tile.Colour = 7;
                // The stair positions are stored in level rows, which are grid rows moved down by
                // MapTopRow.
                level.UpStairX = static_cast<std::uint8_t>(x);
                level.UpStairY = static_cast<std::uint8_t>(y + MapTopRow);
                break;
            case ctDownStair:
                tile.Glyph = GlyphDownStair;
                tile.Colour = 7;
                level.DownStairX = static_cast<std::uint8_t>(x);
                level.DownStairY = static_cast<std::uint8_t>(y + MapTopRow);
                break;
            default:
                tile.Glyph = GlyphRock;
                break;
            }
        }
    // Walls around everything walkable, where the corridors left none.
    for (int y = 0; y < LayoutRows; ++y)
        for (int x = 0; x < LayoutColumns; ++x) {
            if (!Walkable(layout.Type(x, y)))
                continue;
            // DigRow and DigColumn put walls only beside a corridor's straight run. This pass also
            // fills the diagonal cells at bends and ends, and anything else empty that touches a
            // walkable cell.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (TLayout::InGrid(x + dx, y + dy) && layout.Type(x + dx, y + dy) == ctEmpty) {
                        TTile& tile = level.Tile(x + dx, y + dy + MapTopRow);
                        tile.Glyph = GlyphWall;
                        tile.Colour = 8;
                    }
        }
}

// ---- The whole level ----

TGenerationSteps GenerateLayout(TLayout& layout, TRandom& random)
{
    TGenerationSteps steps;
    for (;;) {
        ++steps.attempts;
        layout.Clear();
        bool placed = PlaceRooms(layout, random);
        bool connected = placed && ConnectRooms(layout, random);
        bool valid = false;
        if (connected) {
            MarkDoors(layout);
            // The stairs go in before the check, which needs them to see that they are joined.
            PlaceStairs(layout, random);
            valid = ValidateLayout(layout);
        }
        // The counters are added up before the next Clear resets them, so rejected attempts are
        // counted as well.
        steps.candidates += layout.counters.candidates;
        steps.longestMiss = std::max(steps.longestMiss, layout.counters.longestMiss);
        steps.longestChain = std::max(steps.longestChain, layout.counters.longestChain);
        // Each rejected attempt is counted under the first stage it failed at. Only an accepted
        // layout leaves the loop.
        if (!placed)
            ++steps.roomsGivenUp;
        else if (!connected)
            ++steps.connectFailures;
        else if (!valid)
            ++steps.validateFailures;
        else
            break;
    }
    steps.rooms = static_cast<int>(layout.rooms.size());
    return steps;
}

TGenerationSteps GenerateLevel(TLevel& level, TRandom& random)
{
    TLayout layout;
    TGenerationSteps steps = GenerateLayout(layout, random);
    // GenerateLayout returns only when a layout has been accepted, so the grid being rendered has
    // passed ValidateLayout.
    RenderLayout(layout, level, random);
    level.Diggable = 1;
    level.Built = 1;
    level.NoSpawn = 0;
    level.FixedMap = 0;
    level.Monsters.clear();
    level.Piles.clear();
    return steps;
}
