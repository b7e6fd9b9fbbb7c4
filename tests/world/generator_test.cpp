// The random level generator: the rules every generated level keeps, checked over many seeds,
// and the single steps (room margins, digging, doors, checks, stairs, rendering) on hand-made
// grids with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "scripted_random.h"
#include "world/dungeon.h"
#include "world/generator.h"

namespace {

constexpr int SeedCount = 2000;

bool WalkableGlyph(char glyph)
{
    return glyph == GlyphFloor || glyph == GlyphClosedDoor || glyph == GlyphOpenDoor ||
           glyph == GlyphUpStair || glyph == GlyphDownStair;
}

// Whether the character can walk from one stair to the other on the level as drawn, stepping
// diagonally too and opening doors, without digging.
bool StairsWalkable(const TLevel& level)
{
    std::vector<bool> seen(MapColumns * MapRows, false);
    auto visit = [&seen](int x, int y) {
        std::size_t index = static_cast<std::size_t>(y * MapColumns + x);
        bool first = !seen[index];
        seen[index] = true;
        return first;
    };
    std::vector<std::pair<int, int>> open{{level.UpStairX, level.UpStairY}};
    visit(level.UpStairX, level.UpStairY);
    while (!open.empty()) {
        auto [cx, cy] = open.back();
        open.pop_back();
        if (cx == level.DownStairX && cy == level.DownStairY)
            return true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (TLevel::OnMap(cx + dx, cy + dy) && WalkableGlyph(level.Tile(cx + dx, cy + dy).Glyph) &&
                    visit(cx + dx, cy + dy))
                    open.emplace_back(cx + dx, cy + dy);
    }
    return false;
}

std::pair<int, int> FindCell(const TLayout& layout, int type)
{
    for (int y = 0; y < LayoutRows; ++y)
        for (int x = 0; x < LayoutColumns; ++x)
            if (layout.Type(x, y) == type)
                return {x, y};
    return {-1, -1};
}

// The glyph and colour every cell type is drawn with.
bool DrawnAsBuilt(const TTile& tile)
{
    switch (tile.Glyph) {
    case GlyphRock:
    case GlyphWall:
    case GlyphFloor:
        return tile.Colour == 8;
    case GlyphClosedDoor:
    case GlyphOpenDoor:
        return tile.Colour == 2;
    case GlyphUpStair:
    case GlyphDownStair:
        return tile.Colour == 7;
    default:
        return false;
    }
}

// ---- Over many seeds ----

TEST(GeneratedLayout, RoomsStairsAndCorridorsKeepTheRules)
{
    for (unsigned seed = 1; seed <= SeedCount; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TSeededRandom random(seed);
        TLayout layout;
        TGenerationSteps steps = GenerateLayout(layout, random);
        ASSERT_GE(steps.attempts, 1);
        EXPECT_EQ(steps.attempts, 1 + steps.roomsGivenUp + steps.connectFailures + steps.validateFailures);
        ASSERT_GE(layout.rooms.size(), 4u);
        EXPECT_EQ(steps.rooms, static_cast<int>(layout.rooms.size()));
        EXPECT_FALSE(CoverageGap(layout));
        EXPECT_TRUE(ValidateLayout(layout));

        auto [ux, uy] = FindCell(layout, ctUpStair);
        auto [dx, dy] = FindCell(layout, ctDownStair);
        ASSERT_GE(ux, 0);
        ASSERT_GE(dx, 0);
        int upRoom = layout.Room(ux, uy);
        int downRoom = layout.Room(dx, dy);
        int last = static_cast<int>(layout.rooms.size()) - 1;
        EXPECT_NE(upRoom, downRoom);
        EXPECT_NE(upRoom, last);
        EXPECT_NE(downRoom, last);
        for (auto [x, y, room] : {std::tuple{ux, uy, upRoom}, std::tuple{dx, dy, downRoom}}) {
            ASSERT_GE(room, 0);
            const TRoom& r = layout.rooms[static_cast<std::size_t>(room)];
            EXPECT_GE(x, r.x1 + 2);
            EXPECT_GE(y, r.y1 + 2);
            EXPECT_LE(x, r.x2 - 3);
            EXPECT_LE(y, r.y2 - 3);
        }
        for (int y = 0; y + 1 < LayoutRows; ++y)
            for (int x = 0; x + 1 < LayoutColumns; ++x)
                ASSERT_FALSE(layout.Type(x, y) == ctCorridor && layout.Type(x + 1, y) == ctCorridor &&
                             layout.Type(x, y + 1) == ctCorridor && layout.Type(x + 1, y + 1) == ctCorridor)
                    << "2 x 2 corridor at " << x << "," << y;
    }
}

TEST(GeneratedLevel, IsEnclosedJoinedAndDrawnWithTheRightGlyphs)
{
    long closed = 0;
    long open = 0;
    for (unsigned seed = 1; seed <= SeedCount; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TSeededRandom random(seed);
        TLevel level;
        level.Monsters.resize(2);
        level.NoSpawn = 1;
        GenerateLevel(level, random);
        EXPECT_EQ(level.Built, 1);
        EXPECT_EQ(level.Diggable, 1);
        EXPECT_EQ(level.NoSpawn, 0);
        EXPECT_EQ(level.FixedMap, 0);
        EXPECT_EQ(level.MonsterCount(), 0);
        EXPECT_EQ(level.PileCount(), 0);
        EXPECT_EQ(level.Tile(level.UpStairX, level.UpStairY).Glyph, GlyphUpStair);
        EXPECT_EQ(level.Tile(level.DownStairX, level.DownStairY).Glyph, GlyphDownStair);
        EXPECT_TRUE(StairsWalkable(level));
        for (int x = 0; x < MapColumns; ++x)
            for (int y : {0, 1, 23, 24})
                ASSERT_EQ(level.Tile(x, y), TTile{}) << x << "," << y;
        for (int y = MapTopRow; y <= MapBottomRow; ++y)
            for (int x = 0; x < MapColumns; ++x) {
                const TTile& tile = level.Tile(x, y);
                ASSERT_TRUE(DrawnAsBuilt(tile)) << x << "," << y << " '" << tile.Glyph << "'";
                ASSERT_EQ(tile.Known, 0);
                closed += tile.Glyph == GlyphClosedDoor;
                open += tile.Glyph == GlyphOpenDoor;
                if (!WalkableGlyph(tile.Glyph))
                    continue;
                // Walls all round: nothing walkable on the outer rows and columns, and never
                // rock beside a walkable cell.
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx)
                        ASSERT_TRUE(nx >= 0 && nx < MapColumns && ny >= MapTopRow && ny <= MapBottomRow &&
                                    level.Tile(nx, ny).Glyph != GlyphRock)
                            << "walkable " << x << "," << y << " open towards " << nx << "," << ny;
            }
    }
    // 81 of 100 door draws give a closed door.
    ASSERT_GT(closed + open, 20000);
    EXPECT_NEAR(static_cast<double>(closed) / static_cast<double>(closed + open), 0.81, 0.01);
}

