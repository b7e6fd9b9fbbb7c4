// ymtool unpack ARCHIVE [OUTPUT]: unpacks the one member of an LHA archive (header level 0 or
// 1, method "-lh5-" or stored "-lh0-") to OUTPUT or to standard output, and checks the CRC-16
// that the game itself never looks at. A damaged archive is a data error with one line on
// stderr; a partly written OUTPUT is removed.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "command.h"
#include "music/lh5/lha_archive.h"
#include "music/lh5/ym_decruncher.h"
#include "read_file.h"

namespace {

// Formats four upper-case hex digits with leading zeros, so 0x1A gives "001A". The buffer holds
// those digits and the terminator.
std::string Hex16(std::uint16_t v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", v);
    return text;
}

int Unpack(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2)
        return UsageError("unpack", "unpack takes an archive and an optional output file");
    const std::string& archivePath = args[0];
    std::error_code ignored;
    // equivalent() fails into the ignored error code when the output does not exist yet, so a new
    // output passes. The test comes before any open, so "wb" cannot truncate the archive before it
    // is read.
    if (args.size() == 2 && std::filesystem::equivalent(args[0], args[1], ignored))
        return UsageError("unpack", "the output file is the archive itself");
    std::vector<std::uint8_t> archive;
    if (!ReadWholeFile(archivePath, archive))
        return DataError(archivePath, std::string("cannot read: ") + std::strerror(errno));

    TLhaMember member;
    std::string error;
    // Reads the member at offset 0. The bare "no member" error is reworded, and other errors are
    // passed through unchanged.
    if (!ReadLhaMember(archive.data(), archive.size(), 0, member, error))
        return DataError(archivePath, error == "no member" ? "not an LHA archive (no member)"
                                                            : error);
    const bool stored = member.method == "-lh0-";
    if (member.method != "-lh5-" && !stored)
        return DataError(archivePath, "unsupported method " + member.method);
    // after is the first byte past the member's packed data. A zero byte there, or the end of the
    // file, ends the archive. Any other byte means another header follows.
    const std::size_t after = member.dataOffset + member.packedSize;
    if (after < archive.size() && archive[after] != 0)
        return DataError(archivePath, "holds more than one member");

    const bool toFile = args.size() == 2;
    std::FILE* out = toFile ? std::fopen(args[1].c_str(), "wb") : stdout;
    if (out == nullptr)
        return DataError(args[1], std::string("cannot write: ") + std::strerror(errno));
    // Static, so the 64 KiB buffer stays valid until stdout is flushed at exit. setvbuf requires
    // the buffer to outlive the stream's use of it.
    static char outBuffer[1 << 16]; // outlives the stream's last use of it
    std::setvbuf(out, outBuffer, _IOFBF, sizeof outBuffer);

    std::uint16_t crc = 0;
    bool writeFailed = false;
    // Each chunk updates the running CRC and is then written. Returning false stops the
    // decruncher, and writeFailed tells a write failure apart from bad data.
    auto sink = [&](const std::uint8_t* data, std::size_t size) {
        crc = LhaCrc16(data, size, crc);
        if (std::fwrite(data, 1, size, out) != size) {
            writeFailed = true;
            return false;
        }
        return true;
    };
    const std::uint8_t* packed = archive.data() + member.dataOffset;
    std::string problem;
    if (stored) {
        // A stored member must have equal packed and unpacked sizes. Otherwise nothing is written,
        // and a file output is removed.
        if (member.packedSize != member.unpackedSize)
            problem = "stored member sizes differ";
        else
            sink(packed, member.packedSize);
    } else {
        CYmDecruncher decruncher;
        // A failure counts as bad data only when no write failed. RanPastData separates truncated
        // input from bad code lengths.
        if (!decruncher.DepackStream(packed, member.packedSize, member.unpackedSize, sink, true)
            && !writeFailed)
            problem = decruncher.RanPastData() ? "compressed data ends early"
                                               : "invalid compressed data (bad code lengths)";
    }
    // The CRC is compared only when all the data came out and was written.
    if (problem.empty() && !writeFailed && crc != member.crc)
        problem = "CRC-16 mismatch (stored " + Hex16(member.crc) + ", data " + Hex16(crc) + ")";
    const bool flushed = std::fflush(out) == 0;
    writeFailed = writeFailed || !flushed;
    if (toFile) {
        // fclose runs first so the file is always closed, even when a write already failed.
        writeFailed = std::fclose(out) != 0 || writeFailed;
        if (writeFailed || !problem.empty())
            std::remove(args[1].c_str());
    }
    // A write failure is reported ahead of a data problem. Standard output is never removed.
    if (writeFailed)
        return DataError(toFile ? args[1] : std::string("standard output"), "cannot write");
    if (!problem.empty())
        return DataError(archivePath, problem);
    return ExitOk;
}

const TRegisterCommand registered("unpack", "unpack ARCHIVE [OUTPUT]",
                                  "unpack a one-member LHA archive (-lh5-, level 0 or 1) and "
                                  "check its CRC-16",
                                  Unpack);

} // namespace
