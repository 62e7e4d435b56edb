// The screen areas overlays redraw: their boxes limited to the screen. The copies they make of the back
// buffer under them are the engine's save-under (engine/Surface.h).
#pragma once

#include "engine/Surface.h"

// The w x h rectangle at (left, top) limited to the 800 by 600 screen; false when nothing is left.
bool screenRect(int left, int top, int w, int h, Rect& out);
// The union of two w x h boxes at a and b, limited to the screen.
bool unionOfBoxes(int ax, int ay, int bx, int by, int w, int h, Rect& out);
