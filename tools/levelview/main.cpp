// levelview: the random level generator from the command line. Prints the level generated for a
// seed and depth as the 80 x 25 text the player would see with every cell known, or, with
// --stats N, measures the generator over N seeds: attempts per accepted layout, rooms per level,
// levels whose stairs are not joined by walkable cells, door glyphs and the time per level.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/random.h"
#include "world/dungeon.h"
#include "world/generator.h"

namespace {

// Exit status for bad or missing command-line arguments.
constexpr int ExitUsage = 2;

void Usage()
{
    std::cerr << "usage: levelview [--seed S] [--depth D] [--stats N]\n"
                 "  prints the level generated from seed S (default 1) at depth D (default 1);\n"
                 "  the generator is seeded with S * 100 + D.\n"
                 "  --stats N measures the generator over seeds S .. S + N - 1 at depth D.\n";
}

// For example, seed 3 at depth 2 seeds the generator with 302.
std::uint32_t LevelSeed(std::uint32_t seed, std::uint32_t depth)
{
    return seed * 100u + depth;
}

// Closed doors count as walkable because the player opens them by walking in.
bool WalkableGlyph(char glyph)
{
    return glyph == GlyphFloor || glyph == GlyphClosedDoor || glyph == GlyphOpenDoor ||
           glyph == GlyphUpStair || glyph == GlyphDownStair;
}

// Whether the player could walk (diagonal steps included) from the up stair to the down stair
// on the rendered level, opening doors but digging nothing.
bool StairsWalkable(const TLevel& level)
{
    // Breadth-first search over the grid, with cells indexed y × MapColumns + x. The start is
    // marked seen so it is never queued twice.
    std::vector<bool> seen(MapColumns * MapRows, false);
    std::vector<std::pair<int, int>> queue{{level.UpStairX, level.UpStairY}};
    seen[static_cast<std::size_t>(level.UpStairY * MapColumns + level.UpStairX)] = true;
    // The queue grows while it is read, and head walks it instead of popping, so each queued cell
    // is expanded once.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        auto [cx, cy] = queue[head];
        // True as soon as the down stair is taken from the queue.
        if (cx == level.DownStairX && cy == level.DownStairY)
            return true;
        // All eight neighbours are tried. dx = dy = 0 is the current cell, already seen.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = cx + dx;
                int y = cy + dy;
                if (!TLevel::OnMap(x, y) || !WalkableGlyph(level.Tile(x, y).Glyph))
                    continue;
                std::size_t index = static_cast<std::size_t>(y * MapColumns + x);
                if (!seen[index]) {
                    seen[index] = true;
                    queue.emplace_back(x, y);
                }
            }
    }
    // The queue ran out without reaching the down stair.
    return false;
}

