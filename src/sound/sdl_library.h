// The few SDL calls the wave-out device makes, through one table. The window and ymtool link
// SDL and fill the table from it; the terminal loads SDL only when it plays (dlopen), so the
// program itself needs no SDL, and with it none of the display libraries SDL is built with:
// on a machine without them it plays in silence.
#pragma once

#include <SDL.h>

#include <string>

struct TSdlLibrary {
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
    // Why the library could not be loaded; empty when every call is there.
    std::string error;
    bool Loaded() const { return error.empty(); }
};

// The table, filled on first use.
const TSdlLibrary& Sdl();
