// Pixel reads and writes for the board's picture preparation, on 32-bit surfaces (bytes blue, green,
// red, fourth) only, every access checked against the surface's size.
#pragma once

#include "engine/Surface.h"

#include <cstdint>
#include <cstring>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline bool isPixel32(const Surface& surface) {
    return surface.format.bytesPerPixel == 4 && surface.pixels;
}

inline bool insideSurface(const Surface& surface, const int x, const int y) {
    return x >= 0 && y >= 0 && x < surface.w && y < surface.h;
}

// Transparent black outside the surface.
inline Rgba readPixel(const Surface& surface, const int x, const int y) {
    if (!isPixel32(surface) || !insideSurface(surface, x, y))
        return {};
    uint32_t value = 0;
    std::memcpy(&value, surface.row(y) + x * 4, 4);
    Rgba out;
    surface.format.getRgba(value, out.r, out.g, out.b, out.a);
    return out;
}

inline void writePixel(Surface& surface, const int x, const int y, const Rgba& colour) {
    if (!isPixel32(surface) || !insideSurface(surface, x, y))
        return;
    const uint32_t value = surface.format.mapRgba(colour.r, colour.g, colour.b, colour.a);
    std::memcpy(surface.row(y) + x * 4, &value, 4);
}

// A frame pixel of the tile template: anything but its black interior. Outside the template counts as
// frame, so nothing is drawn there.
inline bool isTileFrame(const Surface* tileTemplate, const int x, const int y) {
    if (!tileTemplate || !isPixel32(*tileTemplate))
        return false;
    if (!insideSurface(*tileTemplate, x, y))
        return true;
    const Rgba pixel = readPixel(*tileTemplate, x, y);
    return pixel.r != 0 || pixel.g != 0 || pixel.b != 0;
}
