// The area a front-end screen presents for the cursor: where it was drawn and where it is now, from 3
// pixels above the pointer (the wand's tip), limited to the screen.
#pragma once

#include "engine/Pointer.h"

#include "app/Cursors.h"
#include "engine/Surface.h"

#include <algorithm>

inline Box cursorSweep(const Point previous, const Point now) {
    Box sweep{std::max(std::min(previous.x, now.x), 0), std::max(std::min(previous.y, now.y) - 3, 0),
              std::max(previous.x, now.x) + Cursors::Width, std::max(previous.y, now.y) + Cursors::Height};
    sweep.clampToScreen();
    return sweep;
}

// Writes the sweep into place when it is not empty and moves previous on to now; answers how many
// rectangles it wrote, 0 or 1.
inline int takeCursorSweep(Point& previous, const Point now, Rect& place) {
    const Box sweep = cursorSweep(previous, now);
    previous = now;
    if (sweep.right <= sweep.left || sweep.bottom <= sweep.top)
        return 0;
    sweep.toRect(place);
    return 1;
}
