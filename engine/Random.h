// The program-wide random generator every chance decision of the game draws from, in a fixed order per
// decision, so that a seed replays a game.
#pragma once

#include <cstdint>

// The next value, 0..32767.
int32_t gameRand();
// A new start; the state is 1 when the program starts.
void seedGameRand(uint32_t seed);
