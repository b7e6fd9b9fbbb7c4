// The browser's sound output as the music engine's wave-out device (Web Audio).
#pragma once

#include "music/engine/wave_out.h"

// The factory the page installs: a device on the page's audio context.
TWaveOutFactory WebWaveOutFactory();
