// The one general drawing call: a rectangle of one surface onto another, clipped, keyed, blended and
// converted on the way, with the blitter chosen once per source and destination and kept in the
// source's cache.
#pragma once

#include "engine/Surface.h"

struct BlitJob {
    const uint8_t* src = nullptr;
    uint8_t* dst = nullptr;
    int width = 0, height = 0;
    int srcSkip = 0;
    int dstWidth = 0, dstHeight = 0;
    int dstSkip = 0;
    const PixelFormat* srcFormat = nullptr;
    const PixelFormat* dstFormat = nullptr;
    const uint32_t* colorTable = nullptr;
};

// Answers 0, or -1 when no blit could be set up. srcRect null: the whole source. dstRect gives the
// target position (null: 0, 0) and receives the area really written (w and h 0 when nothing was).
int blitSurface(Surface& source, const Rect* srcRect, Surface& destination, Rect* dstRect);
// Rebuilds the source's cache for the destination; -1 when the colour table could not be had.
int chooseBlitter(Surface& source, const Surface& destination);
void runBlit(const Rect& dstRect, const Rect& srcRect, const Surface& source, Surface& destination);
