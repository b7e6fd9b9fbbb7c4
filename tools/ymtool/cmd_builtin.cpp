// ymtool builtin DIR: writes the song archives built into the program, byte for byte as the
// game holds them, into DIR as NAME.lzh (INTRO.YM becomes INTRO.lzh).
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "command.h"
#include "music/song_store.h"

namespace {

int Builtin(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return UsageError("builtin", "builtin takes a directory");
    const std::filesystem::path dir(args[0]);
    std::error_code ec;
    // Any error from create_directories stays in ec and is ignored. The is_directory test decides
    // instead, so a directory that already exists passes, and a path naming a plain file fails.
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir))
        return DataError(args[0], "cannot create the directory");
    // Each entry pairs a song's file name with its archive bytes. The bytes are written out
    // exactly as stored, with no unpacking.
    const auto& songs = TSongStore::Instance().All();
    if (songs.empty())
        return DataError(args[0], "this program holds no songs");
    for (const auto& [fileName, archive] : songs) {
        // The extension is dropped and .lzh is added, so "INTRO.YM" gives stem "INTRO" and is
        // written to DIR/INTRO.lzh.
        const std::string stem = std::filesystem::path(fileName).stem().string();
        const std::filesystem::path path = dir / (stem + ".lzh");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
        // A failed write stops the loop at that song. The files written before it stay in DIR.
        if (!out.flush())
            return DataError(path.string(), std::string("cannot write: ") + std::strerror(errno));
        std::cout << path.string() << " (" << fileName << ", " << archive.size() << " bytes)\n";
    }
    return ExitOk;
}

const TRegisterCommand registered("builtin", "builtin DIR",
                                  "write the song archives built into the program to DIR as NAME.lzh",
                                  Builtin);

} // namespace