TEST(GeneratedLevel, SameSeedSameLevel)
{
    TSeededRandom first(77);
    TSeededRandom second(77);
    TLevel a;
    TLevel b;
    GenerateLevel(a, first);
    GenerateLevel(b, second);
    EXPECT_EQ(a.Tiles, b.Tiles);
}

// ---- Rooms ----

TEST(PlaceRoomsSteps, MarginIsTwoCellsLeftAndAboveAndOneRightAndBelow)
{
    TLayout layout;
    DrawRoom(layout, 20, 6, 28, 12, 0);
    struct Case {
        int x1, y1, x2, y2;
        bool free;
    };
    const Case cases[] = {
        {31, 6, 37, 12, true},   // right of the room, two cells between
        {30, 6, 36, 12, false},  // one cell between: within the new room's left margin
        {10, 6, 18, 12, true},   // left of the room, one cell between
        {10, 6, 19, 12, false},  // touching
        {20, 15, 28, 20, true},  // below, two cells between
        {20, 14, 28, 20, false},
        {20, 0, 28, 4, true},    // above, one cell between
        {20, 0, 28, 5, false},
        {0, 0, 5, 5, true},      // the margin off the grid counts as empty
        {74, 15, 79, 20, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarginFree(layout, c.x1, c.y1, c.x2, c.y2), c.free)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

TEST(PlaceRoomsSteps, DrawRoomWallsTheBorderAndFloorsTheInside)
{
    TLayout layout;
    DrawRoom(layout, 3, 2, 8, 7, 5);
    for (int y = 0; y < LayoutRows; ++y)
        for (int x = 0; x < LayoutColumns; ++x) {
            bool inside = x >= 3 && x <= 8 && y >= 2 && y <= 7;
            bool border = inside && (x == 3 || x == 8 || y == 2 || y == 7);
            ASSERT_EQ(layout.Room(x, y), inside ? 5 : -1) << x << "," << y;
            ASSERT_EQ(layout.Type(x, y), border ? ctWall : inside ? ctRoomFloor : ctEmpty) << x << "," << y;
        }
}

TEST(PlaceRoomsSteps, CoverageGapIsA21By11WindowWithoutRoomFloor)
{
    TLayout layout;
    EXPECT_TRUE(CoverageGap(layout));
    // Rooms whose floors reach into every window: floor columns 1..78, rows 1..19 in strips.
    DrawRoom(layout, 0, 0, 79, 20, 0);
    EXPECT_FALSE(CoverageGap(layout));
    // Walls alone fill no window: a 21 x 11 hole of wall in the bottom right is a gap.
    for (int y = 10; y < LayoutRows; ++y)
        for (int x = 59; x < LayoutColumns; ++x)
            layout.SetType(x, y, ctWall);
    EXPECT_TRUE(CoverageGap(layout));
    layout.SetType(70, 15, ctRoomFloor);
    EXPECT_FALSE(CoverageGap(layout));
}

TEST(PlaceRoomsSteps, GivesUpWhenNoCandidateCanEverFit)
{
    TLayout layout;
    DrawRoom(layout, 0, 0, 79, 20, 0);  // no empty cell anywhere
    TCountingRandom random(3);
    EXPECT_FALSE(PlaceRooms(layout, random));
    EXPECT_EQ(layout.counters.longestMiss, MaxMissedCandidates);
    EXPECT_EQ(random.draws, 4 * MaxMissedCandidates);
}

// ---- Corridors ----

// A grid with one room, index 0, at 20..30 x 5..12.
TLayout OneRoom()
{
    TLayout layout;
    DrawRoom(layout, 20, 5, 30, 12, 0);
    layout.rooms.push_back(TRoom{20, 5, 30, 12});
    return layout;
}

TEST(DigSteps, DigRowEntersASideWallBetweenItsCorners)
{
    TLayout layout = OneRoom();
    TScriptedRandom random;
    EXPECT_EQ(DigRow(layout, random, 10, 8, 40), 0);
    for (int x = 10; x <= 20; ++x)
        EXPECT_EQ(layout.Type(x, 8), ctCorridor) << x;
    for (int x = 10; x <= 19; ++x) {
        EXPECT_EQ(layout.Type(x, 7), ctWall) << x;
        EXPECT_EQ(layout.Type(x, 9), ctWall) << x;
    }
    EXPECT_EQ(layout.Type(9, 8), ctEmpty);
    EXPECT_EQ(layout.Type(21, 8), ctRoomFloor);
    EXPECT_EQ(random.draws, 0);
}

TEST(DigSteps, DigRowMeetingACornerTurnsAlongTheWallAndEntersTheSide)
{
    TLayout layout = OneRoom();
    // Along the room's top row: the corner at (20, 5) is met; the row to enter is 5 + 2 + 1.
    TScriptedRandom random{1};
    EXPECT_EQ(DigRow(layout, random, 10, 5, 40), 0);
    for (int y = 5; y <= 8; ++y)
        EXPECT_EQ(layout.Type(19, y), ctCorridor) << y;
    EXPECT_EQ(layout.Type(20, 8), ctCorridor);
    EXPECT_EQ(layout.Type(20, 5), ctWall);
    EXPECT_EQ(layout.Type(18, 7), ctEmpty);  // the turn is dug without side walls
    EXPECT_TRUE(random.values.empty());
}

TEST(DigSteps, DigColumnEntersATopWall)
{
    TLayout layout = OneRoom();
    TScriptedRandom random;
    EXPECT_EQ(DigColumn(layout, random, 25, 1, 15), 0);
    for (int y = 1; y <= 5; ++y)
        EXPECT_EQ(layout.Type(25, y), ctCorridor) << y;
    EXPECT_EQ(layout.Type(24, 1), ctWall);
    EXPECT_EQ(layout.Type(26, 4), ctWall);
    EXPECT_EQ(layout.Type(25, 6), ctRoomFloor);
}

TEST(DigSteps, CorridorsJoinEndUnobstructedOrFail)
{
    {
        // A corridor coming down column 15 ends at row 7; a row dug along row 8 meets its end.
        TLayout layout;
        DigStraight(layout, 15, 3, 15, 7);
        TScriptedRandom random;
        EXPECT_EQ(DigRow(layout, random, 10, 8, 40), DigJoined);
        EXPECT_EQ(layout.Type(15, 8), ctCorridor);
        EXPECT_EQ(layout.Type(16, 8), ctEmpty);
    }
    {
        TLayout layout;
        TScriptedRandom random;
        EXPECT_EQ(DigRow(layout, random, 40, 8, 30), DigEnded);
        for (int x = 30; x <= 40; ++x)
            EXPECT_EQ(layout.Type(x, 8), ctCorridor) << x;
        EXPECT_EQ(layout.Type(29, 8), ctEmpty);
        EXPECT_EQ(DigColumn(layout, random, 50, 3, 12), DigEnded);
        EXPECT_EQ(layout.Type(50, 12), ctCorridor);
        EXPECT_EQ(layout.Type(50, 13), ctEmpty);
        EXPECT_EQ(DigRow(layout, random, 5, 5, 5), DigFailed);
        EXPECT_EQ(DigColumn(layout, random, 5, 5, 5), DigFailed);
    }
    {
        // A start on a side wall with a room on either side cannot leave.
        TLayout layout;
        DrawRoom(layout, 10, 5, 15, 12, 0);
        DrawRoom(layout, 16, 5, 21, 12, 1);
        TScriptedRandom random;
        EXPECT_EQ(DigPath(layout, random, 15, 8, 40, 2), DigFailed);
    }
}

TEST(DigSteps, ConnectPairLeavesASideWallBendsOnceAndEntersTheTopWall)
{
    TLayout layout;
    DrawRoom(layout, 5, 5, 12, 11, 0);
    DrawRoom(layout, 30, 12, 38, 18, 1);
    layout.rooms = {TRoom{5, 5, 12, 11}, TRoom{30, 12, 38, 18}};
    // Start row 5 + 1 + 2, target column 30 + 1 + 3.
    TScriptedRandom random{2, 3};
    EXPECT_EQ(ConnectPair(layout, random, 0, 1), 1);
    for (int x = 12; x <= 34; ++x)
        EXPECT_EQ(layout.Type(x, 8), ctCorridor) << x;
    for (int y = 8; y <= 12; ++y)
        EXPECT_EQ(layout.Type(34, y), ctCorridor) << y;
    MarkDoors(layout);
    EXPECT_EQ(layout.Type(12, 8), ctDoor);
    EXPECT_EQ(layout.Type(34, 12), ctDoor);
    EXPECT_EQ(layout.Type(13, 8), ctCorridor);
    EXPECT_TRUE(ValidateLayout(layout));

    // Rectangles that overlap both ways cannot be joined.
    layout.rooms.push_back(TRoom{8, 7, 20, 14});
    EXPECT_EQ(ConnectPair(layout, random, 0, 2), DigFailed);
}

// ---- Checks, stairs, rendering ----

TEST(ValidateLayoutCheck, RejectsCorridorBlocksCorridorsOnTheEdgeAndUnjoinedStairs)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> corridor;
        int type;
        bool valid;
    };
    const Case cases[] = {
        {"a straight corridor", {{10, 5}, {11, 5}, {12, 5}, {12, 6}}, ctCorridor, true},
        {"a 2 x 2 corridor block", {{10, 5}, {11, 5}, {10, 6}, {11, 6}}, ctCorridor, false},
        {"a 2 x 2 block of doors", {{10, 5}, {11, 5}, {10, 6}, {11, 6}}, ctDoor, true},
        {"a 2 x 2 block of room floor", {{10, 5}, {11, 5}, {10, 6}, {11, 6}}, ctRoomFloor, true},
        {"corridor on grid row 0", {{30, 0}}, ctCorridor, false},
        {"corridor on grid row 20", {{30, 20}}, ctCorridor, false},
        {"corridor on column 0", {{0, 10}}, ctCorridor, false},
        {"corridor on column 79", {{79, 10}}, ctCorridor, false},
        {"a door on the edge", {{79, 10}}, ctDoor, true},
    };
    for (const Case& c : cases) {
        TLayout layout;
        for (auto [x, y] : c.corridor)
            layout.SetType(x, y, c.type);
        EXPECT_EQ(ValidateLayout(layout), c.valid) << c.what;
    }

    // Two rooms with a stair each: joined by a corridor through doors, a diagonal step
    // included, they pass; with the corridor cut they are rejected.
    TLayout layout;
    DrawRoom(layout, 5, 5, 12, 11, 0);
    DrawRoom(layout, 20, 5, 27, 11, 1);
    layout.SetType(8, 8, ctUpStair);
    layout.SetType(24, 8, ctDownStair);
    for (int x = 12; x <= 16; ++x)
        layout.SetType(x, 8, x == 12 ? ctDoor : ctCorridor);
    for (int x = 17; x <= 20; ++x)
        layout.SetType(x, 9, x == 20 ? ctDoor : ctCorridor);
    EXPECT_TRUE(StairsJoined(layout));
    EXPECT_TRUE(ValidateLayout(layout));
    layout.SetType(18, 9, ctWall);
    EXPECT_FALSE(StairsJoined(layout));
    EXPECT_FALSE(ValidateLayout(layout));
}

