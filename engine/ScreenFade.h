// The whole-screen fade of every change of screen: from black in, or out to black with the music sinking
// and then stopping.
#pragma once

#include "engine/Surface.h"

#include <cstdint>

// Blue, green and red of the destination become the source's × level / 256 (level 0..255); the fourth
// byte is left alone. Both are 32-bit; the overlap of their sizes is written.
void copyBrightness(const Surface& source, Surface& destination, int level);

// Blocks for the duration, presenting each step; the level follows the measured time, so the length
// holds on any machine. A fade out lowers the music by up to 25.5 dB, stops it, and keeps the music
// volume as it was for the next song.
void fadeScreen(uint32_t durationMs, bool fadeIn);
