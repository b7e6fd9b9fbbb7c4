// From song source to song archive, the way the game's soundtrack is built: compile the
// notation, write the YM file, pack it as the one "-lh5-" member of an LHA archive. The build's
// song compiler (songc) and the song tool's compose command share this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Compiles `text` (read from `sourceName`, used in messages) and packs the YM file into an
// archive whose member is `memberName`. Warnings are appended to `warnings` when given.
// Throws ESongError for a mistake in the source.
std::vector<std::uint8_t> BuildSongArchive(const std::string& text, const std::string& sourceName,
                                           const std::string& memberName,
                                           std::vector<std::string>* warnings = nullptr);
