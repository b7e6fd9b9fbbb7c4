// Fuzz target for replay files: the reader must refuse any damaged file with a reason and never
// fault, and a file it accepts must play back without a fault, however odd its records. The
// checksum is made good before reading, so the mutations reach the records and the player
// instead of stopping at the checksum.
//
// Built as a plain program it replays every file of the directories and files it is given (the
// corpus in tests/fuzz/corpus/replay, run by ctest) and, with --mutate N SEED, also N random
// mutations of them. Built with libFuzzer it fuzzes (the sanitized core of tools/autoplay):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
//     -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION -Isrc -Ibuild/src/generated
//     tests/fuzz/replay_fuzz.cpp <the core's sources> -o replay_fuzz
//   ./replay_fuzz -max_len=8192 tests/fuzz/corpus/replay
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/replay_format.h"
#include "game/game.h"
#include "replay/replay_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= 4) {
        const std::uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    TReplay replay;
    std::string error;
    if (!ParseReplay(bytes, replay, error)) {
        if (error.empty() || error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    TReplayPlayer player(replay);
    const std::unique_ptr<TGame> game = MakeReplayGame(player, replay);
    player.Run();
    if (!player.Done() || (!player.Matches() && player.Error().empty()))
        std::abort();
    return 0;
}

#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

// Replays corpus files (each argument a file or a directory), then N mutations of them.
int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    long mutations = 0;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutate" && i + 2 < argc) {
            mutations = std::strtol(argv[++i], nullptr, 10);
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::cerr << "replay_fuzz: no inputs to replay\n";
        return 1;
    }
    std::vector<std::vector<std::uint8_t>> corpus;
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A corpus file the reader takes as it stands is a recorded game and must still play as
        // recorded: one out of step would leave the mutations little of the game to reach.
        TReplay replay;
        std::string error;
        if (ParseReplay(corpus.back(), replay, error)) {
            TReplayPlayer player(replay);
            const std::unique_ptr<TGame> game = MakeReplayGame(player, replay);
            if (!player.Run()) {
                std::cerr << "replay_fuzz: " << path.string() << " does not play as recorded: " << player.Error()
                          << "\n";
                return 1;
            }
        }
        LLVMFuzzerTestOneInput(corpus.back().data(), corpus.back().size());
    }
    // Mutations: changed, inserted and removed bytes and cuts, a few at a time.
    std::mt19937 random(seed);
    auto below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
    for (long m = 0; m < mutations; ++m) {
        std::vector<std::uint8_t> bytes = corpus[below(corpus.size())];
        const std::size_t edits = 1 + below(4);
        for (std::size_t e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = below(bytes.size());
            switch (below(4)) {
            case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
            case 1: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
            case 2: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
            default: bytes.resize(at); break;
            }
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << "replay_fuzz: replayed " << inputs.size() << " inputs and " << mutations << " mutations\n";
    return 0;
}

#endif
