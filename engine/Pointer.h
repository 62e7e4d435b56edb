// The pointer: its place in back-buffer pixels, shared by every screen, frame and control, and the place
// an event reports.
#pragma once

#include "engine/Events.h"

#include <cstdint>

struct Point {
    int32_t x = 0, y = 0;
};

// Written from a motion only after the screen has handled it, by the two-mice input and by a computer
// player's hand.
inline Point mousePosition;

// Where the pointer is as of this event: a motion carries its own place, which mousePosition takes on
// only once the screen has handled it.
inline Point pointerAt(const Event& event) {
    if (event.type == MouseMotion)
        return {event.motion.x, event.motion.y};
    return mousePosition;
}
