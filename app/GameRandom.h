// The program-wide generator every chance decision of the game draws from, in a fixed order per
// decision, so a seeded run repeats exactly.
#pragma once

#include <cstdint>

inline uint32_t gameRandomState = 1;

inline void seedGameRandom(const uint32_t seed) {
    gameRandomState = seed;
}

// 0..32767.
inline int gameRandom() {
    gameRandomState = gameRandomState * 214013u + 2531011u;
    return static_cast<int>((gameRandomState >> 16) & 0x7fff);
}
