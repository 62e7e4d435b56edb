// The board tile's diamond: 51x52 pictures whose diamond touches all four edges.
#pragma once

#include <cairo.h>

namespace tile {

inline constexpr int width = 51;
inline constexpr int height = 52;

// 0 at the centre, 1 on the diamond's edge, above 1 outside (by pixel centre).
double diamondDistance(int x, int y);
void diamondPath(cairo_t* cr, double inset);
// The template's frame colour where it stamps its lines, else 0 (interior) or magenta (outside).
inline constexpr double frameBand = 2.3 / 26.0;
// The black interior of the template, where a component keeps its pixels.
inline bool inInterior(int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && diamondDistance(x, y) <= 1.0 - frameBand;
}

} // namespace tile
