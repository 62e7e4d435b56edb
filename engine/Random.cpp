/*
 * Steps a wrapping 32-bit linear congruential state; from 1 the first value is 41.
 */
#include "engine/Random.h"

namespace {

uint32_t state = 1;

} // namespace

int32_t gameRand() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7fff);
}

void seedGameRand(const uint32_t seed) {
    state = seed;
}
