// What the board screen keeps for its look: the animation counters of the special tiles, on fixed
// periods whatever the frame rate, and the limits of its component sets.
#pragma once

#include <array>
#include <cstdint>

// The requirement scroll and the collection tallies hold six kinds; a board takes no more.
constexpr int MaxBoardKinds = 6;

// One column of a start layout: the tile kinds of rows 0..9 (1 a wooden shield, 2 a metal one, 6 a
// treasure; kinds the board does not know leave the cell empty).
using LayoutLine = std::array<uint8_t, 10>;

// The whole periods in the timer after the step, taken out of it.
int elapsedPeriods(float& timer, float timeStep, float period);

// A counter that moves on by one every period.
struct PeriodicCounter {
    float timer = 0.0f;
    int32_t frame = 0;

    // The periods elapsed in this step; the counter wraps at count.
    int advance(float timeStep, float period, int count);
};

struct BoardAnimation {
    uint8_t markerBlink = 1; // markers in their last turn show while 1
    PeriodicCounter blink, treasures, towers, stars, orbs;
};
