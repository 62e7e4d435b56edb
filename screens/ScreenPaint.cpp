/*
 * Fills the 800 by 600 screen area with copies of one picture and darkens rows of a surface in
 * place.
 */
#include "screens/ScreenPaint.h"

#include "engine/Image.h"
#include "engine/Random.h"

#include <algorithm>

namespace {

constexpr int ScreenW = 800, ScreenH = 600;
constexpr int GrainLevels = 12;

uint8_t darkened(const int value, const int factor, const int noise) {
    return static_cast<uint8_t>(std::clamp(value * factor / 255 - noise, 0, 255));
}

} // namespace

void tileScreen(Surface& screen, const char* const path) {
    const Image tile(path);
    // A zero width or height would keep the loops below from ever advancing.
    if (!tile.surface || tile.surface->w <= 0 || tile.surface->h <= 0)
        return;
    for (int y = 0; y < ScreenH; y += tile.surface->h)
        for (int x = 0; x < ScreenW; x += tile.surface->w)
            blitAt(*tile.surface, screen, x, y);
}

void shadeRowsWithGrain(Surface& screen, const int first, const int end, const int divisor) {
    if (screen.format.bytesPerPixel != 4)
        return;
    for (int y = std::max(first, 0); y < std::min({end, screen.h, ScreenH}); ++y) {
        // Counted from first even when that is negative and the loop starts at row 0. With divisor
        // 100 the first row's factor is 64, so 200 becomes 50 less noise.
        const int factor = (6400 + 128 * (y - first)) / divisor;
        uint8_t* pixel = screen.row(y);
        for (int x = 0; x < std::min(screen.w, ScreenW); ++x, pixel += 4) {
            const int noise = gameRand() % GrainLevels;
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = darkened(pixel[channel], factor, noise);
        }
    }
}
