// Compile, write, pack: the three steps from a song source to the archive the game embeds.
#include "music/compiler/song_build.h"

#include "music/compiler/lh5_packer.h"
#include "music/compiler/song_compiler.h"
#include "music/ym/ym_writer.h"

std::vector<std::uint8_t> BuildSongArchive(const std::string& text, const std::string& sourceName,
                                           const std::string& memberName,
                                           std::vector<std::string>* warnings)
{
    const TCompiledSong song = CompileSongText(text, sourceName);
    if (warnings)
        warnings->insert(warnings->end(), song.warnings.begin(), song.warnings.end());
    const std::vector<std::uint8_t> ym = WriteYmFile(song);
    return Lh5PackArchive(ym.data(), ym.size(), memberName);
}
