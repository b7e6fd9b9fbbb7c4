// The soundtrack before any song is composed: the store stays empty and the game is silent.
#include "music/song_store.h"

void RegisterBuiltinSongs() {}
