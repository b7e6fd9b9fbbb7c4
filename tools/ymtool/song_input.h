// Where the song tool's playing commands (info, render, play) get their song: a YM file, an
// LHA archive holding one, or "builtin:NAME.YM" for a song of the game's own soundtrack.
#pragma once

#include <optional>
#include <string>

class CYmEngine;

// Loads INPUT into the engine. False with `problem` set when there is no such song or its
// archive cannot be unpacked; a song that loads but cannot be played is the caller's to judge
// (CYmEngine::ParseResult).
bool LoadSongInput(CYmEngine& engine, const std::string& input, std::string& problem);

// The value of "--volume V" (0..255); nothing when the text is not such a number.
std::optional<int> ParseVolume(const std::string& text);
