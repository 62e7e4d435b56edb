// Pixel painting two front-end screens share while they build their backgrounds.
#pragma once

#include "engine/Surface.h"

// Repeats the picture over the whole screen from its top-left corner.
void tileScreen(Surface& screen, const char* path);
// Darkens rows first..end-1 towards the top: each channel becomes c * f / 255 - noise, limited to 0..255,
// with f = (6400 + 128 * (row - first)) / divisor and noise a draw of 0..11 per pixel.
void shadeRowsWithGrain(Surface& screen, int first, int end, int divisor);
