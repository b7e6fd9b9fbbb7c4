// The random level generator: rectangular rooms scattered over the map, joined by one-cell
// corridors that bend once, doors where corridors meet room walls, and an up and a down stair in
// two different rooms. It works on its own grid (TLayout), checks the result, throws a broken
// layout away and starts again, and finally renders the grid into the level's tiles. Every step
// is a free function on the layout so it can be tried on a hand-made grid; every chance is one
// Random(n) of the source given.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TRandom;
struct TLevel;

// The working grid: 80 columns by 21 rows; grid row y is level row y + 2.
constexpr int LayoutColumns = 80;
constexpr int LayoutRows = 21;

enum TCellType : std::int32_t {
    ctEmpty = -1,
    ctWall = 1,
    ctRoomFloor = 2,
    ctCorridor = 3,
    ctDoor = 4,
    ctUpStair = 5,
    ctDownStair = 6,
};

// What a corridor ran into, besides the index of a room it entered.
constexpr int DigJoined = -1;  // met an existing corridor
constexpr int DigEnded = -2;   // reached its end point without meeting anything
constexpr int DigFailed = -5;  // cannot be dug; the whole layout is thrown away

struct TLayoutCell {
    std::int32_t type = ctEmpty;
    std::int32_t room = -1;  // the room whose rectangle, walls included, holds the cell
};

// A room: an inclusive rectangle whose border is its walls and whose inside is its floor.
struct TRoom {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// How one layout was built, for measuring the generator.
struct TLayoutCounters {
    int candidates = 0;    // room rectangles drawn, placed or not
    int longestMiss = 0;   // most rejected room candidates in a row
    int longestChain = 0;  // most rooms one corridor was continued through
};

struct TLayout {
    std::array<TLayoutCell, LayoutColumns * LayoutRows> cells{};
    std::vector<TRoom> rooms;
    TLayoutCounters counters;

    static bool InGrid(int x, int y) { return x >= 0 && x < LayoutColumns && y >= 0 && y < LayoutRows; }
    // Cells outside the grid read as empty and belong to no room; writes to them are dropped.
    TLayoutCell At(int x, int y) const;
    int Type(int x, int y) const { return At(x, y).type; }
    int Room(int x, int y) const { return At(x, y).room; }
    void SetType(int x, int y, int type);
    void SetRoom(int x, int y, int room);

    // Every cell empty and in no room, no rooms, counters 0.
    void Clear();
};

// A room candidate is thrown away when it comes closer than this to a placed room; after this
// many throw-aways in a row the layout is given up and started again. A gap in the coverage can
// always be filled, but at worst only by about one candidate in 450, so this bound is never
// reached in practice; it only makes sure PlaceRooms ends.
constexpr int MaxMissedCandidates = 20000;
// A corridor that runs into a third room is continued from there; a chain longer than this
// throws the layout away (it cannot pass through more distinct rooms than a level holds).
constexpr int MaxCorridorChain = 64;

// Rooms until there are at least 4 and every 21 x 11 window of the grid holds room floor. False
// when it gave up after MaxMissedCandidates rejected candidates in a row.
bool PlaceRooms(TLayout& layout, TRandom& random);
// True when the room (x1..x2, y1..y2) and the margin around it (two cells left and above, one
// right and below) lie on empty cells, outside the grid counting as empty.
bool MarginFree(const TLayout& layout, int x1, int y1, int x2, int y2);
// True when some 21 x 11 window of the grid holds no room floor.
bool CoverageGap(const TLayout& layout);
void DrawRoom(TLayout& layout, int x1, int y1, int x2, int y2, int index);

// A corridor from every room to the next (the last to the one before); false when one failed.
bool ConnectRooms(TLayout& layout, TRandom& random);
// One corridor from room a towards room b: the room it entered, DigJoined, DigEnded or DigFailed.
int ConnectPair(TLayout& layout, TRandom& random, int a, int b);
// From a cell of a room's wall (x, y) towards (tx, ty), in two legs.
int DigPath(TLayout& layout, TRandom& random, int x, int y, int tx, int ty);
int DigRow(TLayout& layout, TRandom& random, int x, int y, int tx);
int DigColumn(TLayout& layout, TRandom& random, int x, int y, int ty);
// Corridor on every cell of a row or column segment, both ends included; no side walls.
void DigStraight(TLayout& layout, int x1, int y1, int x2, int y2);

// Corridor cells on a room's border become doors.
void MarkDoors(TLayout& layout);
// True when the layout keeps the rules: no 2 x 2 block of corridor, no corridor on the grid's
// outer rows and columns, and, once the stairs are placed, the two stairs joined by walkable
// cells (floor, corridor, doors, stairs; diagonal steps count).
bool ValidateLayout(const TLayout& layout);
// True when the up and the down stair are joined by walkable cells; false when either is missing.
bool StairsJoined(const TLayout& layout);
// The up stair in one room and the down stair in another; the last room never gets one.
void PlaceStairs(TLayout& layout, TRandom& random);
// The grid into level rows 2..22 with the stair cells, and walls around everything walkable.
// Rows 0, 1, 23, 24 and the known bytes are left alone.
void RenderLayout(const TLayout& layout, TLevel& level, TRandom& random);

// What one GenerateLevel took.
struct TGenerationSteps {
    int attempts = 0;            // layouts built, the accepted one included
    int roomsGivenUp = 0;        // layouts dropped by PlaceRooms' bound
    int connectFailures = 0;     // layouts dropped because a corridor could not be dug
    int validateFailures = 0;    // layouts dropped by ValidateLayout
    int rooms = 0;               // rooms of the accepted layout
    int candidates = 0;          // room candidates drawn over all attempts
    int longestMiss = 0;         // most rejected candidates in a row over all attempts
    int longestChain = 0;        // longest corridor continuation over all attempts
};

// Builds layouts, stairs included, until one is accepted.
TGenerationSteps GenerateLayout(TLayout& layout, TRandom& random);
// A whole random level: GenerateLayout, RenderLayout, and the flags of a generated level
// (Diggable and Built 1, NoSpawn and FixedMap 0, no monsters, no piles).
TGenerationSteps GenerateLevel(TLevel& level, TRandom& random);
