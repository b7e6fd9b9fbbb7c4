// ymtool pack INPUT ARCHIVE: packs a file into a one-member level-0 LHA archive with our LH5
// packer, the form the game's song archives take. The member is named after INPUT's file name;
// the time stamp is fixed, so the same input always gives the same archive.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "command.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/lha_archive.h"
#include "read_file.h"

namespace {

int Pack(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return UsageError("pack", "pack takes an input file and an archive name");
    const std::string& input = args[0];
    const std::string& archivePath = args[1];
    std::error_code ignored;
    if (std::filesystem::equivalent(input, archivePath, ignored))
        return UsageError("pack", "the archive would overwrite the input file");
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(input, data))
        return DataError(input, std::string("cannot read: ") + std::strerror(errno));
    if (data.size() > 0xFFFFFFFFu)
        return DataError(input, "too large for an LHA archive (4 GiB at most)");
    const std::string name = std::filesystem::path(input).filename().string();
    if (name.size() > MaxLevel0NameLength)
        return DataError(input, "file name too long for a member name (at most " +
                                    std::to_string(MaxLevel0NameLength) + " bytes)");

    const std::vector<std::uint8_t> archive = Lh5PackArchive(data.data(), data.size(), name);
    std::FILE* out = std::fopen(archivePath.c_str(), "wb");
    if (out == nullptr)
        return DataError(archivePath, std::string("cannot write: ") + std::strerror(errno));
    const bool written = std::fwrite(archive.data(), 1, archive.size(), out) == archive.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::remove(archivePath.c_str());
        return DataError(archivePath, "cannot write the archive");
    }
    return ExitOk;
}

const TRegisterCommand registered("pack", "pack INPUT ARCHIVE",
                                  "pack a file into a one-member LH5 archive (a song archive)",
                                  Pack);

} // namespace
