/*
 * Clips overlay boxes to the screen and reports when nothing of a box is left to redraw.
 */
#include "app/OverlayArea.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;

} // namespace

bool screenRect(const int left, const int top, const int w, const int h, Rect& out) {
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + w, ScreenW), y1 = std::min(top + h, ScreenH);
    if (x0 >= x1 || y0 >= y1)
        return false;
    out = makeRect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

bool unionOfBoxes(const int ax, const int ay, const int bx, const int by, const int w, const int h,
                  Rect& out) {
    // With ax 10, bx 14 and w 32 the union starts at 10 and is 36 wide, ending at 46.
    return screenRect(std::min(ax, bx), std::min(ay, by), std::abs(ax - bx) + w, std::abs(ay - by) + h, out);
}
