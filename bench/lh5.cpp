// Song archives: LH5 decoding throughput on a ~20 MB song-like register dump packed by our own
// packer (what ymtool unpack does: decode plus CRC-16), the game's load of a large song, and
// packing a song.
//
// To compare whole processes with another decoder, have the benchmark save its archive:
//   LH5_BENCH_ARCHIVE=/tmp/song20.lzh bench_lh5 --benchmark_filter=Stream
// then time `ymtool unpack /tmp/song20.lzh` against `lhasa pq /tmp/song20.lzh` (both writing
// to /dev/null), e.g. with /usr/bin/time -v, several runs each, and compare median CPU times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "../tests/lh5/song_like.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/lha_archive.h"
#include "music/lh5/ym_decruncher.h"

namespace {

// 1,250,000 frames of 16 registers: 20 MB.
const std::vector<std::uint8_t>& BigArchive()
{
    static const std::vector<std::uint8_t> archive = [] {
        const auto dump = SongLikeDump(1250000, 7);
        auto packed = Lh5PackArchive(dump.data(), dump.size(), "SONG20.YM");
        if (const char* path = std::getenv("LH5_BENCH_ARCHIVE")) {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(packed.data()),
                      static_cast<std::streamsize>(packed.size()));
        }
        return packed;
    }();
    return archive;
}

void BM_DecodeStream20MB(benchmark::State& state, bool withCrc)
{
    const auto& archive = BigArchive();
    TLhaMember member;
    std::string error;
    if (!ReadLhaMember(archive.data(), archive.size(), 0, member, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CYmDecruncher decruncher;
    std::uint16_t crc = 0;
    for (auto _ : state) {
        crc = 0;
        const bool ok = decruncher.DepackStream(
            archive.data() + member.dataOffset, member.packedSize, member.unpackedSize,
            [&](const std::uint8_t* data, std::size_t size) {
                if (withCrc)
                    crc = LhaCrc16(data, size, crc);
                benchmark::DoNotOptimize(data[size - 1]);
                return true;
            },
            true);
        if (!ok)
            state.SkipWithError("decode failed");
    }
    if (withCrc && crc != member.crc)
        state.SkipWithError("CRC-16 mismatch");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * member.unpackedSize);
    state.counters["packed_bytes"] = static_cast<double>(member.packedSize);
}
BENCHMARK_CAPTURE(BM_DecodeStream20MB, decode, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeStream20MB, decode_and_crc, true)->Unit(benchmark::kMillisecond);

// The largest shipped song unpacks to about 365 KB: the game's whole load into the block.
void BM_LoadSong(benchmark::State& state)
{
    const auto dump = SongLikeDump(22800, 3);
    const auto archive = Lh5PackArchive(dump.data(), dump.size(), "BIG.YM");
    CYmDecruncher decruncher;
    for (auto _ : state) {
        if (!decruncher.LoadFromMemory(archive.data(), archive.size()))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(decruncher.OutputBlock());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump.size()));
}
BENCHMARK(BM_LoadSong)->Unit(benchmark::kMicrosecond);

void BM_PackSong(benchmark::State& state)
{
    const auto dump = SongLikeDump(22800, 3);
    std::size_t packed = 0;
    for (auto _ : state)
        packed = Lh5PackArchive(dump.data(), dump.size(), "BIG.YM").size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump.size()));
    state.counters["archive_bytes"] = static_cast<double>(packed);
}
BENCHMARK(BM_PackSong)->Unit(benchmark::kMillisecond);

} // namespace
