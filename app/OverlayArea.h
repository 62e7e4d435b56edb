// The copies every overlay makes of the back buffer under it: an area saved into a row of a store
// picture and copied back to the same place, both clipped to the screen alike, so an overlay that
// overhangs an edge restores exactly what it saved.
#pragma once

#include "engine/Surface.h"

// Copies the w x h area of the screen at (x, y) into the store at (0, row).
void saveArea(Surface& screen, int x, int y, int w, int h, Surface& store, int row);
// Copies the store's w x h area at (0, row) back onto the screen at (x, y).
void restoreArea(Surface& store, int row, int w, int h, Surface& screen, int x, int y);
// The w x h rectangle at (left, top) limited to the 800 by 600 screen; false when nothing is left.
bool screenRect(int left, int top, int w, int h, Rect& out);
// The union of two w x h boxes at a and b, limited to the screen.
bool unionOfBoxes(int ax, int ay, int bx, int by, int w, int h, Rect& out);
