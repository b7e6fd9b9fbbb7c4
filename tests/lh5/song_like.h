// Song-like test data: a YM register dump built in code that compresses like real chip music.
// Sixteen register streams of `frames` frames each, stored register by register (the
// interleaved layout of YM files), between a small header and the "End!" trailer. Three voices
// play note patterns from a short song order with slow vibrato, decaying volumes, occasional
// noise drums and envelope changes. The same seed always gives the same bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> SongLikeDump(std::size_t frames, std::uint32_t seed = 1)
{
    std::uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    // Tone periods of three octaves of a scale.
    static const std::uint16_t notes[] = {3822, 3405, 3034, 2863, 2551, 2273, 2025,
                                          1911, 1703, 1517, 1432, 1276, 1136, 1012,
                                          956,  851,  758,  716,  638,  568,  506};
    constexpr int patternCount = 6;
    constexpr int rowsPerPattern = 16;
    constexpr int framesPerRow = 6;
    int pattern[patternCount][3][rowsPerPattern];
    for (auto& p : pattern)
        for (auto& voice : p)
            for (int& row : voice)
                row = next(5) == 0 ? -1 : static_cast<int>(next(21)); // -1: the note holds
    // The song order: patterns with a transposition each.
    std::vector<int> order;
    std::vector<int> transpose;
    for (int i = 0; i < 24; ++i) {
        order.push_back(i < 4 ? i % 2 : static_cast<int>(next(patternCount)));
        transpose.push_back(i < 4 ? 0 : static_cast<int>(next(3)) * 2);
    }

    std::vector<std::uint8_t> regs(16 * frames);
    auto reg = [&](int r, std::size_t f) -> std::uint8_t& { return regs[r * frames + f]; };
    int current[3] = {0, 7, 14};
    int age[3] = {0, 0, 0};
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t row = f / framesPerRow;
        const std::size_t position = (row / rowsPerPattern) % order.size();
        const int p = order[position];
        const bool newRow = f % framesPerRow == 0;
        bool drum = false;
        for (int v = 0; v < 3; ++v) {
            const int note = pattern[p][v][row % rowsPerPattern];
            if (newRow && note >= 0) {
                current[v] = std::min(note + transpose[position], 20);
                age[v] = next(8) == 0 ? 2 : 0; // now and then a softer attack
                drum = drum || (v == 2 && note < 4);
            }
            int period = notes[current[v]];
            if (v == 0 && age[v] > 8)
                period += (age[v] / 2) % 4 - 2; // slow vibrato on the lead
            if (v == 1 && age[v] < 6 && position % 4 == 3)
                period = notes[std::min(current[v] + (age[v] % 3) * 2, 20)]; // arpeggio
            reg(2 * v, f) = static_cast<std::uint8_t>(period & 0xFF);
            reg(2 * v + 1, f) = static_cast<std::uint8_t>(period >> 8);
            reg(8 + v, f) = static_cast<std::uint8_t>(age[v] < 15 ? 15 - age[v] : 0);
            ++age[v];
        }
        reg(6, f) = drum ? 12 : 31;
        reg(7, f) = drum ? 0x30 : 0x38;
        reg(11, f) = static_cast<std::uint8_t>(p * 16);
        reg(12, f) = 1;
        reg(13, f) = newRow && p == 3 ? 10 : 0xFF;
        reg(14, f) = 0;
        reg(15, f) = 0;
    }

    std::vector<std::uint8_t> dump;
    const std::string head = "YM6!LeOnArD!";
    dump.insert(dump.end(), head.begin(), head.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        dump.push_back(static_cast<std::uint8_t>(frames >> shift));
    dump.insert(dump.end(), {0, 0, 0, 1, 0, 0, 0x00, 0x1E, 0x84, 0x80, 0, 50, 0, 0, 0, 0, 0, 0});
    const std::string names = std::string("Song\0Tester\0Made in code\0", 25);
    dump.insert(dump.end(), names.begin(), names.end());
    dump.insert(dump.end(), regs.begin(), regs.end());
    const std::string tail = "End!";
    dump.insert(dump.end(), tail.begin(), tail.end());
    return dump;
}