// Takes the values by copy so the caller's order stays as recorded. Picks the nearest rank,
// round(fraction × (n − 1)): with 100 values, 0.99 gives index 98.01 + 0.5 → 98. main ensures n ≥
// 1.
template <typename T>
T Percentile(std::vector<T> values, double fraction)
{
    std::sort(values.begin(), values.end());
    std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Tiles with no glyph print as spaces so every row is MapColumns wide.
int PrintLevel(std::uint32_t seed, std::uint32_t depth)
{
    TSeededRandom random(LevelSeed(seed, depth));
    TLevel level;
    GenerateLevel(level, random);
    for (int y = 0; y < MapRows; ++y) {
        std::string row;
        for (int x = 0; x < MapColumns; ++x) {
            char glyph = level.Tile(x, y).Glyph;
            row += glyph ? glyph : ' ';
        }
        std::cout << row << "\n";
    }
    return 0;
}

int PrintStats(std::uint32_t seed, std::uint32_t depth, long count)
{
    std::vector<int> attempts;
    std::vector<int> rooms;
    std::vector<double> micros;
    attempts.reserve(static_cast<std::size_t>(count));
    rooms.reserve(static_cast<std::size_t>(count));
    micros.reserve(static_cast<std::size_t>(count));
    long unjoined = 0;
    long closedDoors = 0;
    long openDoors = 0;
    long givenUp = 0;
    long connectFailures = 0;
    long validateFailures = 0;
    int longestMiss = 0;
    int longestChain = 0;
    // Seeds start at the first seed, and strict > comparisons keep the earliest seed on ties.
    std::uint32_t worstSeed = seed;
    std::uint32_t slowestSeed = seed;
    int mostAttempts = 0;
    double slowest = 0;
    for (long k = 0; k < count; ++k) {
        std::uint32_t s = seed + static_cast<std::uint32_t>(k);
        TSeededRandom random(LevelSeed(s, depth));
        TLevel level;
        // Only GenerateLevel is timed, not the walkability check or door counting.
        auto start = std::chrono::steady_clock::now();
        TGenerationSteps steps = GenerateLevel(level, random);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (micros.back() > slowest) {
            slowest = micros.back();
            slowestSeed = s;
        }
        if (steps.attempts > mostAttempts) {
            mostAttempts = steps.attempts;
            worstSeed = s;
        }
        attempts.push_back(steps.attempts);
        rooms.push_back(steps.rooms);
        givenUp += steps.roomsGivenUp;
        connectFailures += steps.connectFailures;
        validateFailures += steps.validateFailures;
        longestMiss = std::max(longestMiss, steps.longestMiss);
        longestChain = std::max(longestChain, steps.longestChain);
        if (!StairsWalkable(level))
            ++unjoined;
        for (const TTile& tile : level.Tiles) {
            closedDoors += tile.Glyph == GlyphClosedDoor;
            openDoors += tile.Glyph == GlyphOpenDoor;
        }
    }
    long totalAttempts = 0;
    for (int a : attempts)
        totalAttempts += a;
    std::printf("levels                  %ld (seeds %u..%u, depth %u)\n", count, seed,
                seed + static_cast<std::uint32_t>(count - 1), depth);
    std::printf("attempts per level      median %d, p99 %d, max %d (seed %u), mean %.2f\n",
                Percentile(attempts, 0.5), Percentile(attempts, 0.99),
                *std::max_element(attempts.begin(), attempts.end()), worstSeed,
                static_cast<double>(totalAttempts) / static_cast<double>(count));
    std::printf("rejected layouts        %ld connect, %ld validate, %ld rooms given up\n",
                connectFailures, validateFailures, givenUp);
    std::printf("rooms per level         min %d, median %d, max %d\n",
                *std::min_element(rooms.begin(), rooms.end()), Percentile(rooms, 0.5),
                *std::max_element(rooms.begin(), rooms.end()));
    std::printf("room candidates missed  at most %d in a row\n", longestMiss);
    std::printf("corridor chain          at most %d rooms continued through\n", longestChain);
    std::printf("stairs not joined       %ld levels\n", unjoined);
    // max(1, …) keeps the percentage at 0 rather than dividing by zero when a run has no doors.
    std::printf("doors                   %ld closed, %ld open (%.2f%% closed)\n", closedDoors,
                openDoors, 100.0 * static_cast<double>(closedDoors) /
                               static_cast<double>(std::max(1L, closedDoors + openDoors)));
    std::printf("time per level          median %.1f us, p99 %.1f us, max %.1f us (seed %u)\n",
                Percentile(micros, 0.5), Percentile(micros, 0.99),
                *std::max_element(micros.begin(), micros.end()), slowestSeed);
    return 0;
}

// The whole text must be a non-negative number: "12x" fails because used is 2, not 3, and "-5"
// fails the sign test. stol's exceptions for non-numbers and out-of-range values also return
// false.
bool ReadNumber(const std::string& text, long& value)
{
    try {
        std::size_t used = 0;
        value = std::stol(text, &used);
        return used == text.size() && value >= 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    long seed = 1;
    long depth = 1;
    // -1 means --stats was not given, so one level is printed.
    long stats = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        }
        // An unknown option leaves target null, which is reported like a missing or bad value.
        long* target = arg == "--seed" ? &seed : arg == "--depth" ? &depth : arg == "--stats" ? &stats : nullptr;
        if (!target || i + 1 >= argc || !ReadNumber(argv[i + 1], *target)) {
            std::cerr << "levelview: bad argument '" << arg << "'\n";
            Usage();
            return ExitUsage;
        }
        // Skip the value just read.
        ++i;
    }
    // An explicit --stats 0 is rejected because the statistics need at least one level.
    if (stats == 0) {
        std::cerr << "levelview: --stats needs at least one seed\n";
        return ExitUsage;
    }
    if (stats > 0)
        return PrintStats(static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(depth), stats);
    return PrintLevel(static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(depth));
}
