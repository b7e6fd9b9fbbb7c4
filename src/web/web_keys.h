// The browser's keys as the game's key input: the page reports each key by its place
// (KeyboardEvent.code) and its meaning (KeyboardEvent.key); this table names the core's key
// constants for them, and TranslateKeyInput decides the rest, as for every platform.
#pragma once

#include <cstdint>
#include <string>

#include "game/key_input.h"

TKeyInput KeyInputFromBrowser(const std::string& code, const std::string& key,
                              std::uint8_t modifiers, char32_t character);
