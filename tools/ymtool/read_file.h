// Reading a whole file into memory for the song tool's commands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// False when the file cannot be opened or read (errno tells why).
inline bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
