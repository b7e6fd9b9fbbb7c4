// Helpers for the song-archive tests: a bit writer to build LH5 streams by hand, wrapping a
// stream into a one-member archive, random bytes, a scratch directory and running a command.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "music/lh5/lha_archive.h"

// Writes bits most significant first, as LH5 streams are read.
class TTestBitWriter {
public:
    TTestBitWriter& Put(unsigned n, std::uint32_t value)
    {
        for (unsigned i = n; i-- > 0;)
            PutBit((value >> i) & 1);
        return *this;
    }
    // A code length in the code-length code's form: three bits, or 7 and up as 111, then
    // one 1 bit per length above 7, then a 0.
    TTestBitWriter& PutLength(unsigned length)
    {
        if (length <= 6)
            return Put(3, length);
        Put(3, 7);
        for (unsigned i = 7; i < length; ++i)
            PutBit(1);
        PutBit(0);
        return *this;
    }
    // The block size and three single-symbol codes: every lookup yields `symbol` and takes
    // no bits; matches use distance symbol `distSymbol`.
    TTestBitWriter& ConstantBlock(unsigned blockSize, unsigned symbol, unsigned distSymbol = 0)
    {
        return Put(16, blockSize).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, symbol).Put(4, 0).Put(4, distSymbol);
    }
    std::vector<std::uint8_t> Bytes() const { return m_bytes; }

private:
    void PutBit(unsigned bit)
    {
        if (m_bits % 8 == 0)
            m_bytes.push_back(0);
        if (bit)
            m_bytes.back() |= static_cast<std::uint8_t>(0x80 >> (m_bits % 8));
        ++m_bits;
    }
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_bits = 0;
};

// A level-0 "-lh5-" archive around a raw stream.
inline std::vector<std::uint8_t> MemberArchive(const std::vector<std::uint8_t>& packed,
                                               std::uint32_t unpackedSize,
                                               const std::string& name = "TEST.YM")
{
    std::vector<std::uint8_t> archive;
    WriteLevel0Header(archive, "-lh5-", static_cast<std::uint32_t>(packed.size()), unpackedSize,
                      0, name, 0);
    archive.insert(archive.end(), packed.begin(), packed.end());
    archive.push_back(0);
    return archive;
}

inline std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh directory removed again at the end of the test.
class TScratchDir {
public:
    TScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lh5-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TScratchDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

struct TRunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command in `dir` and collects its exit code, standard output and error.
inline TRunResult RunIn(const std::filesystem::path& dir, const std::string& command)
{
    const std::filesystem::path out = dir / ".run.out";
    const std::filesystem::path err = dir / ".run.err";
    const std::string full = "cd " + ShellQuote(dir.string()) + " && " + command + " >" +
                             ShellQuote(out.string()) + " 2>" + ShellQuote(err.string()) +
                             " </dev/null";
    const int status = std::system(full.c_str());
    TRunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto o = ReadFileBytes(out);
    const auto e = ReadFileBytes(err);
    result.out.assign(o.begin(), o.end());
    result.err.assign(e.begin(), e.end());
    return result;
}

// The song tool built alongside the tests.
inline std::string YmtoolPath()
{
    const char* dir = std::getenv("VESTMOOR_BINARY_DIR");
    return dir ? std::string(dir) + "/tools/ymtool/ymtool" : std::string();
}
