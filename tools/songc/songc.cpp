// songc SOURCE ARCHIVE MEMBER: the build's song compiler. Compiles a song source and packs it
// into a one-member LHA archive for the program to embed. It links only the core (the song
// tool links the embedded songs, so it cannot build them), and it leaves an archive that is
// already up to date untouched, so nothing downstream rebuilds needlessly.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "music/compiler/song_build.h"
#include "music/compiler/song_notation.h"

namespace {

bool SameAsFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::vector<char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                    [](char a, std::uint8_t b) {
                                                        return static_cast<std::uint8_t>(a) == b;
                                                    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: songc SOURCE ARCHIVE MEMBER\n";
        return 2;
    }
    const std::string source = argv[1], archivePath = argv[2], member = argv[3];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source << ": cannot open the file\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> archive;
    std::vector<std::string> warnings;
    try {
        archive = BuildSongArchive(text, source, member, &warnings);
    } catch (const ESongError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    for (const std::string& w : warnings)
        std::cerr << w << "\n";
    if (SameAsFile(archivePath, archive))
        return 0;
    std::ofstream out(archivePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    if (!out.flush()) {
        std::cerr << archivePath << ": cannot write the file\n";
        return 1;
    }
    return 0;
}
