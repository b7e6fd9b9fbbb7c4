// Fuzz target for the song archives: the game's load (LoadFromMemory), the song tool's path
// (member header reader and the streaming decoder that stops at the end of the data) and a
// round trip of the input through our packer. Any memory fault, a failed load that leaves a
// block, or a round trip that differs aborts.
//
// Built as a plain program it replays every file of the directories and files it is given (the
// corpus in tests/fuzz/corpus/lh5, run by ctest). Built with libFuzzer it fuzzes:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
//     -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION -Isrc tests/fuzz/lh5_fuzz.cpp
//     src/music/ym_decruncher.cpp src/music/lh5_packer.cpp src/music/lha_archive.cpp
//     src/music/song_store.cpp -o lh5_fuzz
//   ./lh5_fuzz -max_len=4096 tests/fuzz/corpus/lh5
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "music/compiler/lh5_packer.h"
#include "music/lh5/lha_archive.h"
#include "music/lh5/ym_decruncher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CYmDecruncher decruncher;

    if (decruncher.LoadFromMemory(data, size)) {
        if (decruncher.OutputBlock() == nullptr)
            std::abort();
        if (decruncher.UnpackedSize() > 0) {
            volatile std::uint8_t last = decruncher.OutputBlock()[decruncher.UnpackedSize() - 1];
            (void)last;
        }
    } else if (decruncher.OutputBlock() != nullptr) {
        std::abort();
    }

    TLhaMember member;
    std::string error;
    if (ReadLhaMember(data, size, 0, member, error)) {
        if (member.dataOffset > size || member.packedSize > size - member.dataOffset)
            std::abort();
        if (member.unpackedSize <= (1u << 22)) {
            std::uint16_t crc = 0;
            decruncher.DepackStream(data + member.dataOffset, member.packedSize,
                                    member.unpackedSize,
                                    [&crc](const std::uint8_t* p, std::size_t n) {
                                        crc = LhaCrc16(p, n, crc);
                                        return true;
                                    },
                                    true);
        }
    }

    if (size <= (1u << 16)) {
        const auto archive = Lh5PackArchive(data, size, "FUZZ.YM");
        if (!decruncher.LoadFromMemory(archive.data(), archive.size()) ||
            decruncher.UnpackedSize() != size ||
            (size > 0 && std::memcmp(decruncher.OutputBlock(), data, size) != 0))
            std::abort();
    }
    return 0;
}

#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

// Replays corpus files: each argument is a file or a directory of files.
int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file() && entry.path().extension() != ".txt")
                    inputs.push_back(entry.path());
        } else {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::cerr << "lh5_fuzz: no inputs to replay\n";
        return 1;
    }
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "lh5_fuzz: cannot read " << path << "\n";
            return 1;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << "lh5_fuzz: replayed " << inputs.size() << " inputs\n";
    return 0;
}

#endif