TEST(PlaceStairsStep, TwoDifferentRoomsNeverTheLastAndTheMarginsAtTheExtremes)
{
    TLayout layout;
    layout.rooms = {TRoom{2, 2, 9, 8}, TRoom{20, 3, 30, 12}, TRoom{40, 1, 46, 7}};
    // Room 1 up at its nearest corner; room 1 again for the down stair, which is drawn again;
    // room 0 down at its farthest corner.
    TScriptedRandom random{1, 0, 0, 1, 0, 2, 1};
    PlaceStairs(layout, random);
    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(FindCell(layout, ctUpStair), std::make_pair(22, 5));
    EXPECT_EQ(FindCell(layout, ctDownStair), std::make_pair(9 - 3, 8 - 3));
}

TEST(RenderLayoutStep, GlyphsStairsDoorDrawsAndEnclosingWalls)
{
    TLayout layout;
    layout.SetType(10, 5, ctCorridor);
    layout.SetType(11, 5, ctDoor);
    layout.SetType(12, 5, ctDoor);
    layout.SetType(13, 5, ctUpStair);
    layout.SetType(14, 5, ctDownStair);
    layout.SetType(0, 20, ctRoomFloor);  // in the corner: walls only where the grid goes on
    layout.SetType(40, 10, ctWall);
    TLevel level;
    level.Tile(3, 0) = TTile{'x', 1, 1};
    level.Tile(3, 24) = TTile{'x', 1, 1};
    level.Tile(50, 10).Known = 1;
    TScriptedRandom random{80, 81};  // Random(100) <= 80 is a closed door
    RenderLayout(layout, level, random);

    EXPECT_EQ(level.Tile(10, 7), (TTile{GlyphFloor, 8, 0}));
    EXPECT_EQ(level.Tile(11, 7), (TTile{GlyphClosedDoor, 2, 0}));
    EXPECT_EQ(level.Tile(12, 7), (TTile{GlyphOpenDoor, 2, 0}));
    EXPECT_EQ(level.Tile(13, 7), (TTile{GlyphUpStair, 7, 0}));
    EXPECT_EQ(level.Tile(14, 7), (TTile{GlyphDownStair, 7, 0}));
    EXPECT_EQ(level.UpStairX, 13);
    EXPECT_EQ(level.UpStairY, 7);
    EXPECT_EQ(level.DownStairX, 14);
    EXPECT_EQ(level.DownStairY, 7);
    for (int x = 9; x <= 15; ++x) {
        EXPECT_EQ(level.Tile(x, 6), (TTile{GlyphWall, 8, 0})) << x;
        EXPECT_EQ(level.Tile(x, 8), (TTile{GlyphWall, 8, 0})) << x;
    }
    EXPECT_EQ(level.Tile(9, 7).Glyph, GlyphWall);
    EXPECT_EQ(level.Tile(15, 7).Glyph, GlyphWall);
    EXPECT_EQ(level.Tile(16, 7), (TTile{GlyphRock, 8, 0}));
    EXPECT_EQ(level.Tile(40, 12), (TTile{GlyphWall, 8, 0}));
    EXPECT_EQ(level.Tile(39, 12).Glyph, GlyphRock);  // a wall is not walled in
    EXPECT_EQ(level.Tile(0, 22).Glyph, GlyphFloor);
    EXPECT_EQ(level.Tile(0, 21).Glyph, GlyphWall);
    EXPECT_EQ(level.Tile(1, 21).Glyph, GlyphWall);
    EXPECT_EQ(level.Tile(1, 22).Glyph, GlyphWall);
    EXPECT_EQ(level.Tile(0, 23), TTile{});  // the status rows stay as they were
    EXPECT_EQ(level.Tile(3, 24), (TTile{'x', 1, 1}));
    EXPECT_EQ(level.Tile(3, 0), (TTile{'x', 1, 1}));
    EXPECT_EQ(level.Tile(50, 10).Known, 1);  // known bytes are left alone
}

}  // namespace
