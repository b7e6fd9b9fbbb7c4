// Filling the SDL table: from the linked library, or (VESTMOOR_SDL_DLOPEN) from the library
// loaded at run time.
#include "sound/sdl_library.h"

#ifdef VESTMOOR_SDL_DLOPEN
#include <dlfcn.h>
#endif

namespace {

// Returns a table whose error stays empty only when every call was found; in the run-time loading
// build a failed dlopen returns at once with every pointer still null.
TSdlLibrary Load()
{
    TSdlLibrary sdl;
#ifdef VESTMOOR_SDL_DLOPEN
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        sdl.error = std::string("The sound library could not be loaded") + (why ? std::string(": ") + why : "");
        return sdl;
    }
    // Only the first missing name goes into the error, so it names the first absent call while the
    // remaining names are still looked up and filled where found.
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function && sdl.error.empty())
            sdl.error = std::string("The sound library has no ") + name;
    };
#define VESTMOOR_SDL_CALL(name) find(sdl.name, "SDL_" #name)
#else
#define VESTMOOR_SDL_CALL(name) sdl.name = &::SDL_##name
#endif
    VESTMOOR_SDL_CALL(SetHint);
    VESTMOOR_SDL_CALL(InitSubSystem);
    VESTMOOR_SDL_CALL(QuitSubSystem);
    VESTMOOR_SDL_CALL(GetError);
    VESTMOOR_SDL_CALL(OpenAudioDevice);
    VESTMOOR_SDL_CALL(PauseAudioDevice);
    VESTMOOR_SDL_CALL(CloseAudioDevice);
    VESTMOOR_SDL_CALL(LockAudioDevice);
    VESTMOOR_SDL_CALL(UnlockAudioDevice);
#undef VESTMOOR_SDL_CALL
    return sdl;
}

} // namespace

const TSdlLibrary& Sdl()
{
    // Built once, on the first call, with the thread-safe initialisation of a function-local
    // static; a failed load is kept as well and never tried again.
    static const TSdlLibrary sdl = Load();
    return sdl;
}
